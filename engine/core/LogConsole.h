#pragma once
// The engine's log console: entries of four kinds, written to standard error by default.
// Tests swap the sink to capture what was written.

#include <functional>
#include <string>

namespace sf
{

enum class eLogEntryType
{
    Info,
    Warning,
    Error,
    Exception
};

std::string_view ToText(eLogEntryType type);

class LogConsole
{
public:
    using Sink = std::function<void(eLogEntryType, const std::string&)>;

    static void Write(eLogEntryType type, const std::string& text);
    // Replaces where entries go; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Renders "<color=#rrggbb>" tags as ANSI colours on a terminal, leaves them as text elsewhere.
    static std::string RenderForTerminal(const std::string& text);

private:
    static void WriteToStandardError(eLogEntryType type, const std::string& text);
};

} // namespace sf
