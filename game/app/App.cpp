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
#include "game/audio/AudioController.h"
#include "game/content/TextDefs.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/notifications/LocalNotificationController.h"
#include "game/platform/PlatformController.h"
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

void App::ResetSlotsForTesting()
{
    ClearSlots();
}

void App::ClearSlots()
{
    _platform = nullptr;
    _saveData = nullptr;
    _input = nullptr;
    _audioController = nullptr;
    _analytics = nullptr;
    _attribution = nullptr;
    _localNotificationController = nullptr;
    _server = nullptr;
    _screen = nullptr;
    _fpsTracker = nullptr;
}

template <typename T> void App::SetSlot(T*& slot, T* value, const char* slotName)
{
    if (slot != nullptr)
    {
        DebugEx::LogError(
            DebugLoggerChannels::kGeneral,
            fmt::format("App: '{}' is already set; a second App keeps the first one's service", slotName));
        return;
    }
    // Every later caller dereferences the slot, so an authoring mistake is reported here, once.
    if (value == nullptr)
        DebugEx::LogError(DebugLoggerChannels::kGeneral,
                          fmt::format("App: no service found for '{}'; check the first scene", slotName));
    slot = value;
    world().SetService<T>(value);
}

void App::RemoveWorldServices()
{
    World& own = world();
    own.SetService<PlatformController>(nullptr);
    own.SetService<SaveDataController>(nullptr);
    own.SetService<InputController>(nullptr);
    own.SetService<AudioController>(nullptr);
    own.SetService<AnalyticsController>(nullptr);
    own.SetService<AttributionController>(nullptr);
    own.SetService<LocalNotificationController>(nullptr);
    own.SetService<ServerController>(nullptr);
    own.SetService<ScreenController>(nullptr);
    own.SetService<FPSTracker>(nullptr);
}

void App::Awake()
{
    DebugEx::SetLoggingInterface(DebugLoggerChannels::GetDefaultClientLogger());
    GameObject& self = gameObject();

    SetSlot(_fpsTracker, self.GetComponent<FPSTracker>(), "fpsTracker");
    CreatePlatformController();
    SetSlot(_saveData, self.AddComponent<SaveDataController>(), "saveData");
    SetSlot(_input, self.AddComponent<InputController>(), "input");
    SetSlot(_audioController, self.GetComponentInChildren<AudioController>(), "audioController");
    SetSlot(_analytics, self.AddComponent<AnalyticsController>(), "analytics");
    SetSlot(_attribution, self.AddComponent<AttributionController>(), "attribution");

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
    SetSlot(_localNotificationController, notifications, "localNotificationController");

    SetSlot(_server, self.AddComponent<ServerController>(), "server");
    SetSlot(_screen, self.GetComponentInChildren<ScreenController>(), "screen");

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
    SetSlot(_platform, controller, "platform");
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
    if (_platform != nullptr && &_platform->gameObject() == &gameObject())
    {
        ClearSlots();
        RemoveWorldServices();
    }
}

void App::Update()
{
    // The debug tools' per-frame update joins here when they are built; input must stay first.
    if (_input != nullptr)
        _input->ManualUpdate();
}

void App::OnApplicationFocus(bool hasFocus)
{
    if (_localNotificationController == nullptr)
        return;
    if (hasFocus)
        _localNotificationController->CancelPlayReminder();
    else
        _localNotificationController->SchedulePlayReminder();
    _localNotificationController->notificationManager().DoApplicationFocus(hasFocus);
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
