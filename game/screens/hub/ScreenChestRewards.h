#pragma once
// A chest opened full-screen: the closed chest drops in and waits for a tap, bursts open, then the
// granted rewards come one by one, each waiting for a tap, and last all of them with a button back to the
// hub. The server's grant runs while the chest animates; the rewards wait for it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/screens/hub/ScreenChestRewardsStates.h"

#include <memory>
#include <vector>

namespace sf
{

class ScreenChestRewardInitialiseData;
class ScreenChestRewardsStateAllRewards;
class ScreenChestRewardsStateChestOpening;
class ScreenChestRewardsStateIndividualRewards;

class ScreenChestRewards final : public ScreenBase
{
public:
    static constexpr float kHubFadeSeconds = 0.5f;
    static void RegisterType(TypeBuilder<ScreenChestRewards>& type);
    eScreenType screenType() const override { return eScreenType::ChestReward; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    // The rewards start once: only while the screen is active, the chest has opened and the claim has
    // answered. A claim that granted nothing goes straight to the (empty) all-rewards view.
    void TryProgress();

    ScreenChestRewardsStateChestOpening* stateChestOpening() const { return _stateChestOpening.Get(); }
    ScreenChestRewardsStateIndividualRewards* stateIndividualRewards() const { return _stateIndividualRewards.Get(); }
    ScreenChestRewardsStateAllRewards* stateAllRewards() const { return _stateAllRewards.Get(); }
    bool isDisplayingRewards() const { return _isDisplayingRewards; }

protected:
    Task<> Load() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool WasTapped() const;
    void ShowAllRewards();
    void ContinueHandler();

    std::shared_ptr<ScreenChestRewardInitialiseData> _initialiseData;
    Ref<ScreenChestRewardsStateChestOpening> _stateChestOpening;
    Ref<ScreenChestRewardsStateIndividualRewards> _stateIndividualRewards;
    Ref<ScreenChestRewardsStateAllRewards> _stateAllRewards;
    // The granted rewards that have an entry, in order.
    std::vector<std::shared_ptr<const RewardResult>> _shownResults;
    bool _isDisplayingRewards = false;
    bool _isLeaving = false;
    std::vector<ScopedConnection> _connections;
};

} // namespace sf
