#pragma once
// Owns the screens: the hierarchy of loaded screens (bottom first, the current screen last) and a queue
// of transition requests it performs strictly one at a time. Screens are opened with QueueActivation
// and closed with QueueDeactivation; nothing else loads screen scenes. A child of the App, reached as
// App::screen(); it also owns the fade overlay (its ScreenControllerUI).

#include "engine/core/Component.h"
#include "engine/core/DebugEx.h"
#include "engine/core/Event.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/screens/framework/ScreenDefs.h"
#include "game/screens/framework/ScreenTransitionData.h"
#include "game/screens/framework/ScreenTransitionEffectTrigger.h"
#include "game/screens/framework/ScreenTypes.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf
{

class ScreenControllerUI;
class TypeRegistry;

class ScreenController : public Component
{
public:
    static constexpr const char* kDefaultUiTemplate = "Screens/ScreenControllerUI";
    static void RegisterType(TypeBuilder<ScreenController>& type);

    // A world's controller is its ScreenController service from its Awake until it goes (App::screen()
    // in the game).

    // `sceneOverrideReference` replaces the linked scene when given; the link is read now.
    void
    QueueActivation(eScreenType screenType, const AssetKey& sceneOverrideReference = {},
                    std::shared_ptr<IScreenInitialiseData> initialiseData = nullptr,
                    ScreenEffectPtr effectOut = nullptr, ScreenEffectPtr effectIn = nullptr,
                    eScreenActivationTransitionType activationTransitionType = eScreenActivationTransitionType::None);
    // Disables the screen's input at once; the screen below is brought back when `screen` is the top.
    void QueueDeactivation(ScreenBase& screen, ScreenEffectPtr effectOut = nullptr, ScreenEffectPtr effectIn = nullptr);

    bool IsScreenInHierarchy(eScreenType type) const;
    // Any pending request of any kind, or the one being performed, for that type.
    bool IsScreenInQueueToActivate(eScreenType type) const;
    bool IsScreenInHierarchyOrQueue(eScreenType type) const
    {
        return IsScreenInHierarchy(type) || IsScreenInQueueToActivate(type);
    }
    // The lowest screen of that type, as T; a screen of that type that is not a T is an error (logged).
    template <typename T> T* GetScreenFromHierarchy(eScreenType type) const;
    template <typename T> bool IsCurrentScreen() const
    {
        return !_screens.empty() && _screens.back() && typeid(*_screens.back().Get()) == typeid(T);
    }

    // Found among the controller's children (made from the template when none is authored).
    ScreenControllerUI* ui();
    eScreenType startingScreenType() const { return _startingScreenType; }
    // Before the first frame only: what opens when the app starts (None: a caller opens its own screen).
    void SetStartingScreenType(eScreenType type) { _startingScreenType = type; }
    std::vector<ScreenBase*> screens() const;
    ScreenBase* currentScreen() const { return _screens.empty() ? nullptr : _screens.back().Get(); }
    bool isBusy() const { return _currentScreenTransition != nullptr; }
    std::size_t queuedCount() const { return _screenTransitionQueue.size(); }

    EventSink<ScreenBase&> screenActivateStartedEvent() { return _screenActivateStartedEvent.sink(); }
    EventSink<ScreenBase&> screenDeactivateFinishedEvent() { return _screenDeactivateFinishedEvent.sink(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ProgressQueue();
    void PreStep(std::shared_ptr<ScreenTransitionActivateData> activation);
    Task<> ActivateAsync(std::shared_ptr<ScreenTransitionActivateData> activation, std::uint64_t serial);
    void DeactivateScreen(ScreenBase& screen, ScreenEffectPtr effectOut, std::uint64_t serial);
    void CacheScreen(ScreenBase& screen, ScreenEffectPtr effectOut, std::uint64_t serial);
    void UncacheScreen(ScreenBase& screen, ScreenEffectPtr effectIn, std::uint64_t serial);
    void Subscribe(ScreenBase& screen);
    void Unsubscribe(ScreenBase& screen);
    // A finished report clears the current request only when it belongs to it: of a DeactivateAll's many
    // reports only the first moves the queue on; the later ones find their request already gone.
    void Finish(ScreenBase& screen);
    void FinishRequest(std::uint64_t serial);
    Task<> DeactivateFinishedAsync(Ref<ScreenBase> screen, std::uint64_t serial);
    void SetActiveScene(ScreenBase& screen);
    // Started from inside a task, it first runs in the next frame (the world holds it).
    void Launch(Task<> task, const char* debugName);

    eScreenType _startingScreenType = eScreenType::None;
    AssetKey _uiTemplate{kDefaultUiTemplate};
    ScreenControllerUI* _ui = nullptr;
    std::deque<std::shared_ptr<ScreenTransitionData>> _screenTransitionQueue;
    std::shared_ptr<ScreenTransitionData> _currentScreenTransition;
    std::uint64_t _currentSerial = 0;
    std::vector<Ref<ScreenBase>> _screens;
    struct Watch
    {
        std::vector<ScopedConnection> connections;
        std::uint64_t serial = 0; // the request the screen's next report belongs to
    };
    std::map<const ScreenBase*, Watch> _watched;
    Event<ScreenBase&> _screenActivateStartedEvent;
    Event<ScreenBase&> _screenDeactivateFinishedEvent;
};

template <typename T> T* ScreenController::GetScreenFromHierarchy(eScreenType type) const
{
    for (const Ref<ScreenBase>& ref : _screens)
    {
        ScreenBase* screen = ref.Get();
        if (screen == nullptr || screen->screenType() != type)
            continue;
        if (auto* typed = dynamic_cast<T*>(screen))
            return typed;
        DebugEx::LogError("Screen", std::string("The screen of type ") + std::string(ToText(type)) +
                                        " is not the class asked for");
        return nullptr;
    }
    return nullptr;
}

// Every component and info kind of the screen framework, its popup, policy and settings screens.
void RegisterScreenFrameworkComponents(TypeRegistry& registry);

} // namespace sf
