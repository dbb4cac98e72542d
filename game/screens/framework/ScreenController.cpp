/*
 * Performs screen transitions from a queue, one request at a time. Queueing calls ProgressQueue,
 * which takes the front request, gives it a new serial and starts the matching transition on a
 * screen. The screen's finished event leads back to FinishRequest, which frees the slot and calls
 * ProgressQueue again. The serial stamped in _watched ties a report to the request that caused it,
 * so a late report cannot end a newer request. A path that gives up must also call FinishRequest,
 * or the queue stands still.
 */
#include "game/screens/framework/ScreenController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenControllerUI.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{
namespace
{
constexpr const char* kNoValidScene = "No valid scene supplied to activate a new screen";
} // namespace

void ScreenController::RegisterType(TypeBuilder<ScreenController>& type)
{
    // Both spellings of the starting screen write the same member, so when a scene authors both,
    // the one loaded last stands.
    type.Field("startingScreenType", &ScreenController::_startingScreenType, "the screen opened when the app starts")
        .Field(
            "startingScreen",
            [](ScreenController& self, const Json& value, LoadContext& ctx)
            {
                // The first scene's older spelling: the text group's name ("ScreenAppLoading").
                std::string name = value.is_string() ? value.get<std::string>() : std::string();
                if (name.rfind("Screen", 0) == 0)
                    name = name.substr(6);
                if (!EnumFromText(name, self._startingScreenType))
                    ctx.Fail("\"" + value.dump() + "\" names no screen type");
            },
            "the same as startingScreenType, also accepted with a \"Screen\" prefix")
        .Field("uiTemplate", &ScreenController::_uiTemplate,
               "template of the fade overlay canvas, made under the controller when none is authored");
}

void ScreenController::Awake()
{
    world().SetService(this);
    _ui = gameObject().GetComponentInChildren<ScreenControllerUI>(true);
    const AssetCatalog* catalog = AssetLoader::catalog();
    // An authored overlay wins over the template. If the template isn't in the catalog either, _ui
    // stays null, so callers of ui() must allow for that.
    if (_ui == nullptr && !_uiTemplate.empty() && catalog != nullptr && catalog->Contains(_uiTemplate.key))
        _ui = AssetLoader::InstantiateObject<ScreenControllerUI>(_uiTemplate, &gameObject());
}

ScreenControllerUI* ScreenController::ui()
{
    // Looks again for an overlay that joined the children after Awake; the template is not tried a
    // second time.
    if (_ui == nullptr)
        _ui = gameObject().GetComponentInChildren<ScreenControllerUI>(true);
    return _ui;
}

void ScreenController::OnDestroy()
{
    // Clears the service only while it is still this controller, so a replacement that has
    // registered itself is left in place.
    if (world().service<ScreenController>() == this)
        world().SetService<ScreenController>(nullptr);
}

void ScreenController::Start()
{
    // Goes through the ordinary queue with only an effect in, as there is no screen to leave. With
    // None the queue stays empty until a caller opens a screen.
    if (_startingScreenType != eScreenType::None)
        QueueActivation(_startingScreenType, {}, nullptr, nullptr, FadeEffect(0.5f),
                        eScreenActivationTransitionType::None);
}

void ScreenController::Launch(Task<> task, const char* debugName)
{
    StartTask(std::move(task), debugName);
}

std::vector<ScreenBase*> ScreenController::screens() const
{
    // Keeps the order, bottom first, but drops screens already destroyed, so the result can be
    // shorter than _screens.
    std::vector<ScreenBase*> result;
    for (const Ref<ScreenBase>& s : _screens)
        if (ScreenBase* screen = s.Get())
            result.push_back(screen);
    return result;
}

void ScreenController::QueueActivation(eScreenType screenType, const AssetKey& sceneOverrideReference,
                                       std::shared_ptr<IScreenInitialiseData> initialiseData, ScreenEffectPtr effectOut,
                                       ScreenEffectPtr effectIn,
                                       eScreenActivationTransitionType activationTransitionType)
{
    auto activation = std::make_shared<ScreenTransitionActivateData>();
    activation->sceneType = screenType;
    activation->sceneReference = sceneOverrideReference;
    // A type without a link leaves the reference empty; the request is queued all the same, and
    // ActivateAsync logs the error and ends it when its turn comes.
    if (activation->sceneReference.empty())
        if (const ScreenSceneLinkInfo* links = ScreenDefs::sceneLinkInfo())
            activation->sceneReference = links->GetSceneReferenceForType(screenType);
    activation->initialiseData = std::move(initialiseData);
    activation->effectOut = std::move(effectOut);
    activation->effectIn = std::move(effectIn);
    activation->activationTransitionType = activationTransitionType;
    _screenTransitionQueue.push_back(std::move(activation));
    ProgressQueue();
}

void ScreenController::QueueDeactivation(ScreenBase& screen, ScreenEffectPtr effectOut, ScreenEffectPtr effectIn)
{
    screen.DisableInput();
    auto deactivation = std::make_shared<ScreenTransitionDeactivateData>();
    deactivation->screen = &screen;
    deactivation->effectOut = std::move(effectOut);
    _screenTransitionQueue.push_back(deactivation);
    auto it = std::find(_screens.begin(), _screens.end(), &screen);
    // Only closing the top of at least two screens brings another back. With three screens,
    // closing index 2 passes (2 + 1 == 3) and index 1 is uncached; closing index 0 queues the
    // deactivation alone.
    if (it != _screens.end() && static_cast<std::size_t>(it - _screens.begin()) + 1 == _screens.size() &&
        _screens.size() >= 2)
    {
        // The screen below is taken now, while the closing one is still in the hierarchy.
        auto uncache = std::make_shared<ScreenTransitionUncacheData>();
        uncache->screen = _screens[_screens.size() - 2];
        uncache->effectIn = std::move(effectIn);
        // A request of its own behind the deactivation, so the screen below comes back only after
        // the closing screen's scene has been unloaded.
        _screenTransitionQueue.push_back(uncache);
    }
    ProgressQueue();
}

bool ScreenController::IsScreenInHierarchy(eScreenType type) const
{
    return std::any_of(_screens.begin(), _screens.end(),
                       [type](const Ref<ScreenBase>& s)
                       {
                           const ScreenBase* screen = s.Get();
                           return screen != nullptr && screen->screenType() == type;
                       });
}

bool ScreenController::IsScreenInQueueToActivate(eScreenType type) const
{
    // The request being performed has already left the queue, so it is compared separately.
    if (_currentScreenTransition && _currentScreenTransition->GetScreenType() == type)
        return true;
    return std::any_of(_screenTransitionQueue.begin(), _screenTransitionQueue.end(),
                       [type](const auto& request) { return request->GetScreenType() == type; });
}

void ScreenController::ProgressQueue()
{
    // This guard keeps transitions one at a time: callers may call at any moment, and a call made
    // while a request is in progress does nothing.
    if (_currentScreenTransition || _screenTransitionQueue.empty())
        return;
    _currentScreenTransition = _screenTransitionQueue.front();
    _screenTransitionQueue.pop_front();
    const std::uint64_t serial = ++_currentSerial;
    // A second owner keeps the request's data alive through this function even if FinishRequest
    // clears or replaces the current one meanwhile.
    const std::shared_ptr<ScreenTransitionData> request = _currentScreenTransition;

    if (auto activation = std::dynamic_pointer_cast<ScreenTransitionActivateData>(request))
    {
        // An activation that must first clear the stage takes two passes: PreStep sends the shown
        // screens off and requeues it, and the second pass, its type now None, loads the scene.
        if (activation->activationTransitionType != eScreenActivationTransitionType::None)
            PreStep(activation);
        else
            Launch(ActivateAsync(activation, serial), "ScreenController.Activate");
        return;
    }
    auto* screenRequest = dynamic_cast<ScreenTransitionScreenData*>(request.get());
    ScreenBase* screen = screenRequest ? screenRequest->screen.Get() : nullptr;
    const bool inHierarchy = screen && std::find(_screens.begin(), _screens.end(), screen) != _screens.end();
    // A screen already gone (closed twice, or destroyed) has nothing to report: skip its request.
    if (!inHierarchy)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, "A screen transition was asked for a screen no longer shown");
        FinishRequest(serial);
        return;
    }
    if (auto* deactivation = dynamic_cast<ScreenTransitionDeactivateData*>(request.get()))
        DeactivateScreen(*screen, deactivation->effectOut, serial);
    else if (auto* cache = dynamic_cast<ScreenTransitionCacheData*>(request.get()))
        CacheScreen(*screen, cache->effectOut, serial);
    else if (auto* uncache = dynamic_cast<ScreenTransitionUncacheData*>(request.get()))
        UncacheScreen(*screen, uncache->effectIn, serial);
}

void ScreenController::PreStep(std::shared_ptr<ScreenTransitionActivateData> activation)
{
    const eScreenActivationTransitionType type = activation->activationTransitionType;
    // Marks the first pass as done. Without this the requeued activation would come back here, and
    // with CacheCurrent would cache the same screen again.
    activation->activationTransitionType = eScreenActivationTransitionType::None;
    const std::uint64_t serial = _currentSerial;
    std::vector<ScreenBase*> shown = screens();
    // Nothing to leave: go straight to the activation.
    if (shown.empty())
    {
        Launch(ActivateAsync(activation, serial), "ScreenController.Activate");
        return;
    }
    // Put in front before any screen starts leaving, so that the first report finds the activation
    // next in line, ahead of requests queued earlier.
    _screenTransitionQueue.push_front(activation);
    switch (type)
    {
    case eScreenActivationTransitionType::DeactivateAll:
        // Over a copy, top first: each deactivation takes its screen out of the hierarchy at once.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            DeactivateScreen(**it, activation->effectOut, serial);
        break;
    case eScreenActivationTransitionType::DeactivateCurrent:
        DeactivateScreen(*shown.back(), activation->effectOut, serial);
        break;
    case eScreenActivationTransitionType::CacheCurrent:
        CacheScreen(*shown.back(), activation->effectOut, serial);
        break;
    case eScreenActivationTransitionType::None:
        break;
    }
}

Task<> ScreenController::ActivateAsync(std::shared_ptr<ScreenTransitionActivateData> activation, std::uint64_t serial)
{
    const AssetCatalog* catalog = AssetLoader::catalog();
    // Tested before loading, so a missing link or an uncatalogued key costs only a log entry and
    // the queue moves on.
    if (activation->sceneReference.empty() || catalog == nullptr || !catalog->Contains(activation->sceneReference.key))
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen, kNoValidScene);
        FinishRequest(serial);
        co_return;
    }
    const SceneInstance scene =
        co_await AssetLoader::LoadSceneAsync(activation->sceneReference, eLoadSceneMode::Additive, true);
    ScreenBase* screen = nullptr;
    // Only the first root object is looked at; a screen placed on another root counts as missing.
    if (scene.valid() && scene.scene->rootCount() > 0)
        screen = scene.scene->root(0)->GetComponent<ScreenBase>();
    if (screen == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen, fmt::format("{}: '{}' has no screen on its first root object",
                                                                    kNoValidScene, activation->sceneReference.key));
        // The scene did load, so it is unloaded before the request ends; otherwise it would stay
        // in the world with no screen to close it by.
        if (scene.valid())
            co_await AssetLoader::UnloadSceneAsync(scene);
        FinishRequest(serial);
        co_return;
    }
    // The screen must know its scene before it runs: SetActiveScene and the unload after
    // deactivation both read it from the screen. SetUp comes before Activate so the activation can
    // use the data.
    screen->SetAssociatedSceneInstance(scene);
    screen->SetUp(activation->initialiseData);
    if (ScreenBaseUI* ui = screen->ui())
        ui->SetSortingOrder(static_cast<int>(screens().size()));
    _screens.push_back(screen);
    // Raised with the screen already in the hierarchy, so listeners find it as currentScreen(),
    // though its activation has not begun.
    _screenActivateStartedEvent.Raise(*screen);
    // Subscribing and stamping the serial come before Activate, so that its report has a listener
    // and is matched to this request.
    Subscribe(*screen);
    _watched[screen].serial = serial;
    screen->Activate(activation->effectIn);
}

void ScreenController::DeactivateScreen(ScreenBase& screen, ScreenEffectPtr effectOut, std::uint64_t serial)
{
    // Leaves the hierarchy when the transition starts, not when it ends, so currentScreen() names
    // the screen below during the effect. The _watched entry stays, as the finished report still
    // needs it.
    std::erase(_screens, &screen);
    _watched[&screen].serial = serial;
    screen.Deactivate(std::move(effectOut));
}

void ScreenController::CacheScreen(ScreenBase& screen, ScreenEffectPtr effectOut, std::uint64_t serial)
{
    // A cached screen keeps its place in _screens and its loaded scene, which is what lets a later
    // uncache find it.
    _watched[&screen].serial = serial;
    screen.Cache(std::move(effectOut));
}

void ScreenController::UncacheScreen(ScreenBase& screen, ScreenEffectPtr effectIn, std::uint64_t serial)
{
    // The screen's scene is made the active one before its return begins.
    SetActiveScene(screen);
    _watched[&screen].serial = serial;
    screen.Uncache(std::move(effectIn));
}

void ScreenController::SetActiveScene(ScreenBase& screen)
{
    if (Scene* scene = screen.associatedSceneInstance().scene; scene != nullptr && scene->isLoaded())
        world().SetActiveScene(scene);
}

void ScreenController::Subscribe(ScreenBase& screen)
{
    Watch& watch = _watched[&screen];
    // Drops any earlier connections first, so a screen subscribed twice would not report twice.
    watch.connections.clear();
    watch.connections.push_back(
        screen.activateTransitionFinishedEvent().Subscribe([this](ScreenBase& s) { Finish(s); }));
    watch.connections.push_back(screen.cacheTransitionFinishedEvent().Subscribe([this](ScreenBase& s) { Finish(s); }));
    watch.connections.push_back(
        screen.uncahceTransitionFinishedEvent().Subscribe([this](ScreenBase& s) { Finish(s); }));
    watch.connections.push_back(screen.deactivateTransitionFinishedEvent().Subscribe(
        [this](ScreenBase& s)
        {
            // The serial is copied now because the task's Unsubscribe erases the entry holding it.
            // The request is not finished here, unlike the other three reports: the scene has yet
            // to be unloaded.
            const std::uint64_t serial = _watched[&s].serial;
            Launch(DeactivateFinishedAsync(&s, serial), "ScreenController.DeactivateFinished");
        }));
}

void ScreenController::Unsubscribe(ScreenBase& screen)
{
    // Erasing the entry ends the connections and forgets the serial together.
    _watched.erase(&screen);
}

void ScreenController::Finish(ScreenBase& screen)
{
    FinishRequest(_watched[&screen].serial);
}

void ScreenController::FinishRequest(std::uint64_t serial)
{
    // Both tests matter: the slot may already be empty, and a serial older than the current one
    // belongs to a request that has ended.
    if (_currentScreenTransition && serial == _currentSerial)
        _currentScreenTransition.reset();
    // Called even for an outdated report; it returns at once if another request holds the slot.
    ProgressQueue();
}

Task<> ScreenController::DeactivateFinishedAsync(Ref<ScreenBase> screenRef, std::uint64_t serial)
{
    // The screen may have been destroyed between its report and this task's first step. There is
    // then nothing left to unload through it, but the request must still end.
    ScreenBase* screen = screenRef.Get();
    if (screen == nullptr)
    {
        FinishRequest(serial);
        co_return;
    }
    Unsubscribe(*screen);
    // The active scene moves to the remaining top screen before the unload, so the scene being
    // removed is not the active one. With no screen left it is not changed.
    if (ScreenBase* top = currentScreen())
        SetActiveScene(*top);
    co_await AssetLoader::UnloadSceneAsync(screen->associatedSceneInstance());
    // The unload can take the screen with it, so listeners hear of the end only if the Ref still
    // resolves.
    if (ScreenBase* still = screenRef.Get())
        _screenDeactivateFinishedEvent.Raise(*still);
    // Last on purpose: the next request, often an uncache or the requeued activation, starts with
    // the old scene already gone.
    FinishRequest(serial);
}

} // namespace sf
