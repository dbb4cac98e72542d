#pragma once
// Which platform this build runs on, fixed at compile time, and the name shown in messages.

#include <string_view>

namespace sf
{

enum class eRuntimePlatform
{
    Linux,
    Windows,
    MacOs,
    Android,
    IPhone,
};

constexpr eRuntimePlatform CurrentRuntimePlatform()
{
#if defined(__ANDROID__)
    return eRuntimePlatform::Android;
#elif defined(__APPLE__) && defined(SALTFIRE_IOS)
    return eRuntimePlatform::IPhone;
#elif defined(__APPLE__)
    return eRuntimePlatform::MacOs;
#elif defined(_WIN32)
    return eRuntimePlatform::Windows;
#else
    return eRuntimePlatform::Linux;
#endif
}

constexpr std::string_view RuntimePlatformName(eRuntimePlatform platform)
{
    switch (platform)
    {
    case eRuntimePlatform::Linux:
        return "Linux";
    case eRuntimePlatform::Windows:
        return "Windows";
    case eRuntimePlatform::MacOs:
        return "macOS";
    case eRuntimePlatform::Android:
        return "Android";
    case eRuntimePlatform::IPhone:
        return "iPhone";
    }
    return "Unknown";
}

// True in the desktop developer build (the SALTFIRE_EDITOR CMake option).
constexpr bool IsEditorBuild()
{
#if defined(SALTFIRE_EDITOR)
    return true;
#else
    return false;
#endif
}

} // namespace sf
