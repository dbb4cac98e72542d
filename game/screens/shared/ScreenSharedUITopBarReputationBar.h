#pragma once
// The top bar's reputation: the level, the XP bar towards the next level, a badge while the level's reward
// waits to be claimed, and the next level's reward. After XP is earned, icons fly in and the bar fills to
// the top once for every level gained, then to the XP reached. Pressing it opens the reputation road.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace sf
{

class ButtonGenericEmpty;
class FillBarWithTextUI;
class IconSpewUI;
class NotificationBadge;
struct ReputationRoadLevelInfo;
class ScreenSharedUITopBarReputationBarNextReward;
class ServerCachedData;
class UIText;

// Where the icons start (canvas space, shared by every screen's canvas) and the level and XP before the gain.
class ScreenSharedUITopBarReputationBarIconSpewData
{
public:
    ScreenSharedUITopBarReputationBarIconSpewData(glm::vec2 iconSpewOrigin, std::int32_t fromXpValue,
                                                  std::int32_t fromLevelValue)
        : _iconSpewOrigin(iconSpewOrigin), _fromXpValue(fromXpValue), _fromLevelValue(fromLevelValue)
    {
    }
    glm::vec2 iconSpewOrigin() const { return _iconSpewOrigin; }
    std::int32_t fromXpValue() const { return _fromXpValue; }
    std::int32_t fromLevelValue() const { return _fromLevelValue; }

private:
    glm::vec2 _iconSpewOrigin;
    std::int32_t _fromXpValue;
    std::int32_t _fromLevelValue;
};

class ScreenSharedUITopBarReputationBar final : public Component
{
public:
    static constexpr float kSpewDuration = 2.0f;
    static constexpr int kSpewIconCount = 10;
    // Each fill of the bar takes this long, however far it goes.
    static constexpr float kFillDuration = 1.0f;
    static void RegisterType(TypeBuilder<ScreenSharedUITopBarReputationBar>& type);

    // Set by the screen that granted XP before the next screen with a top bar sets up; kept with the world.
    static void SetIconSpewData(std::optional<ScreenSharedUITopBarReputationBarIconSpewData> spewData);
    static const std::optional<ScreenSharedUITopBarReputationBarIconSpewData>& spewData();

    // The fill bar's speed (fraction units per second) that covers `from` to `to` in kFillDuration.
    static float FillSpeed(float fromFraction, float toFraction);

    EventSink<> pressedEvent() { return _pressedEvent.sink(); }

    // Shows the spew data's level and XP when there is one (and starts the icons), else the cached ones.
    void SetUp();
    // Fills the bar towards the cache: to the top for each level gained, then to the cached XP.
    void CheckForChange();

    std::int32_t displayedLevel() const { return _displayedLevel; }
    std::int32_t displayedXp() const { return _displayedXp; }
    FillBarWithTextUI* fillBar() const;
    IconSpewUI* iconSpew() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spew();
    void ShowLevel(std::int32_t level);
    // The bar at `xp` out of what `targetLevel` needs, or full with "Max Reputation" past the road's end.
    void SetBarValue(std::int32_t xp, std::int32_t targetLevel);
    void TweenBarValue(std::int32_t xp, std::int32_t targetLevel, std::function<void()> done);
    void ShowBarValue(std::int32_t xp, std::int32_t targetLevel, bool tween, std::function<void()> done);
    void LevelComplete(std::int32_t level);
    void ReputationXpIncreasedHandler();
    const ServerCachedData* cache() const;
    // Null when the road has no such level: the road is complete there.
    const ReputationRoadLevelInfo* LevelInfo(std::int32_t level) const;
    // 0 past the road's end.
    std::int32_t XpRequired(std::int32_t level) const;

    Event<> _pressedEvent;
    Ref<FillBarWithTextUI> _fillBar;
    Ref<UIText> _levelText;
    Ref<NotificationBadge> _notificationBadge;
    Ref<ScreenSharedUITopBarReputationBarNextReward> _nextReward;
    Ref<IconSpewUI> _iconSpew;
    std::int32_t _displayedLevel = -1;
    std::int32_t _displayedXp = -1;
    ScopedConnection _clicked;
    ScopedConnection _iconHit;
    ScopedConnection _xpIncreased;
};

} // namespace sf
