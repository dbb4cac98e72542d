#pragma once
// The three views of the chest screen: the chest animating in, waiting for a tap and bursting open; the
// rewards one by one, each waiting for a tap; and all of them together with the continue button. Their
// timelines set the pace; their markers start the tweens the code owns.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollRect.h"
#include "game/progression/Reward.h"
#include "game/screens/hub/ScreenChestRewardsEntry.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf
{

class ButtonGenericImageAndText;
class GameObject;
class ScreenChestRewardsEntry;
class TimelineDirector;
class RectTransform;
class Transform;
class UIImage;
class UIScrollRect;
class UIText;
struct TimelineMarker;

// Turns a star burst behind what the view shows.
void TurnStarburst(RectTransform* starburst, float degreesPerSecond, float deltaTime);

class ScreenChestRewardsStateChestOpening final : public Component
{
public:
    enum class eState
    {
        None = 0,
        AnimatingIn = 1,
        AwaitingInput = 2,
        AnimatingOut = 3,
        AwaitingRewards = 4
    };
    static constexpr const char* _kTimelineReceiverIdAnimatingInFinishedKey = "AnimationInFinished";
    static constexpr const char* kShakeMarker = "ChestShake";
    static constexpr const char* kOpenMarker = "ChestOpen";
    static constexpr float _kStarburstRotationSpeed = -20.0f;
    static void RegisterType(TypeBuilder<ScreenChestRewardsStateChestOpening>& type);

    EventSink<> finishedEvent() { return _finishedEvent.sink(); }
    // Shows the view with the chest closed and plays the opening up to its wait for a tap.
    void AnimateIn(const std::string& chestAssetId);
    // Hides the view (state None) or marks it waiting for the rewards.
    void SetState(eState state);
    // A tap: only while it waits for one.
    void Tap();
    eState state() const { return _state; }
    UIImage* chestClosedImage() const { return _chestClosedImage.Get(); }
    UIImage* chestOpenImage() const { return _chestOpenImage.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MarkerHandler(const TimelineMarker& marker);
    void StoppedHandler();

    Ref<RectTransform> _starburstTransform;
    Ref<RectTransform> _chestTransform;
    Ref<UIImage> _chestClosedImage;
    Ref<UIImage> _chestOpenImage;
    Ref<TimelineDirector> _director;
    float _animateInSeconds = 0.45f;
    float _shakeSeconds = 0.5f;
    float _shakeStrength = 24.0f;
    eState _state = eState::None;
    Event<> _finishedEvent;
    std::vector<ScopedConnection> _connections;
    std::vector<TweenPtr> _tweens;
};

class ScreenChestRewardsStateIndividualRewards final : public Component
{
public:
    static constexpr float _kStarburstRotationSpeed = -20.0f;
    static void RegisterType(TypeBuilder<ScreenChestRewardsStateIndividualRewards>& type);

    EventSink<> finishedEvent() { return _finishedEvent.sink(); }
    void Show(std::vector<std::shared_ptr<const RewardResult>> rewardResults);
    void Tap();
    // Ends the individual rewards at once (bound in the scene).
    void FinishReward();
    std::int32_t displayingInventoryEntryIndex() const { return _displayingInventoryEntryIndex; }
    bool isAwaitingInput() const { return _isAwaitingInput; }
    ScreenChestRewardsEntry* displayedEntry() const { return _displayedEntry.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowNextReward();
    void ReleaseDisplayedEntry();

    Ref<RectTransform> _starburstTransform;
    Ref<GameObject> _entryParent;
    Ref<TimelineDirector> _director;
    Ref<ScreenChestRewardsEntry> _displayedEntry;
    std::vector<std::shared_ptr<const RewardResult>> _rewardResults;
    std::int32_t _displayingInventoryEntryIndex = -1;
    bool _isAwaitingInput = false;
    Event<> _finishedEvent;
    ScopedConnection _stopped;
};

class ScreenChestRewardsStateAllRewards final : public Component
{
public:
    static constexpr int _scrollRectCenteredMaxCount = 4;
    static constexpr float _entryAnimateInPause = 0.1f;
    static constexpr const char* kTitleInMarker = "TitleIn";
    static constexpr const char* kButtonInMarker = "ButtonIn";
    static void RegisterType(TypeBuilder<ScreenChestRewardsStateAllRewards>& type);

    EventSink<> finishedEvent() { return _finishedEvent.sink(); }
    void Show(const std::vector<std::shared_ptr<const RewardResult>>& rewardResults);
    std::vector<ScreenChestRewardsEntry*> displayedEntries() const;
    UIScrollRect* scrollRect() const { return _scrollRect.Get(); }
    ButtonGenericImageAndText* continueButton() const { return _continueButton.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // When shown: the button finds its caption text only in its own Awake.
    void SetCaptions();
    void ReleaseEntries();
    void PopIn(Transform& transform);

    Ref<UIText> _titleText;
    Ref<ButtonGenericImageAndText> _continueButton;
    Ref<TimelineDirector> _director;
    Ref<UIScrollRect> _scrollRect;
    std::vector<Ref<ScreenChestRewardsEntry>> _displayedEntries;
    Event<> _finishedEvent;
    std::vector<ScopedConnection> _connections;
    std::vector<TweenPtr> _tweens;
};

} // namespace sf
