#include "game/analytics/AttributionController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformPaths.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

#include <fstream>

namespace sf
{

namespace
{

void LogReport(const char* heading, const std::map<std::string, std::string>& fields)
{
    DebugEx::Log(heading);
    for (const auto& [name, value] : fields)
        DebugEx::Log(fmt::format("{}: {}", name, value));
}

} // namespace

void AttributionController::RegisterType(TypeBuilder<AttributionController>&) {}

void AttributionController::Awake()
{
    // The mapped events; their tokens are settings.
    for (const char* name : {"User Unit Killed", "Unit Component Acquired", "Battle Start", "Battle End"})
        _analyticsToAttributionMappings[name] = "";
    if (world().service<AttributionController>() == nullptr)
        world().SetService<AttributionController>(this);
    LoadSettings(PlatformPaths::persistentDataPath() / kSettingsFileName);
}

void AttributionController::OnDestroy()
{
    if (world().service<AttributionController>() == this)
        world().SetService<AttributionController>(nullptr);
}

void AttributionController::Start()
{
    DebugEx::Log("AttributionController: Start()");
    if (!configured())
        DebugEx::Log(DebugLoggerChannels::kGeneral, "AttributionController: no app token configured; events only log");
}

void AttributionController::LoadSettings(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    try
    {
        std::ifstream in(file, std::ios::binary);
        const Json json = Json::parse(in);
        _appToken = json.value("appToken", "");
        _tutorialCompletionId = json.value("tutorialCompletionId", "");
        if (const auto tokens = json.find("eventTokens"); tokens != json.end() && tokens->is_object())
            for (const auto& [name, token] : tokens->items())
                _analyticsToAttributionMappings[name] = token.get<std::string>();
    }
    catch (const std::exception&)
    {
        // Nothing of the file is logged: it holds secrets.
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "AttributionController: the settings file is unreadable; attribution is off");
        _appToken.clear();
    }
}

void AttributionController::SendAnalyticEvent(const std::string& analyticEvent)
{
    const auto found = _analyticsToAttributionMappings.find(analyticEvent);
    if (found == _analyticsToAttributionMappings.end())
    {
        DebugEx::Log(fmt::format("AttributionController: SendAnalyticEvent({}) - No mapping found, event not tracked.",
                                 analyticEvent));
        return;
    }
    DebugEx::Log(
        fmt::format("AttributionController: SendAnalyticEvent({}) - Mapping found, tracking event.", analyticEvent));
}

void AttributionController::SendEvent(const std::string& eventKey)
{
    DebugEx::Log(fmt::format("AttributionController: SendEvent({})", eventKey));
}

void AttributionController::OnEventTracked(const std::map<std::string, std::string>& fields) const
{
    LogReport("AttributionController: Event tracked successfully!", fields);
}

void AttributionController::OnEventFailed(const std::map<std::string, std::string>& fields) const
{
    LogReport("AttributionController: Event tracking failed!", fields);
}

void AttributionController::OnSessionTracked(const std::map<std::string, std::string>& fields) const
{
    LogReport("AttributionController: Session tracked successfully!", fields);
}

void AttributionController::OnSessionFailed(const std::map<std::string, std::string>& fields) const
{
    LogReport("AttributionController: Session tracking failed!", fields);
}

void AttributionController::OnDeferredDeepLink(const std::map<std::string, std::string>& fields) const
{
    LogReport("AttributionController: Deferred deep link received!", fields);
}

void AttributionController::OnAttributionChanged(const std::map<std::string, std::string>& fields) const
{
    LogReport("AttributionController: Attribution changed!", fields);
}

} // namespace sf
