#pragma once
// What the chest-reward screen opens: the chest shown and, once the server has granted it, the rewards.
// The opening code activates the screen with this and then starts one of the claims; the claim runs on
// the server controller, so it outlives the screens that the activation deactivates.

#include "game/screens/framework/ScreenTypes.h"
#include "game/server/ServerController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sf
{

class ScreenChestRewardInitialiseData final : public IScreenInitialiseData,
                                              public std::enable_shared_from_this<ScreenChestRewardInitialiseData>
{
public:
    ScreenChestRewardInitialiseData() = default;
    ScreenChestRewardInitialiseData(std::string chestId, RewardResults rewardResults)
        : _chestId(std::move(chestId)), _rewardResults(std::move(rewardResults))
    {
    }

    // Record the chest at once, then wait for the server's grant on `server`'s object.
    void OpenStarSystemSlotChest(ServerController& server, std::int32_t starSystemSlotIndex);
    void ClaimReputationLevel(ServerController& server, std::int32_t reputationLevel);

    const std::string& chestId() const { return _chestId; }
    // Nothing until the claim has answered; an empty list when it granted nothing.
    const std::optional<RewardResults>& rewardResults() const { return _rewardResults; }
    // The claim threw: the server controller's popup with its restart handler has taken over.
    bool isClaimFailed() const { return _isClaimFailed; }

private:
    Task<> AwaitClaim(Task<RewardResults> claim);

    std::string _chestId;
    std::optional<RewardResults> _rewardResults;
    bool _isClaimFailed = false;
};

} // namespace sf

namespace sf
{

class ScreenController;

// The star-system chest's opening, from the hub or the star-slot popup: the chest-reward screen in place
// of every screen (white fades of 0.2 s), then the claim.
void QueueStarSystemChestOpening(ScreenController& controller, ServerController& server, std::int32_t slotIndex);

} // namespace sf
