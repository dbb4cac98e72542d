/*
 * Shows the user's star slots in the hub's slot widgets and, after a battle, flies the newly won
 * stars into them. The spew data waits in the world until SetUp takes it: with it the slots first
 * show the stars from before, and a task then sends the difference to the cache; without it they
 * show the cache at once. While enabled, the widget passes chest presses on with their slot index
 * and refreshes a slot from the cache when its countdown expires or its spew reaches the maximum.
 */
#include "game/screens/hub/ScreenHubUIStarChestRewards.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlot.h"
#include "game/server/ServerController.h"
#include "game/ui/IconSpewUI.h"

#include <algorithm>

namespace sf
{
namespace
{
// Kept by the world rather than by a widget, so the data can be left before the hub that will play
// it is there.
struct SpewDataOfWorld
{
    std::optional<ScreenHubUIStarChestRewardsIconSpewData> data;
};

std::int32_t StarsAt(const std::vector<UserStarSystemSlot>& slots, std::size_t index)
{
    // A slot beyond the end of a record counts as holding no stars, so records of different
    // lengths can be compared.
    return index < slots.size() ? slots[index].stars() : 0;
}
} // namespace

void ScreenHubUIStarChestRewards::RegisterType(TypeBuilder<ScreenHubUIStarChestRewards>& type)
{
    type.Field("slots", &ScreenHubUIStarChestRewards::_slots, "the slot widgets in slot order");
}

void ScreenHubUIStarChestRewards::SetIconSpewData(std::optional<ScreenHubUIStarChestRewardsIconSpewData> spewData)
{
    World::boundLocal<SpewDataOfWorld>().data = std::move(spewData);
}

const std::optional<ScreenHubUIStarChestRewardsIconSpewData>& ScreenHubUIStarChestRewards::spewData()
{
    return World::boundLocal<SpewDataOfWorld>().data;
}

std::vector<ScreenHubUIStarChestRewardsSlot*> ScreenHubUIStarChestRewards::slots() const
{
    std::vector<ScreenHubUIStarChestRewardsSlot*> result;
    // Missing widgets stay in as null to keep positions equal to slot indices; callers have to
    // test for them.
    for (const auto& slot : _slots)
        result.push_back(slot.Get());
    return result;
}

void ScreenHubUIStarChestRewards::OnEnable()
{
    // Clearing first keeps a second enable from subscribing twice, which would raise each press
    // twice.
    _connections.clear();
    for (ScreenHubUIStarChestRewardsSlot* slot : slots())
    {
        if (slot == nullptr)
            continue;
        _connections.push_back(slot->chestButtonPressedEvent().Subscribe(
            [this](ScreenHubUIStarChestRewardsSlot& pressed)
            { _slotPressedEvent.Raise(IndexOf(pressed), pressed.slotState()); }));
        _connections.push_back(slot->unlockingCountdownExpiredEvent().Subscribe(
            [this](ScreenHubUIStarChestRewardsSlot& expired) { RefreshSlotFromCache(expired); }));
        _connections.push_back(slot->iconSpewDisplayMaxEvent().Subscribe([this](ScreenHubUIStarChestRewardsSlot& full)
                                                                         { RefreshSlotFromCache(full); }));
    }
}

void ScreenHubUIStarChestRewards::OnDisable()
{
    _connections.clear();
}

void ScreenHubUIStarChestRewards::SetUp()
{
    // Taken, not just read: a hub left before the last star would otherwise fly them all again next time.
    std::optional<ScreenHubUIStarChestRewardsIconSpewData> spew = std::move(World::boundLocal<SpewDataOfWorld>().data);
    // Moving out of an optional leaves it engaged with a moved-from value, so it has to be emptied
    // explicitly.
    SetIconSpewData(std::nullopt);
    // An animation still running from an earlier set-up would go on sending its stars into the
    // slots refreshed below.
    _spewCancellationSource.Stop();
    if (!spew)
    {
        RefreshAllSlots(CachedSlots());
        return;
    }
    // Has to come before the move below, which hands the starting slots to the task.
    RefreshAllSlots(spew->startingSlotData());
    _spewCancellationSource =
        StartTask(PlayStarAnimation(std::move(*spew)), "ScreenHubUIStarChestRewards.PlayStarAnimation");
}

void ScreenHubUIStarChestRewards::RefreshAllSlots(const std::vector<UserStarSystemSlot>& slotDatas)
{
    for (ScreenHubUIStarChestRewardsSlot* slot : slots())
        if (slot != nullptr)
            RefreshSlot(*slot, slotDatas);
}

void ScreenHubUIStarChestRewards::RefreshSlot(ScreenHubUIStarChestRewardsSlot& slot,
                                              const std::vector<UserStarSystemSlot>& slotDatas)
{
    const int index = IndexOf(slot);
    // With three widgets and a record of two slots, index 2 has no data and is shown empty. A
    // widget not in the list has index -1 and ends up here too.
    if (index < 0 || static_cast<std::size_t>(index) >= slotDatas.size())
    {
        slot.SetSlotEmpty();
        return;
    }
    const UserStarSystemSlot& data = slotDatas[static_cast<std::size_t>(index)];
    const ServerController* server = world().service<ServerController>();
    const StarSystemInfo* info = server ? server->cachedData().starSystemInfo().get() : nullptr;
    slot.SetSlotFilled(data.state(info), data.chestId(), data.stars(), data.GetUnlockDateTime());
}

void ScreenHubUIStarChestRewards::RefreshSlot(int slotIndex, const std::vector<UserStarSystemSlot>& slotDatas)
{
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= _slots.size())
        return;
    if (ScreenHubUIStarChestRewardsSlot* slot = _slots[static_cast<std::size_t>(slotIndex)].Get())
        RefreshSlot(*slot, slotDatas);
}

void ScreenHubUIStarChestRewards::RefreshSlotFromCache(ScreenHubUIStarChestRewardsSlot& slot)
{
    RefreshSlot(slot, CachedSlots());
}

const std::vector<UserStarSystemSlot>& ScreenHubUIStarChestRewards::CachedSlots() const
{
    // Static so that a reference can be returned when there is no record. Otherwise the reference
    // points into the cached record, so use it at once and do not keep it across a wait.
    static const std::vector<UserStarSystemSlot> kNone;
    const ServerController* server = world().service<ServerController>();
    const auto& data = server ? server->cachedData().userStarSystemData() : nullptr;
    return data ? data->slots : kNone;
}

int ScreenHubUIStarChestRewards::IndexOf(const ScreenHubUIStarChestRewardsSlot& slot) const
{
    const auto it = std::find_if(_slots.begin(), _slots.end(), [&](const auto& s) { return s.Get() == &slot; });
    return it == _slots.end() ? -1 : static_cast<int>(it - _slots.begin());
}

Task<> ScreenHubUIStarChestRewards::PlayStarAnimation(ScreenHubUIStarChestRewardsIconSpewData spewData)
{
    // The cache as it is now: the record is replaced whole by a refresh, never edited under us.
    const ServerController* server = world().service<ServerController>();
    // This shared pointer keeps the record alive across the waits below, even if the cache
    // replaces it meanwhile.
    const auto cached = server ? server->cachedData().userStarSystemData() : nullptr;
    const std::vector<UserStarSystemSlot> none;
    const std::vector<UserStarSystemSlot>& toSlots = cached ? cached->slots : none;
    const std::vector<UserStarSystemSlot>& fromSlots = spewData.startingSlotData();
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        // From 2 stars to 5 gives 3 flights. A slot with fewer stars than before gives a negative
        // count and no flight, as does a missing cache.
        const std::int32_t count = StarsAt(toSlots, i) - StarsAt(fromSlots, i);
        for (std::int32_t star = 0; star < count; ++star)
        {
            // Fetched again for each star, since the widget may have gone during the waits. The
            // break gives up this slot only; the next one still gets its stars.
            ScreenHubUIStarChestRewardsSlot* slot = _slots[i].Get();
            IconSpewUI* spew = slot ? slot->iconSpew() : nullptr;
            if (spew == nullptr)
                break;
            spew->Spew(1.0f, spewData.iconSpewOrigin(), kStarFlightSeconds);
            // Waiting out the flight and then the pause sends the stars one at a time, slot after
            // slot.
            co_await WaitSeconds(kStarFlightSeconds);
            co_await WaitSeconds(kStarWaitSeconds);
        }
    }
}

} // namespace sf
