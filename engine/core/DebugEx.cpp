/*
 * Passes each log call to one shared logger, which EnsureLogger creates at the first call if none
 * was set.
 */
#include "engine/core/DebugEx.h"

#include "engine/core/ConsoleDebug.h"

#include <cstdio>

namespace sf
{

void DebugEx::SetLoggingInterface(std::shared_ptr<IDebugLogger> logger)
{
    // Null is accepted: the next log call then installs the console logger.
    _currentIDebugLogger = std::move(logger);
}

IDebugLogger& DebugEx::EnsureLogger()
{
    if (!_currentIDebugLogger)
    {
        // Goes straight to stdout because there is no logger yet to carry it. Later calls find the
        // logger set and skip this block.
        std::fputs("DebugEx: no logging interface was found, using the engine console logger.\n", stdout);
        std::fflush(stdout);
        _currentIDebugLogger = std::make_shared<ConsoleDebug>();
    }
    return *_currentIDebugLogger;
}

void DebugEx::Log(const LogValue& message)
{
    EnsureLogger().Log(message);
}
void DebugEx::Log(const std::string& logChannel, const LogValue& message)
{
    EnsureLogger().Log(logChannel, message);
}
void DebugEx::LogWarning(const std::string& logChannel, const LogValue& message)
{
    EnsureLogger().LogWarning(logChannel, message);
}
void DebugEx::LogError(const std::string& logChannel, const LogValue& message)
{
    EnsureLogger().LogError(logChannel, message);
}
void DebugEx::LogException(const std::exception& e)
{
    EnsureLogger().LogException(e);
}

} // namespace sf
