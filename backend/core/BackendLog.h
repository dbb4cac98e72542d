// The backend's log: one line per event with key=value fields, to stderr unless a test installs its own sink.
// Callers pass only safe fields: never a token, a password, a custom id or a request body of login.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace sf::backend
{

enum class eLogLevel
{
    Info,
    Warning,
    Error
};

using LogSink = std::function<void(eLogLevel, const std::string&)>;

class BackendLog
{
public:
    static void Info(std::string_view message) { Write(eLogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(eLogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(eLogLevel::Error, message); }
    static void Write(eLogLevel level, std::string_view message);

    // Replaces the sink (empty restores the stream); returns the previous one.
    static LogSink SetSink(LogSink sink);
    // Where lines go without a sink: stderr unless a host keeps stderr for something else (the game's
    // scripted play keeps it for its verdict).
    static void SetStream(std::FILE* stream);
};

// Outside text made fit for one log line: printable ASCII only, at most `maxLength` characters.
std::string LogSafe(std::string_view text, std::size_t maxLength = 100);

} // namespace sf::backend
