/*
 * Gathers log output in memory so that a test can check what was reported. Creating a capture
 * installs a logger in DebugEx and a sink in LogConsole, both of which append to one list in order
 * of arrival; destroying it detaches them. Tests then query the list through Has and Count or read
 * it directly.
 */
#pragma once
// Captures what is logged through DebugEx and the engine console while it lives.

#include "engine/core/DebugEx.h"
#include "engine/core/LogConsole.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class LogCapture
{
public:
    struct Entry
    {
        std::string kind; // "Log", "Warning", "Error", "Exception", or "Console" for the engine console
        // For a "Console" entry this holds the entry type as text, such as "Warning", so
        // Count("Warning") does not include engine console warnings.
        std::string channel;
        std::string text;
    };

    LogCapture()
    {
        DebugEx::SetLoggingInterface(std::make_shared<Logger>(entries));
        _previousSink = LogConsole::SetSink(
            [this](eLogEntryType type, const std::string& text) {
                entries.push_back({"Console", std::string(ToText(type)), text});
            });
    }
    // Both receivers point into this object, so they have to be detached before its members are
    // destroyed.
    ~LogCapture()
    {
        DebugEx::SetLoggingInterface(nullptr);
        LogConsole::SetSink(_previousSink);
    }
    // The sink holds this object's address and the logger that of its list, so a copy would not
    // receive anything itself, and its destructor would detach the original's receivers.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(const std::string& kind, const std::string& channel, const std::string& textPart) const
    {
        // Kind and channel must match exactly, but the text need only contain the given part.
        for (const Entry& entry : entries)
            if (entry.kind == kind && entry.channel == channel && entry.text.find(textPart) != std::string::npos)
                return true;
        return false;
    }
    std::size_t Count(const std::string& kind) const
    {
        std::size_t n = 0;
        for (const Entry& entry : entries)
            n += entry.kind == kind ? 1 : 0;
        return n;
    }

    std::vector<Entry> entries;

private:
    class Logger : public IDebugLogger
    {
    public:
        explicit Logger(std::vector<Entry>& entries) : _entries(&entries) {}
        void Log(const LogValue& message) override { _entries->push_back({"Log", "", message.text()}); }
        void Log(const std::string& channel, const LogValue& message) override
        {
            _entries->push_back({"Log", channel, message.text()});
        }
        void LogWarning(const std::string& channel, const LogValue& message) override
        {
            _entries->push_back({"Warning", channel, message.text()});
        }
        void LogError(const std::string& channel, const LogValue& message) override
        {
            _entries->push_back({"Error", channel, message.text()});
        }
        void LogException(const std::exception& e) override { _entries->push_back({"Exception", "", e.what()}); }

    private:
        std::vector<Entry>* _entries;
    };

    LogConsole::Sink _previousSink;
};

} // namespace sf
