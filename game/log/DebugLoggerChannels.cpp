/*
 * Pairs a tag colour table, made once and then shared, with a set of allowed channels to build the
 * console logger.
 */
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

const std::shared_ptr<const ChannelColourMap>& DebugLoggerChannels::logChannelHexColors()
{
    static const auto colours = std::make_shared<const ChannelColourMap>(ChannelColourMap{
        {kGeneral, "ff6900"},
        {kBuild, "FFE4B5"},
        {kDebug, "8700CF"},
        {kText, "FFE4B5"},
        {kPlatform, "FFE4B5"},
        {kSaveData, "FFE4B5"},
        {kAudio, "FFE4B5"},
        {kQuest, "2391EF"},
        {kScreen, "FFE4B5"},
        {kScreenTransition, "FFE4B5"},
        {kCutscene, "FFE4B5"},
    });
    return colours;
}

std::shared_ptr<IDebugLogger> DebugLoggerChannels::GetDefaultClientLogger()
{
    // The set is made anew on each call, unlike the colours. A new channel must be listed here as
    // well as in the colour table for its information to show.
    auto allowed = std::make_shared<const ChannelSet>(
        ChannelSet{kGeneral, kBuild, kDebug, kAudio, kQuest, kScreen, kScreenTransition, kCutscene});
    return std::make_shared<ConsoleDebug>(logChannelHexColors(), std::move(allowed));
}

} // namespace sf
