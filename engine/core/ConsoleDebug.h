#pragma once
// The engine console logger: channel tags in colour, information filtered by an allowed set.

#include "engine/core/DebugEx.h"
#include "engine/core/LogConsole.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sf
{

// Channel name -> colour as six hex digits, kept in insertion order.
using ChannelColourMap = std::vector<std::pair<std::string, std::string>>;
using ChannelSet = std::vector<std::string>;

class ConsoleDebug : public IDebugLogger
{
public:
    static constexpr const char* kDefaultColour = "ffffff";

    ConsoleDebug();
    // Uses the given containers without copying them: later changes to them show in this logger.
    ConsoleDebug(std::shared_ptr<const ChannelColourMap> logChannelToColourHash,
                 std::shared_ptr<const ChannelSet> allowedChannels);

    void Log(const LogValue& message) override;
    void Log(const std::string& channel, const LogValue& message) override;
    void LogWarning(const std::string& channel, const LogValue& message) override;
    void LogError(const std::string& channel, const LogValue& message) override;
    void LogException(const std::exception& e) override;

    // " <color=#{colour}>[{channel}]</color> {message}"
    std::string FormatEntry(const std::string& channel, const LogValue& message) const;
    std::string ColourOf(const std::string& channel) const;
    bool IsAllowed(const std::string& channel) const;

private:
    std::shared_ptr<const ChannelColourMap> _logChannelToColourHash;
    std::shared_ptr<const ChannelSet> _allowedChannels;
};

} // namespace sf
