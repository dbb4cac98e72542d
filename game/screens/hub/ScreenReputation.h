#pragma once
// The reputation road: every level of the road side by side in a horizontal scroll view, lowest on the
// left, scrolled to the player's level on opening. Reached levels whose reward waits show a claim button;
// a chest is opened on the chest-reward screen, anything else is claimed in place with the top bar counting
// it in. Opened from the top bar's reputation bar; its back button returns to the hub.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/screens/framework/ScreenBase.h"

#include <cstdint>
#include <vector>

namespace sf
{

class OnboardingBlockerButton;
class OnboardingBlockerCollection;
class HorizontalLayoutGroup;
class RectTransform;
class ScreenReputationSegment;
class ScreenSharedUITopBar;
class ServerCachedData;
class UIScrollRect;
class UIText;

class ScreenReputation final : public ScreenBase
{
public:
    static constexpr float kChestFadeSeconds = 0.5f;
    static void RegisterType(TypeBuilder<ScreenReputation>& type);
    eScreenType screenType() const override { return eScreenType::Reputation; }

    // Claims the level's first reward: a chest on the chest-reward screen, anything else here.
    void ClaimReward(std::int32_t level);
    ScreenReputationSegment* GetSegment(std::int32_t level) const;
    // Highest level first.
    std::vector<ScreenReputationSegment*> segments() const;
    // The index into segments() the view was centred on, or -1 when everything fits.
    int centredSegmentIndex() const { return _centredSegmentIndex; }
    bool isClaiming() const { return _isClaiming; }
    ScreenSharedUITopBar* topBar() const;
    UIScrollRect* scrollRect() const;

    // The segment index to centre: the segments run from the highest level down, and the highest is never
    // centred.
    static int CentredSegmentIndex(int segmentCount, std::int32_t currentLevel);

protected:
    Task<> Load() override;
    Task<> Unload() override;

private:
    void CreateSegments(const ServerCachedData& cache);
    void LayOutContent(const ServerCachedData& cache);
    void CentreOn(const ScreenReputationSegment& segment);
    // `_onboardingBlockerLevel2Claim` lifts the segment of its claimed-level requirement, then the steps move on.
    void ProgressOnboarding();
    Task<> ClaimInPlace(std::int32_t level);
    const ServerCachedData* cache() const;

    Ref<OnboardingBlockerCollection> _onboardingCollection;
    Ref<OnboardingBlockerButton> _onboardingBlockerLevel2Claim;
    Ref<UIText> _titleText;
    Ref<UIScrollRect> _scrollRect;
    Ref<RectTransform> _scrollRectTransform;
    Ref<HorizontalLayoutGroup> _contentLayoutGroup;
    Ref<ScreenSharedUITopBar> _topBar;
    std::vector<Ref<ScreenReputationSegment>> _segments;
    std::vector<ScopedConnection> _segmentClaims;
    int _centredSegmentIndex = -1;
    bool _isClaiming = false;
};

} // namespace sf
