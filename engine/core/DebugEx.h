#pragma once
// The one logging facade: every diagnostic goes through DebugEx to a replaceable IDebugLogger.

#include "engine/core/LogValue.h"

#include <exception>
#include <memory>
#include <string>

namespace sf
{

class IDebugLogger
{
public:
    virtual ~IDebugLogger() = default;
    virtual void Log(const LogValue& message) = 0;
    virtual void Log(const std::string& channel, const LogValue& message) = 0;
    virtual void LogWarning(const std::string& channel, const LogValue& message) = 0;
    virtual void LogError(const std::string& channel, const LogValue& message) = 0;
    virtual void LogException(const std::exception& e) = 0;
};

class DebugEx
{
public:
    // Replaces the current logger; the last call wins.
    static void SetLoggingInterface(std::shared_ptr<IDebugLogger> logger);
    static IDebugLogger* currentLogger() { return _currentIDebugLogger.get(); }

    static void Log(const LogValue& message);
    static void Log(const std::string& logChannel, const LogValue& message);
    static void LogWarning(const std::string& logChannel, const LogValue& message);
    static void LogError(const std::string& logChannel, const LogValue& message);
    static void LogException(const std::exception& e);
    // Runs `fn`, logging what it throws instead of passing it on: one failing handler must not stop the others.
    template <typename Fn> static void RunGuarded(Fn&& fn)
    {
        try
        {
            fn();
        }
        catch (const std::exception& e)
        {
            LogException(e);
        }
    }

private:
    // Installs the fallback console logger when nothing was set, so an early message is never lost.
    static IDebugLogger& EnsureLogger();

    static inline std::shared_ptr<IDebugLogger> _currentIDebugLogger;
};

} // namespace sf
