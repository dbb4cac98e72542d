#pragma once
// The base of every screen: a component on the first root object of the screen's scene. The controller
// drives it through four transitions (activate, deactivate, cache, uncache); each runs its steps in a
// fixed order around hooks the concrete screen overrides, plays the effect, keeps the statuses, and
// reports its end through an event. Screens ask the controller for transitions; they never start one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "game/content/AssetLoader.h"
#include "game/screens/framework/ScreenTransitionEffectTrigger.h"
#include "game/screens/framework/ScreenTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

class ScreenBaseUI;

class ScreenBase : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenBase>& type);

    virtual eScreenType screenType() const = 0;

    // Only the screen controller calls these; each returns at once and reports its end by event.
    void Activate(ScreenEffectPtr effect);
    void Deactivate(ScreenEffectPtr effect);
    void Cache(ScreenEffectPtr effect);
    void Uncache(ScreenEffectPtr effect);
    // Plays an effect outside a transition (a battle's out effect when it ends).
    void PlayTransitionEffect(ScreenEffectPtr effect, eScreenElementTransitionDirection direction);

    virtual void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) { (void)initialiseData; }
    virtual void EnableInput();
    virtual void DisableInput();

    void SetAssociatedSceneInstance(SceneInstance scene) { _associatedSceneInstance = scene; }
    const SceneInstance& associatedSceneInstance() const { return _associatedSceneInstance; }
    ScreenBaseUI* ui() const { return _ui; }
    eScreenStatus status() const { return _status; }
    eScreenTransitionStatus transitionStatus() const { return _transitionStatus; }
    bool isInputEnabled() const { return _isInputEnabled; }

    EventSink<ScreenBase&> activateTransitionFinishedEvent() { return _activateTransitionFinishedEvent.sink(); }
    EventSink<ScreenBase&> deactivateTransitionFinishedEvent() { return _deactivateTransitionFinishedEvent.sink(); }
    EventSink<ScreenBase&> cacheTransitionFinishedEvent() { return _cacheTransitionFinishedEvent.sink(); }
    EventSink<ScreenBase&> uncahceTransitionFinishedEvent() { return _uncahceTransitionFinishedEvent.sink(); }

    // "Screen Activated" with its "Screen Name", for the analytics controller to send; raised on every
    // activation and uncache.
    static EventSink<const std::string&, const std::string&, const std::string&> analyticsEvent()
    {
        return _analyticsEvent.sink();
    }

protected:
    // Finds the UI half; screens that extend it call the base first.
    void Awake() override;

    virtual void ActivatePre() {}
    virtual void ActivatePost() {}
    virtual void DeactivatePre() {}
    virtual void DeactivatePost() {}
    virtual void CachePre() {}
    virtual void CachePost() {}
    virtual void UncachePre() {}
    virtual void UncachePost() {}
    virtual Task<> Load() { co_return; }
    virtual Task<> LoadPost() { co_return; }
    virtual Task<> Unload() { co_return; }

private:
    Task<> ActivateAsync(ScreenEffectPtr effect);
    Task<> DeactivateAsync(ScreenEffectPtr effect);
    Task<> CacheAsync(ScreenEffectPtr effect);
    Task<> UncacheAsync(ScreenEffectPtr effect);
    Task<> PlayTransitionEffectAsync(ScreenEffectPtr effect, eScreenElementTransitionDirection direction);
    void LogStart(const char* what) const;
    // Started from inside a task, it first runs in the next frame (the world holds it).
    void Launch(Task<> task, const char* debugName);
    void SendScreenActivated() const;

    Event<ScreenBase&> _activateTransitionFinishedEvent;
    Event<ScreenBase&> _deactivateTransitionFinishedEvent;
    Event<ScreenBase&> _cacheTransitionFinishedEvent;
    Event<ScreenBase&> _uncahceTransitionFinishedEvent;
    static inline Event<const std::string&, const std::string&, const std::string&> _analyticsEvent;

    ScreenBaseUI* _ui = nullptr;
    SceneInstance _associatedSceneInstance;
    eScreenStatus _status = eScreenStatus::None;
    eScreenTransitionStatus _transitionStatus = eScreenTransitionStatus::None;
    bool _isInputEnabled = false;
};

} // namespace sf
