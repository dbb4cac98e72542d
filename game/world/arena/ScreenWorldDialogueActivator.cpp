/*
 * Queues a dialogue screen over the battle when its phase is switched on, and reports completion
 * through TriggerComplete: when the dialogue calls back or, with no screen to show, without
 * waiting for one. A subscription to the screen controller remembers the most recent dialogue
 * screen to start, and Deactivate uses it to find the screen to close. The subscription has to
 * exist before the screen is queued, or its start could be missed.
 */
#include "game/world/arena/ScreenWorldDialogueActivator.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"
#include "game/cutscenes/ScreenDialogueInitialiseData.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenDefs.h"

#include <fmt/format.h>

#include <memory>

namespace sf
{

void ScreenWorldDialogueActivator::RegisterType(TypeBuilder<ScreenWorldDialogueActivator>& type)
{
    type.Inherits<ScreenWorldProgressionActivator>().Field("_dialogueId", &ScreenWorldDialogueActivator::_dialogueId,
                                                           "the dialogue shown");
}

void ScreenWorldDialogueActivator::Awake()
{
    ListenToScreens();
}

// Called from Awake and again from Activate, because by then Awake may not have run or may have
// found no controller. A live connection makes the later call do nothing, so the handler is not
// subscribed twice.
void ScreenWorldDialogueActivator::ListenToScreens()
{
    if (_screenActivateStartedConnection.connected())
        return;
    ScreenController* screens = world().service<ScreenController>();
    if (screens == nullptr)
        return;
    _screenActivateStartedConnection = screens->screenActivateStartedEvent().Subscribe(
        [this](ScreenBase& screen)
        {
            if (screen.screenType() == eScreenType::Dialogue)
                _dialogueScreen = &screen;
        });
}

// Needs a controller, a linked scene key and a catalog that holds that key. Missing link data
// turns into an empty key and so into false.
bool ScreenWorldDialogueActivator::CanOpenDialogueScreen() const
{
    const ScreenSceneLinkInfo* links = ScreenDefs::sceneLinkInfo();
    const AssetKey scene = links != nullptr ? links->GetSceneReferenceForType(eScreenType::Dialogue) : AssetKey{};
    const AssetCatalog* catalog = AssetLoader::catalog();
    return world().service<ScreenController>() != nullptr && !scene.empty() && catalog != nullptr &&
           catalog->Contains(scene.key);
}

void ScreenWorldDialogueActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (_isActive)
        return;
    ScreenWorldProgressionActivator::Activate(activatorGroup);
    ListenToScreens();
    // Queued anyway, the cache-current step would cache the world screen and nothing would bring it back.
    if (!CanOpenDialogueScreen())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("{}: no Dialogue screen to show \"{}\"; the battle goes on as if it was read",
                                        gameObject().Path(), _dialogueId));
        // A frame later, so the rest of this group is switched on before the phase moves on.
        if (isActiveAndEnabled())
            StartTask(CompleteNextFrame(), "ScreenWorldDialogueActivator.CompleteUnread");
        else
            TriggerComplete();
        return;
    }
    // The callback holds the activator weakly: if the arena is gone by the time it is called, it
    // finds no activator and completes nothing.
    const Ref<ScreenWorldDialogueActivator> self(this);
    auto data = std::make_shared<ScreenDialogueInitialiseData>(_dialogueId,
                                                               [self]
                                                               {
                                                                   if (ScreenWorldDialogueActivator* live = self.Get())
                                                                       live->TriggerComplete();
                                                               });
    world().service<ScreenController>()->QueueActivation(eScreenType::Dialogue, {}, std::move(data), PlainEffect(),
                                                         PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
}

Task<> ScreenWorldDialogueActivator::CompleteNextFrame()
{
    co_await NextFrame();
    TriggerComplete();
}

void ScreenWorldDialogueActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (!_isActive)
        return;
    ScreenWorldProgressionActivator::Deactivate(activatorGroup);
    ScreenBase* screen = _dialogueScreen.Get();
    ScreenController* screens = world().service<ScreenController>();
    // Nothing is queued when no dialogue screen is known, or when the last one is already inactive
    // or on its way out, which avoids a second deactivation of the same screen.
    if (screen == nullptr || screens == nullptr || screen->status() == eScreenStatus::Inactive ||
        screen->transitionStatus() == eScreenTransitionStatus::Deactivating)
        return;
    screens->QueueDeactivation(*screen, PlainEffect(), PlainEffect());
}

} // namespace sf
