/*
 * Builds one level of the road from the cached server data: SetUp loads the view for the level's
 * first reward, then compares the level with the player's to decide how the bar and marker look. A
 * press on the view's claim button is passed on as a claim event carrying the level number; the
 * claim itself is made by whoever listens. RefreshReward re-reads the cache for the reward view
 * alone and leaves the bar and marker as SetUp made them. The segment owns the loaded reward view
 * and releases it in OnDestroy.
 */
#include "game/screens/hub/ScreenReputationSegment.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/progression/ReputationRoad.h"
#include "game/progression/ServerCachedData.h"
#include "game/screens/hub/ScreenReputationSegmentReward.h"
#include "game/ui/FillBarUI.h"

namespace sf
{

void ScreenReputationSegment::RegisterType(TypeBuilder<ScreenReputationSegment>& type)
{
    type.Field("_levelText", &ScreenReputationSegment::_levelText, "the level number")
        .Field("_fillBar", &ScreenReputationSegment::_fillBar, "the bar up to this level")
        .Field("_barFillImage", &ScreenReputationSegment::_barFillImage, "the bar's fill")
        .Field("_barFillCompleteSprite", &ScreenReputationSegment::_barFillCompleteSprite,
               "the fill's sprite once the level is reached")
        .Field("_rectTransform", &ScreenReputationSegment::_rectTransform, "the segment's rectangle")
        .Field("_currentLevelMarker", &ScreenReputationSegment::_currentLevelMarker, "marks the player's level");
}

void ScreenReputationSegment::SetUp(std::int32_t level, const ServerCachedData& cache)
{
    _level = level;
    if (UIText* text = _levelText.Get())
        text->SetText(std::to_string(level));
    const ReputationRoadInfo* road = cache.reputationRoadInfo().get();
    const ReputationRoadLevelInfo* info = road ? road->GetLevelInfo(level) : nullptr;
    // A level without info, without a first reward, or with a reward kind that has no view leaves
    // _reward empty. The number and bar are still set up, and RefreshReward then returns early.
    if (const Reward* first = info ? info->firstReward() : nullptr)
    {
        if (ScreenReputationSegmentReward* view = ScreenReputationSegmentReward::Load(first->type, gameObject()))
        {
            _reward = view;
            if (RectTransform* rect = view->rectTransform())
                rect->SetAnchoredPosition(kRewardPosition);
            // The view's event carries no level, so the segment adds its own here. The handler
            // captures this, which is why the connection is kept in _claimPressed and dropped in
            // OnDestroy.
            _claimPressed = view->claimButtonPressedEvent().Subscribe([this] { _rewardClaimEvent.Raise(_level); });
            view->SetRewardInfo(*first, cache);
            view->RefreshClaimedState(level, cache);
        }
    }
    SetUpBar(cache);
}

void ScreenReputationSegment::SetUpBar(const ServerCachedData& cache)
{
    const std::int32_t current = cache.currentReputationLevel();
    if (GameObject* marker = _currentLevelMarker.Get())
        marker->SetActive(_level == current);
    UIImage* fill = _barFillImage.Get();
    FillBarUI* bar = _fillBar.Get();
    // The fill shows up to one level past the player's: at level 4, segments 1 to 5 show it and
    // segment 6 onwards hides it.
    if (fill != nullptr)
        fill->gameObject().SetActive(_level <= current + 1);
    if (_level <= current)
    {
        if (fill != nullptr && !_barFillCompleteSprite.empty())
            fill->SetSprite(_barFillCompleteSprite);
        // A reached level ignores the XP and is set to 1 out of 1.
        if (bar != nullptr)
            bar->SetFill(1.0f, 1.0f);
        return;
    }
    // Only the next level shows partial progress. At level 4, segment 5 sets the current XP
    // against its own xpRequired, for example 30 out of 120; absent user or level data counts as
    // 0.
    if (_level == current + 1 && bar != nullptr)
    {
        const ReputationRoadInfo* road = cache.reputationRoadInfo().get();
        const ReputationRoadLevelInfo* info = road ? road->GetLevelInfo(_level) : nullptr;
        const UserReputationRoadData* user = cache.userReputationRoad().get();
        // A step of 0 XP is already covered: the bar reads full rather than dividing by zero.
        bar->SetFill(static_cast<float>(user ? user->currentXp() : 0), static_cast<float>(info ? info->xpRequired : 0));
    }
}

void ScreenReputationSegment::RefreshReward(const ServerCachedData& cache)
{
    ScreenReputationSegmentReward* view = _reward.Get();
    if (view == nullptr)
        return;
    // The info too: a token card then counts the tokens just granted.
    const ReputationRoadInfo* road = cache.reputationRoadInfo().get();
    const ReputationRoadLevelInfo* info = road ? road->GetLevelInfo(_level) : nullptr;
    if (const Reward* first = info ? info->firstReward() : nullptr)
        view->SetRewardInfo(*first, cache);
    // SetRewardInfo changes neither the tick nor the claim button, so this runs even when the
    // level has no first reward to show again.
    view->RefreshClaimedState(_level, cache);
}

bool ScreenReputationSegment::isBarFillShown() const
{
    const UIImage* fill = _barFillImage.Get();
    return fill != nullptr && fill->gameObject().activeSelf();
}

bool ScreenReputationSegment::isCurrentLevelMarked() const
{
    const GameObject* marker = _currentLevelMarker.Get();
    return marker != nullptr && marker->activeSelf();
}

void ScreenReputationSegment::OnDestroy()
{
    // The connection goes first: its handler captures this and listens to the view that is
    // released next.
    _claimPressed = {};
    if (ScreenReputationSegmentReward* view = _reward.Get())
        AssetLoader::ReleaseInstantiate(&view->gameObject());
    _reward.Reset();
}

ScreenReputationSegmentReward* ScreenReputationSegment::reward() const
{
    return _reward.Get();
}

RectTransform* ScreenReputationSegment::rectTransform() const
{
    return _rectTransform.Get();
}

FillBarUI* ScreenReputationSegment::fillBar() const
{
    return _fillBar.Get();
}

UIImage* ScreenReputationSegment::barFillImage() const
{
    return _barFillImage.Get();
}

UIText* ScreenReputationSegment::levelText() const
{
    return _levelText.Get();
}

} // namespace sf
