/*
 * Collects log messages in memory by standing in for the engine's logger. ScopedCaptureLogger
 * installs a CaptureLogger through DebugEx, the engine's calls append to its entries, and the test
 * reads them in the order they were logged.
 */
#pragma once
// A logger for tests: keeps every warning and error so a test can assert on what was said.

#include "engine/core/DebugEx.h"

#include <memory>
#include <string>
#include <vector>

namespace sf::test
{

class CaptureLogger final : public IDebugLogger
{
public:
    struct Entry
    {
        std::string level;
        std::string channel;
        std::string text;
    };

    // Plain messages have no channel, so theirs is stored as an empty string. Info entries are
    // kept too, so filter by level before counting warnings.
    void Log(const LogValue& message) override { Add("Info", "", message); }
    void Log(const std::string& channel, const LogValue& message) override { Add("Info", channel, message); }
    void LogWarning(const std::string& channel, const LogValue& message) override { Add("Warning", channel, message); }
    void LogError(const std::string& channel, const LogValue& message) override { Add("Error", channel, message); }
    void LogException(const std::exception& e) override { entries.push_back({"Exception", "", e.what()}); }

    std::vector<Entry> entries;

private:
    void Add(const char* level, const std::string& channel, const LogValue& message)
    {
        entries.push_back({level, channel, message.text()});
    }
};

// Installs a CaptureLogger for its lifetime.
struct ScopedCaptureLogger
{
    ScopedCaptureLogger() : logger(std::make_shared<CaptureLogger>()) { DebugEx::SetLoggingInterface(logger); }
    // Passes nullptr instead of putting an earlier logger back, so two of these should not be
    // nested: the inner one's end would stop the outer one's capture.
    ~ScopedCaptureLogger() { DebugEx::SetLoggingInterface(nullptr); }
    std::vector<CaptureLogger::Entry>& entries() { return logger->entries; }

    // Shared with DebugEx, so the entries stay readable here whatever DebugEx does with its own
    // pointer.
    std::shared_ptr<CaptureLogger> logger;
};

} // namespace sf::test
