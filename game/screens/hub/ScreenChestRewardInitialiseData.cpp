/*
 * Starts a reward claim on the server and keeps its outcome where the chest reward screen can read
 * it. Both ways of claiming take the chest's id from cached data first, then start a task that
 * waits for the server. That task ends by storing either the results or a failed mark, so the
 * screen can open while the claim is still running.
 */
#include "game/screens/hub/ScreenChestRewardInitialiseData.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/ReputationRoad.h"
#include "game/progression/StarSystem.h"
#include "game/screens/framework/ScreenController.h"

#include <fmt/format.h>

namespace sf
{

void ScreenChestRewardInitialiseData::OpenStarSystemSlotChest(ServerController& server,
                                                              std::int32_t starSystemSlotIndex)
{
    const auto& slots = server.cachedData().userStarSystemData();
    const UserStarSystemSlot* slot = slots ? slots->GetSlot(starSystemSlotIndex) : nullptr;
    if (slot != nullptr)
        _chestId = slot->chestId();
    else
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("Opening star slot {}, which the cache lacks", starSystemSlotIndex));
    // The claim goes ahead even when the cache lacks the slot; only the chest id stays unset.
    server.StartTask(AwaitClaim(server.ClaimStarSystemChest(starSystemSlotIndex)), "ChestReward.ClaimStarChest");
}

void ScreenChestRewardInitialiseData::ClaimReputationLevel(ServerController& server, std::int32_t reputationLevel)
{
    const auto& road = server.cachedData().reputationRoadInfo();
    // A missing road, a missing level and a level without a reward all end in the same warning
    // below.
    const ReputationRoadLevelInfo* level = road ? road->GetLevelInfo(reputationLevel) : nullptr;
    if (const Reward* reward = level ? level->firstReward() : nullptr)
        _chestId = reward->id;
    else
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("Reputation level {} has no reward to show as a chest", reputationLevel));
    server.StartTask(AwaitClaim(server.ClaimReputationLevel(reputationLevel)), "ChestReward.ClaimReputationLevel");
}

Task<> ScreenChestRewardInitialiseData::AwaitClaim(Task<RewardResults> claim)
{
    // Kept alive by the task, whoever else lets go of it.
    std::shared_ptr<ScreenChestRewardInitialiseData> self = shared_from_this();
    try
    {
        // Assigned only when the claim succeeds; if it throws, the results keep their earlier
        // value.
        self->_rewardResults = co_await std::move(claim);
    }
    catch (const std::exception&)
    {
        // The server controller has logged it and shown its popup.
        self->_isClaimFailed = true;
    }
}

} // namespace sf

namespace sf
{

// Queues the screen before starting the claim, and both use the same data object, so the server's
// answer reaches the screen whenever it arrives.
void QueueStarSystemChestOpening(ScreenController& controller, ServerController& server, std::int32_t slotIndex)
{
    constexpr float kFadeSeconds = 0.2f;
    // It has to be owned by a shared pointer, because the waiting task calls shared_from_this on
    // it.
    auto data = std::make_shared<ScreenChestRewardInitialiseData>();
    controller.QueueActivation(eScreenType::ChestReward, {}, data, FadeEffect(kFadeSeconds, kColorWhite),
                               FadeEffect(kFadeSeconds, kColorWhite), eScreenActivationTransitionType::DeactivateAll);
    data->OpenStarSystemSlotChest(server, slotIndex);
}

} // namespace sf
