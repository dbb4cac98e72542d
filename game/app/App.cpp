/*
 * Builds the services on one object, publishes them through the world and then relays events
 * between them. Awake creates and installs, OnEnable subscribes to focus, backend and screen
 * events, and Update drives input and the debug tools each frame. OnDisable ends only the
 * subscriptions, while OnDestroy gives up the services, so the two halves can be undone
 * separately. After Awake the methods look services up in the world again and tolerate a missing
 * one, since the world may hold another App's service or none.
 */
#include "game/app/App.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIText.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/app/AppAnalytics.h"
#include "game/app/BattleResultsHubSpew.h"
#include "game/app/DebugDefs.h"
#include "game/app/FPSTracker.h"
#include "game/app/ScreenAppLoading.h"
#include "game/app/ScreenDebug.h"
#include "game/audio/AudioController.h"
#include "game/audio/PlayAudioSfx.h"
#include "game/content/TextDefs.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/notifications/LocalNotificationController.h"
#include "game/platform/PlatformController.h"
#include "game/save/SaveDataController.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenAppLoadingInitialiseData.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/server/ServerController.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

namespace
{
// A screen whose scene brings a camera of its own (the hub's sea) shows its own world.
bool HasOwnCamera(const ScreenBase& screen)
{
    // A screen with no valid scene instance counts as having no camera, so by itself it leaves the
    // backdrop showing.
    const SceneInstance& scene = screen.associatedSceneInstance();
    if (!scene.valid())
        return false;
    for (GameObject* root : scene.scene->roots())
        if (root->GetComponentInChildren<Camera>(true) != nullptr)
            return true;
    return false;
}
} // namespace

// Publishes the focus handler by name through the type system. OnEnable also subscribes to the
// platform's focus event directly, and both ways end in the same method.
void App::RegisterType(TypeBuilder<App>& type)
{
    type.Method("OnApplicationFocus", &App::OnApplicationFocus);
}

// Publishes one service or logs why it could not. The slot is chosen by T, which is deduced from
// the pointer's static type, so a caller has to pass a pointer of the type others will look up.
template <typename T> void App::Install(T* value, const char* name)
{
    // A service that puts itself in the world when it wakes (the input controller) is there already.
    if (value != nullptr && world().service<T>() == value)
        return;
    // Tested before the null case: a second App that also lacks the service reports the duplicate,
    // not a missing one. A service that put itself in the world has already returned above, so it
    // never enters `_installs` and is not this App's to remove.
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
    // Made on the first successful install, so an App that installed nothing has nothing to undo
    // in OnDestroy.
    if (!_installs)
        _installs.emplace(world());
    _installs->Install(value);
}

App::App() = default;
App::~App() = default;

// The order matters because later steps use earlier results: the audio wiring needs the save data,
// and the analytics wiring needs analytics, attribution and the server in place.
void App::Awake()
{
    // Comes first so that errors logged by the installs below already go to the client logger.
    DebugEx::SetLoggingInterface(DebugLoggerChannels::GetDefaultClientLogger());
    GameObject& self = gameObject();

    // The FPS tracker, the audio controller and the screen controller are looked up, not added, so
    // they have to be authored on this object or below it. A missing one reaches Install as null
    // and is logged there.
    Install(self.GetComponent<FPSTracker>(), "fpsTracker");
    CreatePlatformController();
    auto* saveData = self.AddComponent<SaveDataController>();
    Install(saveData, "saveData");
    Install(self.AddComponent<InputController>(), "input");
    Install(self.GetComponentInChildren<AudioController>(), "audioController");
    // The world's own, so a second App leaves the first one's wiring alone.
    if (auto* audio = world().service<AudioController>();
        audio != nullptr && world().service<SaveDataController>() == saveData)
        audio->SetSaveData(saveData);
    // The pointer is kept to tell, further down, whether this controller or an earlier App's
    // became the world's service.
    auto* analytics = self.AddComponent<AnalyticsController>();
    Install(analytics, "analytics");
    Install(self.AddComponent<AttributionController>(), "attribution");

    // Stays null when there is no loader, the resource yields no instance or component, or loading
    // fails. Install then logs the gap and start-up goes on without notifications.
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
    // Decided once, here: an override that turns debug on later does not create the label, and
    // Update then skips it.
    if (DebugDefs::IsDebugOn())
        if (auto* loader = world().service<DocumentLoader>())
        {
            // A content error costs only the label; it is logged and the remaining services are
            // still created.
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

    // Has to precede the analytics wiring, whose constructor takes the server from the world and
    // subscribes to its events.
    Install(self.AddComponent<ServerController>(), "server");
    // Compares with the installed service instead of testing for null. For a second App the world
    // still returns the first one's controller, so `_appAnalytics` stays empty; otherwise two
    // objects would each forward every screen event.
    if (world().service<AnalyticsController>() == analytics)
        _appAnalytics = std::make_unique<AppAnalytics>(world(), *analytics, world().service<AttributionController>(),
                                                       world().service<ServerController>());
    Install(self.GetComponentInChildren<ScreenController>(), "screen");
    // Needs no such test, because its constructor leaves an occupied receiver slot alone.
    _battleResultsHubSpew = std::make_unique<BattleResultsHubSpew>(world());

    ScreenDefs::LoadInfos();
    TextDefs::LoadInfos();

    DebugEx::Log(DebugLoggerChannels::kGeneral,
                 fmt::format("App created on {}", RuntimePlatformName(CurrentRuntimePlatform())));
}

// Picks the controller at compile time. The editor test comes first, so an editor build gets the
// editor controller whatever platform it reports, and a platform with no branch of its own gets
// the base class.
void App::CreatePlatformController()
{
    GameObject& self = gameObject();
    // Declared as the base type on purpose: Install deduces its slot from this pointer, and
    // callers ask the world for a PlatformController, not for a derived one.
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

// The handlers capture `this`, so each connection is kept in a member that OnDisable can drop. A
// service missing now is not subscribed to until the next OnEnable.
void App::OnEnable()
{
    _focusConnection =
        AppEvents::focusChangedEvent().Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
    // The backend client reports a started unlock with its UTC ready time; the notice is the app's.
    if (auto* server = world().service<ServerController>())
        _chestUnlockConnection = server->chestUnlockScheduledEvent().Subscribe(
            [this](std::int32_t, const std::string&, UtcClock::TimePoint readyTime)
            {
                // Looked up when the event arrives, so a run without notifications just ignores
                // the unlock.
                if (auto* notifications = world().service<LocalNotificationController>())
                    notifications->ScheduleChestReady(readyTime);
            });
    // The backend client's error popups are shown by the generic popup over whatever screen is up.
    if (auto* server = world().service<ServerController>())
    {
        // The restart event is separate from the popup: showing an error does not itself restart
        // anything.
        _popupConnection = server->popupRequestedEvent().Subscribe([this](const ServerPopupRequest& popup)
                                                                   { ShowServerPopup(popup); });
        _restartConnection = server->restartRequestedEvent().Subscribe([this] { RestartStartUp(); });
    }
    // The screen passed with either event is ignored. RefreshBackdrop reads the whole list again,
    // so overlapping transitions cannot leave a stale count behind.
    if (auto* screens = world().service<ScreenController>())
    {
        _screenActivateConnection =
            screens->screenActivateStartedEvent().Subscribe([this](ScreenBase&) { RefreshBackdrop(); });
        _screenDeactivateConnection =
            screens->screenDeactivateFinishedEvent().Subscribe([this](ScreenBase&) { RefreshBackdrop(); });
    }
}

// Works the visibility out from nothing each time, so calling it twice does no harm.
void App::RefreshBackdrop()
{
    const auto* screens = world().service<ScreenController>();
    if (screens == nullptr)
        return;
    const std::vector<ScreenBase*> shown = screens->screens();
    // One covering screen is enough: with a popup above a screen that has its own camera, both
    // backdrop objects are hidden. A battle screen counts without a look at its scene. With no
    // screens at all the result is false and the backdrop shows.
    const bool isCovered =
        std::any_of(shown.begin(), shown.end(),
                    [](const ScreenBase* screen)
                    { return dynamic_cast<const ScreenWorld*>(screen) != nullptr || HasOwnCamera(*screen); });
    // The lookup must also find inactive objects, since a hidden backdrop is turned on again
    // through it. A name that is not found is skipped.
    for (const char* name : kBackdropNames)
        if (GameObject* backdrop = gameObject().FindDescendant(name))
            backdrop->SetActive(!isCovered);
}

// Without a screen controller the request is dropped and its callback is not called from here.
void App::ShowServerPopup(const ServerPopupRequest& popup)
{
    auto* screens = world().service<ScreenController>();
    if (screens == nullptr)
        return;
    // The callback selects the constructor overload, so a popup without one is built by the form
    // that takes none instead of being handed an empty function.
    auto data = popup.callback
                    ? std::make_shared<ScreenGenericPopupInitialiseData>(popup.callback, eTextGeneral::Errors,
                                                                         popup.titleTextId, popup.descriptionTextId,
                                                                         popup.buttonTextIds)
                    : std::make_shared<ScreenGenericPopupInitialiseData>(eTextGeneral::Errors, popup.titleTextId,
                                                                         popup.descriptionTextId, popup.buttonTextIds);
    screens->QueueActivation(eScreenType::GenericPopup, {}, std::move(data), nullptr, PlainEffect(),
                             eScreenActivationTransitionType::CacheCurrent);
}

void App::RestartStartUp()
{
    auto* screens = world().service<ScreenController>();
    // A run that did not start with the loading screen (a battle started on its own) has none to go back to.
    if (screens == nullptr || screens->startingScreenType() != eScreenType::AppLoading)
        return;
    QueueAppLoadingRestart(*screens);
}

// Assigning an empty connection ends the old one, so no handler runs on a disabled App. The
// services stay installed, which lets a later OnEnable subscribe again.
void App::OnDisable()
{
    _focusConnection = {};
    _chestUnlockConnection = {};
    _popupConnection = {};
    _restartConnection = {};
    _screenActivateConnection = {};
    _screenDeactivateConnection = {};
}

// The helpers go before the installs: AppAnalytics holds plain pointers to the analytics
// controller and the server, and both helpers look in the world to give up their slots.
void App::OnDestroy()
{
    _appAnalytics.reset();
    _battleResultsHubSpew.reset();
    _installs.reset();
}

void App::Update()
{
    // Input stays first: the debug tools read this frame's keys.
    if (auto* input = world().service<InputController>())
        input->ManualUpdate();
    DebugDefs::ManualUpdate(world());
    // Null when debug was off in Awake or the label could not be loaded.
    if (UIText* label = _debugLabel.Get())
    {
        // Read every frame, so the label follows the flag whoever changes it. With god mode off
        // the text is empty and the box around the label is hidden as well.
        const std::string text = DebugDefs::GodModeLabel();
        label->SetText(text);
        if (GameObject* box = label->gameObject().parent())
            box->SetActive(!text.empty());
    }
}

// The play reminder is pending only while the player is away: losing focus schedules it and
// gaining focus cancels it. The controller's own focus handling runs after that change in both
// cases.
void App::OnApplicationFocus(bool hasFocus)
{
    auto* notifications = world().service<LocalNotificationController>();
    if (notifications == nullptr)
        return;
    if (hasFocus)
        notifications->CancelPlayReminder();
    else
        notifications->SchedulePlayReminder();
    notifications->DoApplicationFocus(hasFocus);
}

// Each string is the key its type is registered under, separate from the C++ name. A class can be
// renamed without touching its key, but a changed key must also change wherever it is looked up.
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
    registry.Register<ScreenAppLoading>("ScreenAppLoading");
}

} // namespace sf
