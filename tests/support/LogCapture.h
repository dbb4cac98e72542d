#pragma once
// Captures what the engine console would print, for as long as it lives; tests read the entries.

#include "engine/core/LogConsole.h"

#include <string>
#include <string_view>
#include <vector>

namespace sf::testing
{

struct LogEntry
{
    eLogEntryType type;
    std::string text;
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class LogCapture
{
public:
    LogCapture()
        : _previous(LogConsole::SetSink(
              [this](eLogEntryType type, const std::string& text) {
                  entries.push_back({type, text});
              }))
    {
    }
    ~LogCapture() { LogConsole::SetSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether an entry of this type holds `fragment`.
    bool Contains(eLogEntryType type, std::string_view fragment) const
    {
        for (const LogEntry& entry : entries)
            if (entry.type == type && entry.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::vector<LogEntry> entries;

private:
    LogConsole::Sink _previous;
};

} // namespace sf::testing
