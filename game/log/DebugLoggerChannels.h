#pragma once
// The game's log channels, their tag colours, and the logger the app installs first thing.

#include "engine/core/ConsoleDebug.h"

#include <memory>

namespace sf
{

struct DebugLoggerChannels
{
    static constexpr const char* kGeneral = "General";
    static constexpr const char* kBuild = "Build";
    static constexpr const char* kDebug = "Debug";
    static constexpr const char* kText = "Text";
    static constexpr const char* kPlatform = "Platform";
    static constexpr const char* kSaveData = "Save Data";
    static constexpr const char* kAudio = "Audio";
    static constexpr const char* kQuest = "Quest";
    static constexpr const char* kScreen = "Screen";
    static constexpr const char* kScreenTransition = "Screen Transition";
    static constexpr const char* kCutscene = "Cutscene";

    // Built once, on first use, and shared by every logger made here.
    static const std::shared_ptr<const ChannelColourMap>& logChannelHexColors();

    // Information on "Text", "Platform" and "Save Data" is dropped; their warnings and errors still show.
    static std::shared_ptr<IDebugLogger> GetDefaultClientLogger();
};

} // namespace sf
