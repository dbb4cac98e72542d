#include "game/app/App.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/RuntimePlatform.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/app/FPSTracker.h"
#include "game/app/PlatformController.h"
#include "game/audio/AudioController.h"
#include "game/content/TextDefs.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/notifications/LocalNotificationController.h"
#include "game/save/SaveDataController.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/ServerController.h"

#include <fmt/format.h>

namespace sf
{

void App::RegisterType(TypeBuilder<App>& type)
{
    type.Method("OnApplicationFocus", &App::OnApplicationFocus);
}

template <typename T> void App::Install(T* value, const char* name)
{
    // A service that puts itself in the world when it wakes (the input controller) is there already.
    if (value != nullptr && world().service<T>() == value)
        return;
    if (world().service<T>() != nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kGeneral,
                          fmt::format("App: '{}' is already set; a second App keeps the first one's service", name));
        return;
    }
    // Every later caller dereferences the service, so an authoring mistake is reported here, once.
    if (value == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kGeneral,
                          fmt::format("App: no service found for '{}'; check the first scene", name));
        return;
    }
    if (!_installs)
        _installs.emplace(world());
    _installs->Install(value);
}

void App::Awake()
{
    DebugEx::SetLoggingInterface(DebugLoggerChannels::GetDefaultClientLogger());
    GameObject& self = gameObject();

    Install(self.GetComponent<FPSTracker>(), "fpsTracker");
    CreatePlatformController();
    Install(self.AddComponent<SaveDataController>(), "saveData");
    Install(self.AddComponent<InputController>(), "input");
    Install(self.GetComponentInChildren<AudioController>(), "audioController");
    Install(self.AddComponent<AnalyticsController>(), "analytics");
    Install(self.AddComponent<AttributionController>(), "attribution");

    LocalNotificationController* notifications = nullptr;
    if (auto* loader = world().service<DocumentLoader>())
    {
        try
        {
            if (GameObject* instance = loader->InstantiateResource(kLocalNotificationResourcePath, &self))
                notifications = instance->GetComponent<LocalNotificationController>();
        }
        catch (const ContentError& error)
        {
            DebugEx::LogError(DebugLoggerChannels::kGeneral, error.what());
        }
    }
    Install(notifications, "localNotificationController");

    Install(self.AddComponent<ServerController>(), "server");
    Install(self.GetComponentInChildren<ScreenController>(), "screen");

    ScreenDefs::LoadInfos();
    TextDefs::LoadInfos();

    DebugEx::Log(DebugLoggerChannels::kGeneral,
                 fmt::format("App created on {}", RuntimePlatformName(CurrentRuntimePlatform())));
}

void App::CreatePlatformController()
{
    GameObject& self = gameObject();
    PlatformController* controller = nullptr;
    if constexpr (IsEditorBuild())
        controller = self.AddComponent<EditorPlatformController>();
    else if constexpr (CurrentRuntimePlatform() == eRuntimePlatform::IPhone)
        controller = self.AddComponent<IosPlatformController>();
    else if constexpr (CurrentRuntimePlatform() == eRuntimePlatform::Android)
        controller = self.AddComponent<AndroidPlatformController>();
    else
        controller = self.AddComponent<PlatformController>();
    Install(controller, "platform");
}

void App::OnEnable()
{
    _focusConnection =
        AppEvents::focusChangedEvent().Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

void App::OnDisable()
{
    _focusConnection = {};
}

void App::OnDestroy()
{
    _installs.reset();
}

void App::Update()
{
    // The debug tools' per-frame update joins here when they are built; input must stay first.
    if (auto* input = world().service<InputController>())
        input->ManualUpdate();
}

void App::OnApplicationFocus(bool hasFocus)
{
    auto* notifications = world().service<LocalNotificationController>();
    if (notifications == nullptr)
        return;
    if (hasFocus)
        notifications->CancelPlayReminder();
    else
        notifications->SchedulePlayReminder();
    notifications->notificationManager().DoApplicationFocus(hasFocus);
}

void RegisterAppComponents(TypeRegistry& registry)
{
    registry.Register<App>("App");
    registry.Register<FPSTracker>("FPSTracker");
    registry.Register<PlatformController>("PlatformController");
    registry.Register<SaveDataController>("SaveDataController");
    registry.Register<InputController>("InputController");
    registry.Register<AudioController>("AudioController");
    registry.Register<AnalyticsController>("AnalyticsController");
    registry.Register<AttributionController>("AttributionController");
    registry.Register<ServerController>("ServerController");
    RegisterNotificationComponents(registry);
    RegisterScreenFrameworkComponents(registry);
}

} // namespace sf
