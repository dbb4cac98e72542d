/*
 * Sends each log entry to one process-wide sink, or to standard error when none is set. On the
 * standard error path, colour tags become escape sequences if the stream is a terminal and stay as
 * written otherwise. SetSink hands back the sink it replaces, so a caller can put it back later.
 */
#include "engine/core/LogConsole.h"

#include <unistd.h>

#include <cstdio>
#include <regex>
#include <utility>

namespace sf
{

namespace
{
// A function-local static is built on first use, so logging from another file's static initialiser
// still finds a constructed sink.
LogConsole::Sink& CurrentSink()
{
    static LogConsole::Sink sink;
    return sink;
}
} // namespace

std::string_view ToText(eLogEntryType type)
{
    switch (type)
    {
    case eLogEntryType::Info:
        return "Info";
    case eLogEntryType::Warning:
        return "Warning";
    case eLogEntryType::Error:
        return "Error";
    case eLogEntryType::Exception:
        return "Exception";
    }
    // Reached only by a value outside the four enumerators, for example one made by a cast.
    return "Info";
}

void LogConsole::Write(eLogEntryType type, const std::string& text)
{
    if (auto& sink = CurrentSink())
        sink(type, text);
    else
        WriteToStandardError(type, text);
}

LogConsole::Sink LogConsole::SetSink(Sink sink)
{
    return std::exchange(CurrentSink(), std::move(sink));
}

std::string LogConsole::RenderForTerminal(const std::string& text)
{
    // Matches exactly six hex digits, so each stoi below gets two valid digits and a malformed tag
    // stays in the text.
    static const std::regex open("<color=#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})>");
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), open);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it)
    {
        const auto& m = *it;
        // Copies the plain text between the previous tag and this one. "<color=#ff8000>" then
        // becomes a 24-bit colour sequence with 255;128;0.
        out.append(text, last, static_cast<std::size_t>(m.position()) - last);
        const int r = std::stoi(m[1].str(), nullptr, 16);
        const int g = std::stoi(m[2].str(), nullptr, 16);
        const int b = std::stoi(m[3].str(), nullptr, 16);
        out += "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
        last = static_cast<std::size_t>(m.position() + m.length());
    }
    out.append(text, last);
    std::string result;
    static const std::string close = "</color>";
    // Second pass: each closing tag becomes a reset sequence, and the text after the last one is
    // copied before the loop ends.
    for (std::size_t pos = 0;;)
    {
        const std::size_t found = out.find(close, pos);
        result.append(out, pos, found == std::string::npos ? std::string::npos : found - pos);
        if (found == std::string::npos)
            break;
        result += "\x1b[0m";
        pos = found + close.size();
    }
    return result;
}

void LogConsole::WriteToStandardError(eLogEntryType type, const std::string& text)
{
    // Checked once, at the first write to standard error; redirecting the stream later does not
    // change the choice.
    static const bool terminal = isatty(fileno(stderr)) != 0;
    const char* prefix = type == eLogEntryType::Info      ? ""
                         : type == eLogEntryType::Warning ? "Warning:"
                         : type == eLogEntryType::Error   ? "Error:"
                                                          : "Exception: ";
    const std::string body = terminal ? RenderForTerminal(text) : text;
    std::fprintf(stderr, "%s%s\n", prefix, body.c_str());
}

} // namespace sf
