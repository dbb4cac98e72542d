/*
 * Shows the first reward of the level after the given one, and hides its whole object when no road
 * is cached or the road has no such level. The title is set once in Awake, while SetUp can run
 * again for each level shown.
 */
#include "game/screens/shared/ScreenSharedUITopBarReputationBarNextReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/progression/RewardIcon.h"
#include "game/progression/ServerCachedData.h"

namespace sf
{

void ScreenSharedUITopBarReputationBarNextReward::RegisterType(
    TypeBuilder<ScreenSharedUITopBarReputationBarNextReward>& type)
{
    type.Field("title", &ScreenSharedUITopBarReputationBarNextReward::_title, "\"Next Reward\"")
        .Field("icon", &ScreenSharedUITopBarReputationBarNextReward::_icon, "the reward's icon");
}

void ScreenSharedUITopBarReputationBarNextReward::Awake()
{
    if (UIText* title = _title.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::Shared, "ReputationNextRewardTitle").value_or(""));
}

void ScreenSharedUITopBarReputationBarNextReward::SetUp(const ServerCachedData& cache, std::int32_t level)
{
    const ReputationRoadInfo* road = cache.reputationRoadInfo().get();
    const ReputationRoadLevelInfo* next = road ? road->GetLevelInfo(level + 1) : nullptr;
    // Set both ways on each call, so an object hidden at the road's end returns when a later call
    // finds a next level.
    gameObject().SetActive(next != nullptr);
    if (next == nullptr)
        return;
    UIImage* image = _icon.Get();
    if (image == nullptr)
        return;
    const Reward* reward = next->firstReward();
    // Reward icons are sprites keyed by their icon id alone.
    image->SetSprite(reward ? RewardIcon::GetIconId(cache, *reward, true, eSize::Medium) : "");
    // Follows the sprite change, because the native size is taken from the sprite.
    image->SetNativeSize();
}

UIImage* ScreenSharedUITopBarReputationBarNextReward::icon() const
{
    return _icon.Get();
}

} // namespace sf
