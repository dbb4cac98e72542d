/*
 * Turns log calls into text lines and hands them to LogConsole with an entry type. Plain
 * information and exceptions go out untagged, while the channel calls run through FormatEntry,
 * which asks ColourOf for the tag's colour. The allowed set holds back channelled information but
 * not warnings or errors.
 */
#include "engine/core/ConsoleDebug.h"

#include <algorithm>

namespace sf
{

// With both containers empty, channelled information is dropped and tags take the default colour.
ConsoleDebug::ConsoleDebug()
    : _logChannelToColourHash(std::make_shared<ChannelColourMap>()), _allowedChannels(std::make_shared<ChannelSet>())
{
}

ConsoleDebug::ConsoleDebug(std::shared_ptr<const ChannelColourMap> logChannelToColourHash,
                           std::shared_ptr<const ChannelSet> allowedChannels)
    : _logChannelToColourHash(std::move(logChannelToColourHash)), _allowedChannels(std::move(allowedChannels))
{
}

std::string ConsoleDebug::ColourOf(const std::string& channel) const
{
    // The first pair with a matching name wins, so a channel listed twice shows its earlier
    // colour.
    for (const auto& [name, colour] : *_logChannelToColourHash)
        if (name == channel)
            return colour;
    return kDefaultColour;
}

bool ConsoleDebug::IsAllowed(const std::string& channel) const
{
    return std::find(_allowedChannels->begin(), _allowedChannels->end(), channel) != _allowedChannels->end();
}

std::string ConsoleDebug::FormatEntry(const std::string& channel, const LogValue& message) const
{
    return " <color=#" + ColourOf(channel) + ">[" + channel + "]</color> " + message.text();
}

void ConsoleDebug::Log(const LogValue& message)
{
    LogConsole::Write(eLogEntryType::Info, message.text());
}

void ConsoleDebug::Log(const std::string& channel, const LogValue& message)
{
    // Tested before formatting, so a refused channel costs no string building.
    if (IsAllowed(channel))
        LogConsole::Write(eLogEntryType::Info, FormatEntry(channel, message));
}

void ConsoleDebug::LogWarning(const std::string& channel, const LogValue& message)
{
    LogConsole::Write(eLogEntryType::Warning, FormatEntry(channel, message));
}

void ConsoleDebug::LogError(const std::string& channel, const LogValue& message)
{
    LogConsole::Write(eLogEntryType::Error, FormatEntry(channel, message));
}

void ConsoleDebug::LogException(const std::exception& e)
{
    LogConsole::Write(eLogEntryType::Exception, e.what());
}

} // namespace sf
