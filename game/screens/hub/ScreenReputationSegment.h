#pragma once
// One level of the reputation road: its number, the bar leading up to it (complete for a level reached,
// filling for the next one, empty beyond) and its reward view above it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace sf
{

class FillBarUI;
class RectTransform;
class ScreenReputationSegmentReward;
class ServerCachedData;
class UIImage;
class UIText;

class ScreenReputationSegment final : public Component
{
public:
    static constexpr const char* kAssetKey = "ScreenReputationSegment";
    // Where the reward view stands in the segment.
    static constexpr glm::vec2 kRewardPosition{0.0f, 160.0f};
    static void RegisterType(TypeBuilder<ScreenReputationSegment>& type);

    EventSink<std::int32_t> rewardClaimEvent() { return _rewardClaimEvent.sink(); }

    void SetUp(std::int32_t level, const ServerCachedData& cache);
    // After a claim: the reward view's tick or button from the cache.
    void RefreshReward(const ServerCachedData& cache);

    std::int32_t level() const { return _level; }
    ScreenReputationSegmentReward* reward() const;
    RectTransform* rectTransform() const;
    FillBarUI* fillBar() const;
    UIImage* barFillImage() const;
    bool isBarFillShown() const;
    bool isCurrentLevelMarked() const;
    UIText* levelText() const;

protected:
    void OnDestroy() override;

private:
    void SetUpBar(const ServerCachedData& cache);

    Event<std::int32_t> _rewardClaimEvent;
    Ref<UIText> _levelText;
    Ref<FillBarUI> _fillBar;
    Ref<UIImage> _barFillImage;
    std::string _barFillCompleteSprite;
    Ref<RectTransform> _rectTransform;
    // Marks the player's own level on the road (optional).
    Ref<GameObject> _currentLevelMarker;
    Ref<ScreenReputationSegmentReward> _reward;
    std::int32_t _level = 0;
    ScopedConnection _claimPressed;
};

} // namespace sf
