/*
 * Reads web addresses from a settings asset and opens them in the browser. A lookup that fails for
 * whatever reason gives an empty string, which OpenUrl then refuses, so callers can pass the
 * result straight on.
 */
#include "game/screens/framework/ScreenLinks.h"

#include "engine/core/DebugEx.h"
#include "engine/platform/SystemBrowser.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

// Reads the file anew on each call. A missing catalog, asset or entry, or a value that is not a
// string, ends in the warning; an exception while reading is logged as an error and returns at
// once.
std::string ScreenLinks::Read(const char* entry)
{
    const AssetCatalog* catalog = AssetLoader::catalog();
    const AssetEntry* asset = catalog ? catalog->Find(kSettingsKey) : nullptr;
    if (asset != nullptr)
    {
        try
        {
            const Json settings = ReadJsonFile(catalog->PathOf(*asset));
            if (settings.contains(entry) && settings[entry].is_string())
                return settings[entry].get<std::string>();
        }
        catch (const std::exception& e)
        {
            DebugEx::LogError(DebugLoggerChannels::kScreen, e.what());
            return {};
        }
    }
    DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                        std::string("No \"") + entry + "\" in the \"" + kSettingsKey + "\" settings");
    return {};
}

std::string ScreenLinks::kPolicyUrl()
{
    return Read("privacyPolicyUrl");
}
std::string ScreenLinks::kDiscordUrl()
{
    return Read("communityChatUrl");
}

ScreenLinks::Opener ScreenLinks::SetOpenerForTesting(Opener opener)
{
    // Handed back so that a test can restore the earlier opener when it is done.
    Opener previous = std::move(_opener);
    _opener = std::move(opener);
    return previous;
}

bool ScreenLinks::OpenUrl(const std::string& url)
{
    // Only web pages: a settings file must not be able to start other programs through the browser hook.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            "Not opening \"" + url + "\": only http and https pages open");
        return false;
    }
    if (_opener)
        return _opener(url);
    std::string error;
    if (!OpenInSystemBrowser(url, error))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kPlatform, "Could not open a browser: " + error);
        return false;
    }
    return true;
}

} // namespace sf
