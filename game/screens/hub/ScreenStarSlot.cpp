/*
 * Shows the chest in one star slot and switches between four state views: collecting stars,
 * locked, unlocking and ready to open. Load fills the title, icon and reward panel, then
 * RefreshState picks the view from the slot's state in the cached server data; it runs again when
 * the countdown expires or an unlock succeeds. Presses arrive as events from the state views,
 * connected in OnEnable. Unlocking goes through the server controller and then refreshes the hub's
 * chests as well, while opening is handed to the chest-opening queue.
 */
#include "game/screens/hub/ScreenStarSlot.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/hub/ScreenChestRewardInitialiseData.h"
#include "game/screens/hub/ScreenHub.h"
#include "game/screens/hub/ScreenHubUIStarChestRewards.h"
#include "game/screens/hub/ScreenStarSlotRewardPanel.h"
#include "game/screens/hub/ScreenStarSlotStates.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <fmt/format.h>

namespace sf
{

void ScreenStarSlot::RegisterType(TypeBuilder<ScreenStarSlot>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_onboardingCollection", &ScreenStarSlot::_onboardingCollection, "the screen's onboarding steps")
        .Field("_title", &ScreenStarSlot::_title, "the chest's name")
        .Field("_chestIcon", &ScreenStarSlot::_chestIcon, "the closed chest, large")
        .Field("_rewardPanel", &ScreenStarSlot::_rewardPanel, "what the chest can give")
        .Field("_stateUnacquired", &ScreenStarSlot::_stateUnacquired, "shown while the chest collects stars")
        .Field("_stateLocked", &ScreenStarSlot::_stateLocked, "shown while the full chest waits to be unlocked")
        .Field("_stateUnlocking", &ScreenStarSlot::_stateUnlocking, "shown while the unlock timer runs")
        .Field("_stateOpen", &ScreenStarSlot::_stateOpen, "shown once the timer has run out")
        .Method("BackButtonPressedHandler", &ScreenStarSlot::BackButtonPressedHandler);
}

// Data of another type, or none, leaves _initialiseData null. The error is logged and
// starSlotIndex answers -1 from then on.
void ScreenStarSlot::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    _initialiseData = std::dynamic_pointer_cast<ScreenStarSlotInitialiseData>(initialiseData);
    if (_initialiseData == nullptr)
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The star slot was opened without its slot index");
}

std::int32_t ScreenStarSlot::starSlotIndex() const
{
    return _initialiseData ? _initialiseData->starSlotIndex() : -1;
}

// The pointer leads into the server controller's own data, so it is fetched for each use and not
// stored. It is null when the service is absent, and callers check for that.
const ServerCachedData* ScreenStarSlot::CachedData() const
{
    const ServerController* server = world().service<ServerController>();
    return server ? &server->cachedData() : nullptr;
}

void ScreenStarSlot::ProgressOnboarding()
{
    if (OnboardingBlockerCollection* collection = _onboardingCollection.Get())
        collection->TryProgressToNextBlocker();
}

void ScreenStarSlot::ActivatePre()
{
    if (ScreenBaseUI* u = ui())
        u->CreateBackgroundColorOverlay(kColorBlack, ScreenBaseUI::_kBackgroundFadeAlpha);
}

void ScreenStarSlot::ActivatePost()
{
    ProgressOnboarding();
}

void ScreenStarSlot::OnEnable()
{
    ScreenBase::OnEnable();
    // Clearing first keeps one connection per event if the screen is enabled again; with two, a
    // single press would run its handler twice.
    _connections.clear();
    if (ScreenStarSlotStateLocked* locked = _stateLocked.Get())
        _connections.push_back(locked->buttonPressedEvent().Subscribe([this] { UnlockStarSystemSlotChest(); }));
    if (ScreenStarSlotStateUnlocking* unlocking = _stateUnlocking.Get())
        _connections.push_back(unlocking->countdownExpiredEvent().Subscribe([this] { RefreshState(true); }));
    if (ScreenStarSlotStateOpen* open = _stateOpen.Get())
        _connections.push_back(open->buttonPressedEvent().Subscribe([this] { OpenStarSystemSlotChest(); }));
}

void ScreenStarSlot::OnDisable()
{
    // The handlers capture this and act on the screen, so they are disconnected before the base
    // class disables it.
    _connections.clear();
    ScreenBase::OnDisable();
}

Task<> ScreenStarSlot::Load()
{
    const ServerCachedData* cache = CachedData();
    const auto& slots = cache ? cache->userStarSystemData() : nullptr;
    const UserStarSystemSlot* slot = slots ? slots->GetSlot(starSlotIndex()) : nullptr;
    // Each step of the lookup, from cache to slots to slot to chest table, can come up empty, and
    // any gap ends in a null chest.
    const Chest* chest = slot && cache->chestInfo() ? cache->chestInfo()->GetChestInfo(slot->chestId()) : nullptr;
    // Without a chest only the title, icon and rewards are skipped; the state view below is still
    // chosen, since it depends on the slot and not on the chest table.
    if (chest == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          fmt::format("The star slot {} has no chest the chest table knows", starSlotIndex()));
    }
    else
    {
        if (UIText* title = _title.Get())
            title->SetText(TextDefs::GetText(eTextType::Chest, chest->assetId, "Name").value_or(chest->assetId));
        if (UIImage* icon = _chestIcon.Get())
            icon->SetSprite(chest->assetId + "ClosedLargeSprite");
        if (ScreenStarSlotRewardPanel* panel = _rewardPanel.Get())
            panel->LoadRewards(chest->rewards, *cache);
    }
    // Passes false so that loading does not move the onboarding on; ActivatePost does that.
    RefreshState(false);
    co_return;
}

// Answers from the views themselves, not from the cache, so it tells what is on screen even if the
// cached state has changed since the last refresh. None means that no state view is active.
eStarSystemSlotState ScreenStarSlot::shownState() const
{
    auto shown = [](const auto& view) { return view.Get() != nullptr && view.Get()->gameObject().activeSelf(); };
    if (shown(_stateUnacquired))
        return eStarSystemSlotState::Unacquired;
    if (shown(_stateLocked))
        return eStarSystemSlotState::Locked;
    if (shown(_stateUnlocking))
        return eStarSystemSlotState::Unlocking;
    if (shown(_stateOpen))
        return eStarSystemSlotState::Ready;
    return eStarSystemSlotState::None;
}

// Reads the state once and applies it to all four views, so at most one of them is shown. Without
// a slot the state is None, which matches no view and hides them all.
void ScreenStarSlot::RefreshState(bool refreshOnboarding)
{
    const ServerCachedData* cache = CachedData();
    const auto& slots = cache ? cache->userStarSystemData() : nullptr;
    const UserStarSystemSlot* slot = slots ? slots->GetSlot(starSlotIndex()) : nullptr;
    const StarSystemInfo* info = cache ? cache->starSystemInfo().get() : nullptr;
    const SlotChestInfo* slotChest = slot && info ? info->GetSlotChest(slot->chestId()) : nullptr;
    const eStarSystemSlotState state = slot ? slot->state(info) : eStarSystemSlotState::None;

    // Sets the view active or inactive and returns it, null when unset. The callers below test the
    // state again because a hidden view is returned too and must not be set up.
    auto show = [state](const auto& view, eStarSystemSlotState its)
    {
        if (auto* live = view.Get())
            live->gameObject().SetActive(state == its);
        return view.Get();
    };
    // A state of Unacquired can only come from an existing slot, so slot is not null here; the
    // Unlocking branch relies on the same. Without chest info the required stars read 0, as does
    // the unlock time in the Locked branch.
    if (auto* unacquired = show(_stateUnacquired, eStarSystemSlotState::Unacquired);
        unacquired && state == eStarSystemSlotState::Unacquired)
        unacquired->SetUp(slot->stars(), slotChest ? slotChest->requiredStars : 0);
    if (auto* locked = show(_stateLocked, eStarSystemSlotState::Locked);
        locked && state == eStarSystemSlotState::Locked)
        locked->SetUp(slotChest ? slotChest->unlockTimeSeconds : 0);
    if (auto* unlocking = show(_stateUnlocking, eStarSystemSlotState::Unlocking);
        unlocking && state == eStarSystemSlotState::Unlocking)
        unlocking->SetUp(slot->GetUnlockDateTime());
    if (auto* open = show(_stateOpen, eStarSystemSlotState::Ready); open && state == eStarSystemSlotState::Ready)
        open->SetUp();
    // Runs after the views have been switched, so the onboarding moves on with the new state
    // already showing.
    if (refreshOnboarding)
        ProgressOnboarding();
}

// A second press while the call is running is dropped. The flag is set inside UnlockAsync, past
// its early exits, so a refused attempt leaves the button usable.
void ScreenStarSlot::UnlockStarSystemSlotChest()
{
    if (_isUnlocking)
        return;
    StartTask(UnlockAsync(), "StarSlot.Unlock");
}

Task<> ScreenStarSlot::UnlockAsync()
{
    ServerController* server = world().service<ServerController>();
    if (server == nullptr)
        co_return;
    const auto& slots = server->cachedData().userStarSystemData();
    // Only one chest unlocks at a time: the server controller refuses with its popup, without a call and
    // without touching this screen's input.
    if (slots && slots->IsSlotUnlocking(server->cachedData().starSystemInfo().get()))
    {
        co_await server->TryUnlockStarSystemSlot(starSlotIndex());
        co_return;
    }
    // From here to the end the flag, the input lock and the button's loading state belong
    // together. A new early return in between would have to undo all three, or the screen would
    // stay locked.
    _isUnlocking = true;
    DisableInput();
    ButtonGenericImageAndText* button = _stateLocked.Get() ? _stateLocked.Get()->button() : nullptr;
    if (button != nullptr)
        button->SetLoadingActive(true);
    // A failure shows the unlock-failed popup and answers false; the views then still show the cache.
    const bool unlocked = co_await server->TryUnlockStarSystemSlot(starSlotIndex());
    if (unlocked)
    {
        // The cache holds the outcome by now, so the view changes from it. The hub shows the same
        // slots and is refreshed too, but only when it is in the screen hierarchy.
        RefreshState(true);
        ScreenController* controller = world().service<ScreenController>();
        if (controller != nullptr && controller->IsScreenInHierarchy(eScreenType::Hub))
            if (ScreenHub* hub = controller->GetScreenFromHierarchy<ScreenHub>(eScreenType::Hub))
                if (ScreenHubUIStarChestRewards* chests = hub->starChestRewards())
                    if (const auto& refreshed = server->cachedData().userStarSystemData())
                        chests->RefreshAllSlots(refreshed->slots);
    }
    // The view is looked up again after the wait, and the loading state is cleared on success as
    // well as on failure: a hidden locked view would otherwise still be loading when shown next.
    if (ScreenStarSlotStateLocked* locked = _stateLocked.Get(); locked && locked->button())
        locked->button()->SetLoadingActive(false);
    EnableInput();
    _isUnlocking = false;
}

// Nothing is opened on this screen: the slot index is handed to the queue, and the press does
// nothing if either service is absent.
void ScreenStarSlot::OpenStarSystemSlotChest()
{
    ScreenController* controller = world().service<ScreenController>();
    ServerController* server = world().service<ServerController>();
    if (controller != nullptr && server != nullptr)
        QueueStarSystemChestOpening(*controller, *server, starSlotIndex());
}

void ScreenStarSlot::BackButtonPressedHandler()
{
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueDeactivation(*this, PlainEffect(), nullptr);
}

} // namespace sf
