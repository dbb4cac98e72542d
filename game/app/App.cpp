#include "game/app/App.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/ui/UIText.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/app/AppAnalytics.h"
#include "game/app/DebugDefs.h"
#include "game/app/FPSTracker.h"
#include "game/app/PlatformController.h"
#include "game/app/ScreenDebug.h"
#include "game/audio/AudioController.h"
#include "game/audio/PlayAudioSfx.h"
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
}

App::App() = default;
App::~App() = default;

void App::Awake()
{
    DebugEx::SetLoggingInterface(DebugLoggerChannels::GetDefaultClientLogger());
    GameObject& self = gameObject();

    SetSlot(_fpsTracker, self.GetComponent<FPSTracker>(), "fpsTracker");
    CreatePlatformController();
    SetSlot(_saveData, self.AddComponent<SaveDataController>(), "saveData");
    SetSlot(_input, self.AddComponent<InputController>(), "input");
    SetSlot(_audioController, self.GetComponentInChildren<AudioController>(), "audioController");
    if (_audioController != nullptr)
        _audioController->SetSaveData(_saveData);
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
    if (DebugDefs::IsDebugOn())
        if (auto* loader = world().service<DocumentLoader>())
        {
            try
            {
                if (GameObject* label = loader->InstantiateResource(kDebugLabelResourcePath, &self))
                    _debugLabel = label->GetComponentInChildren<UIText>(true);
            }
            catch (const ContentError& error)
            {
                DebugEx::LogError(DebugLoggerChannels::kDebug, error.what());
            }
        }

    SetSlot(_server, self.AddComponent<ServerController>(), "server");
    if (_analytics != nullptr)
        _appAnalytics = std::make_unique<AppAnalytics>(world(), *_analytics, _attribution, _server, _fpsTracker);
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
    // The backend client reports a started unlock with its UTC ready time; the notice is the app's.
    if (_server != nullptr)
        _chestUnlockConnection = _server->chestUnlockScheduledEvent().Subscribe(
            [](std::int32_t, const std::string&, UtcClock::TimePoint readyTime)
            {
                if (_localNotificationController != nullptr)
                    _localNotificationController->ScheduleChestReady(readyTime);
            });
}

void App::OnDisable()
{
    _focusConnection = {};
    _chestUnlockConnection = {};
}

void App::OnDestroy()
{
    _appAnalytics.reset();
    if (_platform != nullptr && &_platform->gameObject() == &gameObject())
        ClearSlots();
}

void App::Update()
{
    // Input stays first: the debug tools read this frame's keys.
    if (_input != nullptr)
        _input->ManualUpdate();
    DebugDefs::ManualUpdate(world());
    if (UIText* label = _debugLabel.Get())
    {
        const std::string text = DebugDefs::GodModeLabel();
        label->SetText(text);
        if (GameObject* box = label->gameObject().parent())
            box->SetActive(!text.empty());
    }
}

void App::OnApplicationFocus(bool hasFocus)
{
    if (_localNotificationController == nullptr)
        return;
    if (hasFocus)
        _localNotificationController->CancelPlayReminder();
    else
        _localNotificationController->SchedulePlayReminder();
    _localNotificationController->DoApplicationFocus(hasFocus);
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
    RegisterAudioComponents(registry);
    RegisterNotificationComponents(registry);
    RegisterScreenFrameworkComponents(registry);
    registry.Register<ScreenDebug>("ScreenDebug");
}

} // namespace sf
