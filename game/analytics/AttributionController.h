#pragma once
// Install attribution: a few analytics events, when mapped, are tracked as attribution events. The app token
// and the event tokens are settings (an operator's file, never the code), and nothing is logged of them.
// Tracking and the six report handlers only write to the engine log.

#include "engine/core/Component.h"

#include <filesystem>
#include <map>
#include <string>

namespace sf
{

class AttributionController : public Component
{
public:
    static constexpr const char* kSettingsFileName = "attribution.json";

    static void RegisterType(TypeBuilder<AttributionController>& type);

    // Forwards a mapped analytics event; the properties stay with analytics.
    void SendAnalyticEvent(const std::string& analyticEvent);
    // Tracks the attribution event with that token directly.
    void SendEvent(const std::string& eventKey);
    // The tutorial battle's completion token (a setting; empty when not configured).
    const std::string& tutorialCompletionId() const { return _tutorialCompletionId; }

    // Reads {"appToken", "tutorialCompletionId", "eventTokens": {name: token}}; missing means unconfigured.
    void LoadSettings(const std::filesystem::path& file);
    bool configured() const { return !_appToken.empty(); }

    // The report handlers of the attribution client: each logs its heading and one line per field.
    void OnEventTracked(const std::map<std::string, std::string>& fields) const;
    void OnEventFailed(const std::map<std::string, std::string>& fields) const;
    void OnSessionTracked(const std::map<std::string, std::string>& fields) const;
    void OnSessionFailed(const std::map<std::string, std::string>& fields) const;
    void OnDeferredDeepLink(const std::map<std::string, std::string>& fields) const;
    void OnAttributionChanged(const std::map<std::string, std::string>& fields) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string _appToken;
    std::string _tutorialCompletionId;
    // Analytics event name -> attribution event token.
    std::map<std::string, std::string> _analyticsToAttributionMappings;
};

} // namespace sf
