/*
 * Turns one slot's data into what is shown, and passes the slot's child events on to its owner.
 * SetSlotFilled looks the chest up in the server cache, stores its rules, state and star count,
 * then lets ShowState pick the matching look; SetSlotEmpty resets the same fields. The star count
 * kept here is the displayed one, so IconSpewTargetHitHandler can raise it as stars land without
 * touching the cache. Child events are subscribed in OnEnable and dropped in OnDisable, so a
 * disabled slot forwards none.
 */
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlot.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UIImage.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateLocked.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateOpen.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateUnacquired.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateUnlocking.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericEmpty.h"
#include "game/ui/IconSpewUI.h"

#include <fmt/format.h>

namespace sf
{
namespace
{
// Switches the whole game object that holds the component. A reference that resolves to null is
// skipped, so a slot can lack some of its parts.
template <typename T> void SetShown(const Ref<T>& view, bool shown)
{
    if (T* v = view.Get())
        v->gameObject().SetActive(shown);
}
void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* o = object.Get())
        o->SetActive(shown);
}
} // namespace

void ScreenHubUIStarChestRewardsSlot::RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlot>& type)
{
    using Slot = ScreenHubUIStarChestRewardsSlot;
    type.Field("background", &Slot::_background, "shown while the slot has no chest")
        .Field("chestButton", &Slot::_chestButton, "the chest, pressed to see or open it")
        .Field("chestIcon", &Slot::_chestIcon, "the chest's picture")
        .Field("buttonGlowBackground", &Slot::_buttonGlowBackground, "a glow behind the chest; hidden at first")
        .Field("buttonGlowOutline", &Slot::_buttonGlowOutline, "a glow around the chest; hidden at first")
        .Field("stateUnacquired", &Slot::_stateUnacquired, "the look while collecting stars")
        .Field("stateLocked", &Slot::_stateLocked, "the look of a full chest not yet unlocking")
        .Field("stateUnlocking", &Slot::_stateUnlocking, "the look while unlocking")
        .Field("stateOpen", &Slot::_stateOpen, "the look of a chest ready to open")
        .Field("iconSpew", &Slot::_iconSpew, "flies the stars in");
}

IconSpewUI* ScreenHubUIStarChestRewardsSlot::iconSpew() const
{
    return _iconSpew.Get();
}
UIImage* ScreenHubUIStarChestRewardsSlot::chestIcon() const
{
    return _chestIcon.Get();
}
ScreenHubUIStarChestRewardsSlotButtonStateLocked* ScreenHubUIStarChestRewardsSlot::stateLocked() const
{
    return _stateLocked.Get();
}

void ScreenHubUIStarChestRewardsSlot::Awake()
{
    SetShown(_buttonGlowBackground, false);
    SetShown(_buttonGlowOutline, false);
}

void ScreenHubUIStarChestRewardsSlot::OnEnable()
{
    // Starting from an empty list keeps a repeated enable from forwarding the same press twice.
    _connections.clear();
    // The slot passes itself along, so one handler can serve several slots and still know which
    // was pressed.
    if (ButtonGenericEmpty* button = _chestButton.Get())
        _connections.push_back(button->AddListener([this] { _chestButtonPressedEvent.Raise(*this); }));
    if (ScreenHubUIStarChestRewardsSlotButtonStateUnlocking* unlocking = _stateUnlocking.Get())
        _connections.push_back(
            unlocking->countdownExpiredEvent().Subscribe([this] { _unlockingCountdownExpiredEvent.Raise(*this); }));
    if (IconSpewUI* spew = _iconSpew.Get())
        _connections.push_back(spew->targetHitEvent().Subscribe([this] { IconSpewTargetHitHandler(); }));
}

void ScreenHubUIStarChestRewardsSlot::OnDisable()
{
    _connections.clear();
}

// A missing server, cache or star-system info ends in the same branch as an unknown chest id: an
// error is logged and the slot shows empty. The star count is taken as given, without a range
// check.
void ScreenHubUIStarChestRewardsSlot::SetSlotFilled(eStarSystemSlotState slotState, const std::string& chestId,
                                                    std::int32_t starCount, UtcClock::TimePoint unlockDateTime)
{
    const ServerController* server = world().service<ServerController>();
    const ServerCachedData* cache = server ? &server->cachedData() : nullptr;
    const StarSystemInfo* info = cache ? cache->starSystemInfo().get() : nullptr;
    const SlotChestInfo* slotChest = info ? info->GetSlotChest(chestId) : nullptr;
    if (slotChest == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          fmt::format("The star system has no chest '{}': its slot shows empty", chestId));
        SetSlotEmpty();
        return;
    }
    // Stored before ShowState runs, because ShowState dereferences this optional for the
    // unacquired and locked looks. The copy also gives later star hits their required count
    // without another cache lookup.
    _slotChestInfo = *slotChest;
    _slotState = slotState;
    _starCount = starCount;
    _isFilled = true;
    SetShown(_chestButton, true);
    SetShown(_background, false);

    if (UIImage* icon = _chestIcon.Get())
    {
        // Atlas sprites stay with the UI atlas, so the previous picture needs no release of its own.
        const Chest* chest = cache->chestInfo() ? cache->chestInfo()->GetChestInfo(chestId) : nullptr;
        // The sprite name is the asset id plus the suffix: an id of "Wood" would give
        // "WoodClosedMediumSprite". A chest absent from the chest info gets an empty name, yet the
        // slot still counts as filled.
        icon->SetSprite(chest ? chest->assetId + kChestIconAppend : std::string());
    }
    ShowState(slotState, unlockDateTime);
}

// Sets all four looks on every call, so the previous one goes off as the new one comes on, and
// None turns them all off. The chosen look is filled with data after it has been activated.
void ScreenHubUIStarChestRewardsSlot::ShowState(eStarSystemSlotState slotState, UtcClock::TimePoint unlockDateTime)
{
    SetShown(_stateUnacquired, slotState == eStarSystemSlotState::Unacquired);
    SetShown(_stateLocked, slotState == eStarSystemSlotState::Locked);
    SetShown(_stateUnlocking, slotState == eStarSystemSlotState::Unlocking);
    SetShown(_stateOpen, slotState == eStarSystemSlotState::Ready);
    switch (slotState)
    {
    case eStarSystemSlotState::Unacquired:
        if (auto* view = _stateUnacquired.Get())
            view->SetStarCount(_starCount, _slotChestInfo->requiredStars);
        break;
    case eStarSystemSlotState::Locked:
        // The server is used unchecked here because SetSlotFilled, the one caller, has already
        // returned if there is none. While another slot unlocks, this look still shows its
        // duration but hides the tab.
        if (auto* view = _stateLocked.Get())
        {
            // Whether any cached slot unlocks, not this widget's own state: one timer runs at a time.
            const ServerCachedData& cache = world().service<ServerController>()->cachedData();
            const bool anyUnlocking =
                cache.userStarSystemData() && cache.userStarSystemData()->IsSlotUnlocking(cache.starSystemInfo().get());
            view->SetUp(_slotChestInfo->unlockTimeSeconds, !anyUnlocking);
        }
        break;
    case eStarSystemSlotState::Unlocking:
        if (auto* view = _stateUnlocking.Get())
            view->SetUnlockDateTime(unlockDateTime);
        break;
    // Neither state has data to fill in; switching the looks above was enough.
    case eStarSystemSlotState::Ready:
    case eStarSystemSlotState::None:
        break;
    }
}

// Swaps the chest button for the background and forgets the chest. The four looks keep their last
// setting until the next successful SetSlotFilled sets them again.
void ScreenHubUIStarChestRewardsSlot::SetSlotEmpty()
{
    _isFilled = false;
    _slotChestInfo.reset();
    _slotState = eStarSystemSlotState::None;
    _starCount = 0;
    SetShown(_chestButton, false);
    SetShown(_background, true);
}

// Runs once per star that lands. With 5 stars required and 3 shown, the first hit shows 4; the
// next finds 4 < 4 false, leaves the count at 4 and raises the event. Without a chest, required is
// 0 and a hit raises the event at once.
void ScreenHubUIStarChestRewardsSlot::IconSpewTargetHitHandler()
{
    const std::int32_t required = _slotChestInfo ? _slotChestInfo->requiredStars : 0;
    // The last star is not counted here: the panel then shows the slot as the cache has it (say Locked).
    if (_starCount < required - 1)
    {
        ++_starCount;
        if (auto* view = _stateUnacquired.Get())
            view->SetStarCount(_starCount, required);
        return;
    }
    _iconSpewDisplayMaxEvent.Raise(*this);
}

} // namespace sf
