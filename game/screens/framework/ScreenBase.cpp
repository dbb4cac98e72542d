/*
 * Runs a screen through activating, deactivating, caching and uncaching, each as a task started by
 * a plain call. Each of the four sets the transition status, prepares the effect, runs its Pre
 * hook, waits for the effect, runs its Post hook, clears the status and raises its finished event.
 * Activation also loads before its effect, and deactivation unloads after it. Caching does
 * neither, so a cached screen can return without loading.
 */
#include "game/screens/framework/ScreenBase.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenBaseUI.h"

#include <fmt/format.h>

#include <vector>

namespace sf
{

void ScreenBase::RegisterType(TypeBuilder<ScreenBase>&) {}

void ScreenBase::Awake()
{
    // May find nothing; the code below checks _ui before each use.
    _ui = gameObject().GetComponentInChildren<ScreenBaseUI>(true);
}

void ScreenBase::LogStart(const char* what) const
{
    DebugEx::Log(DebugLoggerChannels::kScreen, fmt::format("{}: {}", what, ToText(screenType())));
}

// Sent by both Activate and Uncache, so a return from the cache is counted as an activation too.
void ScreenBase::SendScreenActivated() const
{
    _analyticsEvent.Raise("Screen Activated", "Screen Name", std::string(ToText(screenType())));
}

void ScreenBase::EnableInput()
{
    // The flag is kept even for a screen without a UI.
    _isInputEnabled = true;
    if (_ui != nullptr)
        _ui->SetInteractable(true);
}

void ScreenBase::DisableInput()
{
    _isInputEnabled = false;
    if (_ui != nullptr)
        _ui->SetInteractable(false);
}

// The five calls below all start their task through here.
void ScreenBase::Launch(Task<> task, const char* debugName)
{
    StartTask(std::move(task), debugName);
}

void ScreenBase::Activate(ScreenEffectPtr effect)
{
    Launch(ActivateAsync(std::move(effect)), "Screen.Activate");
}
void ScreenBase::Deactivate(ScreenEffectPtr effect)
{
    Launch(DeactivateAsync(std::move(effect)), "Screen.Deactivate");
}
void ScreenBase::Cache(ScreenEffectPtr effect)
{
    Launch(CacheAsync(std::move(effect)), "Screen.Cache");
}
void ScreenBase::Uncache(ScreenEffectPtr effect)
{
    Launch(UncacheAsync(std::move(effect)), "Screen.Uncache");
}

void ScreenBase::PlayTransitionEffect(ScreenEffectPtr effect, eScreenElementTransitionDirection direction)
{
    Launch(PlayTransitionEffectAsync(std::move(effect), direction), "Screen.PlayTransitionEffect");
}

// The effect is taken by value so that the coroutine holds its own pointer across the waits; a
// reference could dangle by the time it resumes.
Task<> ScreenBase::ActivateAsync(ScreenEffectPtr effect)
{
    _transitionStatus = eScreenTransitionStatus::Activating;
    LogStart("Activate");
    SendScreenActivated();
    // Prepared before the first wait, so the screen is already in the effect's starting state
    // while it loads.
    if (effect)
        effect->PrepTransitionEffect(*this, eScreenElementTransitionDirection::In);
    if (UISystem* ui = UISystem::Find(world()))
        ui->ForceUpdateCanvases();
    ActivatePre();
    co_await Load();
    co_await LoadPost();
    // Input waits for both loads but not for the effect, so the screen can be used while it is
    // still coming in. The status turns Active only after the effect.
    EnableInput();
    co_await PlayTransitionEffectAsync(effect, eScreenElementTransitionDirection::In);
    _status = eScreenStatus::Active;
    ActivatePost();
    // Cleared before the event, so listeners find the transition over.
    _transitionStatus = eScreenTransitionStatus::None;
    _activateTransitionFinishedEvent.Raise(*this);
}

Task<> ScreenBase::DeactivateAsync(ScreenEffectPtr effect)
{
    _transitionStatus = eScreenTransitionStatus::Deactivating;
    LogStart("Deactivate");
    if (effect)
        effect->PrepTransitionEffect(*this, eScreenElementTransitionDirection::Out);
    DeactivatePre();
    // Status and input change before the first wait, so the screen takes no presses while it goes
    // out.
    _status = eScreenStatus::Inactive;
    DisableInput();
    co_await PlayTransitionEffectAsync(effect, eScreenElementTransitionDirection::Out);
    // Unloading follows the effect, which still needs the screen's content to show.
    co_await Unload();
    DeactivatePost();
    _transitionStatus = eScreenTransitionStatus::None;
    _deactivateTransitionFinishedEvent.Raise(*this);
}

Task<> ScreenBase::CacheAsync(ScreenEffectPtr effect)
{
    _transitionStatus = eScreenTransitionStatus::Caching;
    LogStart("Cache");
    if (effect)
        effect->PrepTransitionEffect(*this, eScreenElementTransitionDirection::Out);
    CachePre();
    // Unlike deactivation, this leaves the input flag as it was, and uncaching does not set it
    // either.
    _status = eScreenStatus::Cached;
    co_await PlayTransitionEffectAsync(effect, eScreenElementTransitionDirection::Out);
    CachePost();
    _transitionStatus = eScreenTransitionStatus::None;
    _cacheTransitionFinishedEvent.Raise(*this);
}

Task<> ScreenBase::UncacheAsync(ScreenEffectPtr effect)
{
    _transitionStatus = eScreenTransitionStatus::Uncaching;
    LogStart("Uncache");
    SendScreenActivated();
    if (effect)
        effect->PrepTransitionEffect(*this, eScreenElementTransitionDirection::In);
    UncachePre();
    // Active before the effect plays, whereas activation sets it afterwards.
    _status = eScreenStatus::Active;
    co_await PlayTransitionEffectAsync(effect, eScreenElementTransitionDirection::In);
    UncachePost();
    _transitionStatus = eScreenTransitionStatus::None;
    _uncahceTransitionFinishedEvent.Raise(*this);
}

Task<> ScreenBase::PlayTransitionEffectAsync(ScreenEffectPtr effect, eScreenElementTransitionDirection direction)
{
    std::vector<Task<>> waits;
    if (direction == eScreenElementTransitionDirection::Out && _ui != nullptr && _ui->isBackgroundColorOverlay())
        waits.push_back(_ui->RemoveBackgroundColorOverlay());
    // Even without an effect or overlay this takes a frame, so the caller's later steps do not run
    // in the frame that began the transition.
    co_await NextFrame();
    if (effect)
        waits.push_back(effect->PlayTransitionEffect(*this, direction));
    // When going out, the effect and the removal of the background overlay must both be finished
    // before the caller goes on.
    co_await WaitAll(std::move(waits));
}

} // namespace sf
