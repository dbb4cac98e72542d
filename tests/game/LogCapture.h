/*
 * Swaps the console's sink for one that stores each entry, and puts the former sink back on
 * destruction. Captures that overlap must therefore end in reverse order of creation.
 */
#pragma once
// Collects what reaches the console during a test, so tests can expect a warning (or its absence).

#include "engine/core/LogConsole.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sf
{

class LogCapture
{
public:
    LogCapture()
    {
        _previous = LogConsole::SetSink(
            [this](eLogEntryType type, const std::string& text) {
                // Entries are stored here and not passed on to the previous sink. The lambda holds
                // this, which is why the object cannot be copied.
                _entries.push_back({type, text});
            });
    }
    ~LogCapture() { LogConsole::SetSink(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(eLogEntryType type, const std::string& fragment = {}) const
    {
        // An empty fragment is found in any text, so the default counts every entry of the type.
        return static_cast<int>(std::count_if(
            _entries.begin(), _entries.end(),
            [&](const Entry& entry) { return entry.type == type && entry.text.find(fragment) != std::string::npos; }));
    }
    int Warnings(const std::string& fragment = {}) const { return Count(eLogEntryType::Warning, fragment); }
    int Errors(const std::string& fragment = {}) const { return Count(eLogEntryType::Error, fragment); }
    void Clear() { _entries.clear(); }

private:
    struct Entry
    {
        eLogEntryType type;
        std::string text;
    };
    std::vector<Entry> _entries;
    LogConsole::Sink _previous;
};

} // namespace sf
