#pragma once
// The web addresses the framework's screens open (the privacy policy, the community chat invite): build
// configuration, read from the "ScreenLinks" settings file of the catalog, opened in the platform's browser.

#include <functional>
#include <string>

namespace sf
{

struct ScreenLinks
{
    static constexpr const char* kSettingsKey = "ScreenLinks";

    // The configured address, or empty (a warning) when the settings file or the entry is missing.
    static std::string kPolicyUrl();
    static std::string kDiscordUrl();

    // Opens an http(s) address in the browser; anything else is refused and logged. Tests replace the
    // opener to see what would open.
    static bool OpenUrl(const std::string& url);
    using Opener = std::function<bool(const std::string&)>;
    static Opener SetOpenerForTesting(Opener opener);

private:
    static std::string Read(const char* entry);
    static inline Opener _opener;
};

} // namespace sf
