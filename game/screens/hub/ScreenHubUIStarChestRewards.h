#pragma once
// The hub's row of chest slots. It shows the cached star-system slots; after a battle it first shows the
// slots as they were before it and flies the stars the battle earned into them, one by one, until each
// slot shows what the cache holds.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/progression/StarSystem.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace sf
{

class ScreenHubUIStarChestRewardsSlot;

// Made by the battle results screen: where the stars fly from (canvas space, which every screen's canvas
// shares) and the display copies of the slots as they were before the battle.
class ScreenHubUIStarChestRewardsIconSpewData
{
public:
    ScreenHubUIStarChestRewardsIconSpewData(glm::vec2 iconSpewOrigin, std::vector<UserStarSystemSlot> startingSlotData)
        : _iconSpewOrigin(iconSpewOrigin), _startingSlotData(std::move(startingSlotData))
    {
    }
    glm::vec2 iconSpewOrigin() const { return _iconSpewOrigin; }
    const std::vector<UserStarSystemSlot>& startingSlotData() const { return _startingSlotData; }

private:
    glm::vec2 _iconSpewOrigin;
    std::vector<UserStarSystemSlot> _startingSlotData;
};

class ScreenHubUIStarChestRewards final : public Component
{
public:
    static constexpr float kStarFlightSeconds = 1.0f;
    // After each star's flight, before the next one leaves.
    static constexpr float kStarWaitSeconds = 0.8f;
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewards>& type);

    // (slot index, the state the slot shows)
    EventSink<int, eStarSystemSlotState> slotPressedEvent() { return _slotPressedEvent.sink(); }

    // Set by the battle results screen before the hub sets up; kept with the world, so it crosses screens
    // but not worlds. The panel takes it (and clears it) when it sets up.
    static void SetIconSpewData(std::optional<ScreenHubUIStarChestRewardsIconSpewData> spewData);
    static const std::optional<ScreenHubUIStarChestRewardsIconSpewData>& spewData();

    // The cached slots; or, with spew data, its starting slots and then the stars flying in.
    void SetUp();
    void RefreshAllSlots(const std::vector<UserStarSystemSlot>& slotDatas);
    // Beyond the array the slot shows empty.
    void RefreshSlot(ScreenHubUIStarChestRewardsSlot& slot, const std::vector<UserStarSystemSlot>& slotDatas);
    void RefreshSlot(int slotIndex, const std::vector<UserStarSystemSlot>& slotDatas);

    std::vector<ScreenHubUIStarChestRewardsSlot*> slots() const;
    bool isStarAnimationPlaying() const { return !_spewCancellationSource.IsDone(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> PlayStarAnimation(ScreenHubUIStarChestRewardsIconSpewData spewData);
    void RefreshSlotFromCache(ScreenHubUIStarChestRewardsSlot& slot);
    const std::vector<UserStarSystemSlot>& CachedSlots() const;
    int IndexOf(const ScreenHubUIStarChestRewardsSlot& slot) const;

    Event<int, eStarSystemSlotState> _slotPressedEvent;
    std::vector<Ref<ScreenHubUIStarChestRewardsSlot>> _slots;
    // Stopping it (the panel going) cancels the stars still to fly.
    TaskHandle _spewCancellationSource;
    std::vector<ScopedConnection> _connections;
};

} // namespace sf
