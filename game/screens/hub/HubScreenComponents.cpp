/*
 * Makes the component kinds of the hub and the screens reached from it known to a type registry,
 * under names equal to their class names. Besides the hub itself these are the reputation, star
 * slot and chest reward screens with their parts. The shared screen pieces go in first if they are
 * not there yet. A new component of these screens needs its own line here before the registry can
 * find it by name.
 */
#include "game/screens/hub/HubScreenComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/hub/ScreenChestRewards.h"
#include "game/screens/hub/ScreenChestRewardsEntry.h"
#include "game/screens/hub/ScreenChestRewardsStates.h"
#include "game/screens/hub/ScreenHub.h"
#include "game/screens/hub/ScreenHubUIInviteButton.h"
#include "game/screens/hub/ScreenHubUIShopButton.h"
#include "game/screens/hub/ScreenHubUIStarChestRewards.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlot.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateLocked.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateOpen.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateUnacquired.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateUnlocking.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotUnlockTab.h"
#include "game/screens/hub/ScreenReputation.h"
#include "game/screens/hub/ScreenReputationSegment.h"
#include "game/screens/hub/ScreenReputationSegmentReward.h"
#include "game/screens/hub/ScreenStarSlot.h"
#include "game/screens/hub/ScreenStarSlotRewardPanel.h"
#include "game/screens/hub/ScreenStarSlotStates.h"
#include "game/screens/shared/ScreenSharedComponents.h"

namespace sf
{

// Only the shared pieces are guarded against being registered twice. The hub kinds are registered
// on every call, so call this once for each registry.
void RegisterHubScreenComponents(TypeRegistry& registry)
{
    // The top bar stands for the whole shared set: if its name is found, the rest is taken to be
    // registered too. This lets several screen groups share one registry, whichever is set up
    // first.
    if (registry.Find("ScreenSharedUITopBar") == nullptr)
        RegisterScreenSharedComponents(registry);
    registry.Register<ScreenHub>("ScreenHub");
    registry.Register<ScreenHubUIStarChestRewards>("ScreenHubUIStarChestRewards");
    registry.Register<ScreenHubUIStarChestRewardsSlot>("ScreenHubUIStarChestRewardsSlot");
    // The chest slot's button has one kind for each state: unacquired, locked, unlocking and open.
    // A state added to the slot needs a kind of its own registered beside these.
    registry.Register<ScreenHubUIStarChestRewardsSlotButtonStateUnacquired>(
        "ScreenHubUIStarChestRewardsSlotButtonStateUnacquired");
    registry.Register<ScreenHubUIStarChestRewardsSlotButtonStateLocked>(
        "ScreenHubUIStarChestRewardsSlotButtonStateLocked");
    registry.Register<ScreenHubUIStarChestRewardsSlotButtonStateUnlocking>(
        "ScreenHubUIStarChestRewardsSlotButtonStateUnlocking");
    registry.Register<ScreenHubUIStarChestRewardsSlotButtonStateOpen>("ScreenHubUIStarChestRewardsSlotButtonStateOpen");
    registry.Register<ScreenHubUIStarChestRewardsSlotUnlockTab>("ScreenHubUIStarChestRewardsSlotUnlockTab");
    registry.Register<ScreenHubUIInviteButton>("ScreenHubUIInviteButton");
    registry.Register<ScreenHubUIShopButton>("ScreenHubUIShopButton");
    registry.Register<ScreenReputation>("ScreenReputation");
    registry.Register<ScreenReputationSegment>("ScreenReputationSegment");
    // The general reward is registered next to its chest, currency and unit component kinds, since
    // each name is looked up on its own and registering one does not bring in the others.
    registry.Register<ScreenReputationSegmentReward>("ScreenReputationSegmentReward");
    registry.Register<ScreenReputationSegmentRewardChest>("ScreenReputationSegmentRewardChest");
    registry.Register<ScreenReputationSegmentRewardCurrency>("ScreenReputationSegmentRewardCurrency");
    registry.Register<ScreenReputationSegmentRewardUnitComponent>("ScreenReputationSegmentRewardUnitComponent");
    registry.Register<ScreenStarSlot>("ScreenStarSlot");
    // The same four state words as on the hub's slot buttons, but these are separate classes for
    // the star slot screen; the longer prefix keeps the two sets apart in the registry.
    registry.Register<ScreenStarSlotStateUnacquired>("ScreenStarSlotStateUnacquired");
    registry.Register<ScreenStarSlotStateLocked>("ScreenStarSlotStateLocked");
    registry.Register<ScreenStarSlotStateUnlocking>("ScreenStarSlotStateUnlocking");
    registry.Register<ScreenStarSlotStateOpen>("ScreenStarSlotStateOpen");
    registry.Register<ScreenStarSlotRewardPanel>("ScreenStarSlotRewardPanel");
    registry.Register<ScreenStarSlotReward>("ScreenStarSlotReward");
    registry.Register<ScreenStarSlotRewardCurrency>("ScreenStarSlotRewardCurrency");
    registry.Register<ScreenStarSlotRewardUnitComponent>("ScreenStarSlotRewardUnitComponent");
    registry.Register<ScreenChestRewards>("ScreenChestRewards");
    // The three stages of the chest reward screen: the chest opening, the rewards one by one, then
    // all of them together.
    registry.Register<ScreenChestRewardsStateChestOpening>("ScreenChestRewardsStateChestOpening");
    registry.Register<ScreenChestRewardsStateIndividualRewards>("ScreenChestRewardsStateIndividualRewards");
    registry.Register<ScreenChestRewardsStateAllRewards>("ScreenChestRewardsStateAllRewards");
    registry.Register<ScreenChestRewardsEntry>("ScreenChestRewardsEntry");
    registry.Register<ScreenChestRewardsEntryCurrency>("ScreenChestRewardsEntryCurrency");
    registry.Register<ScreenChestRewardsEntryUnitComponent>("ScreenChestRewardsEntryUnitComponent");
}

} // namespace sf
