/*
 * Formats log lines with a UTC time and a level, and sends them to an installed sink or else to a
 * stream. One mutex guards both targets, so lines from different threads do not mix and a target
 * can be replaced while others log.
 */
#include "backend/core/BackendLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace sf::backend
{

namespace
{

std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink& CurrentSink()
{
    static LogSink sink;
    return sink;
}

std::FILE*& CurrentStream()
{
    static std::FILE* stream = stderr;
    return stream;
}

const char* LevelName(eLogLevel level)
{
    switch (level)
    {
    case eLogLevel::Info:
        return "info";
    case eLogLevel::Warning:
        return "warn";
    case eLogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void BackendLog::Write(eLogLevel level, std::string_view message)
{
    // Held while the sink runs, so a sink must not log or call SetSink itself: that would lock the
    // same mutex twice.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink())
    {
        CurrentSink()(level, std::string(message));
        return;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(CurrentStream(), "%s %s %.*s\n", stamp, LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

std::string LogSafe(std::string_view text, std::size_t maxLength)
{
    std::string safe;
    for (const char c : text.substr(0, maxLength))
    {
        // Spaces are replaced too, so a value cannot look like a further field: "a b" becomes
        // "a?b".
        safe += c > ' ' && c < 0x7f ? c : '?';
    }
    return safe;
}

LogSink BackendLog::SetSink(LogSink sink)
{
    std::lock_guard lock(SinkMutex());
    LogSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void BackendLog::SetStream(std::FILE* stream)
{
    std::lock_guard lock(SinkMutex());
    CurrentStream() = stream != nullptr ? stream : stderr;
}

} // namespace sf::backend
