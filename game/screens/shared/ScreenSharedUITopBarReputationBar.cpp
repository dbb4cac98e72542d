/*
 * Shows a reputation level and its XP, and animates them until they match the cache. SetUp draws
 * the state from before a gain when spew data is pending, and the cached state otherwise. Spew
 * then launches the icons, and their hits lead to CheckForChange, which fills the bar one level at
 * a time. LevelComplete moves the display on after each full bar and calls CheckForChange again.
 * The displayed level and XP mark how far this loop has come, so they must be set before each
 * check.
 */
#include "game/screens/shared/ScreenSharedUITopBarReputationBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/progression/ServerCachedData.h"
#include "game/screens/shared/ScreenSharedUITopBarReputationBarNextReward.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericEmpty.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/IconSpewUI.h"
#include "game/ui/NotificationBadge.h"

#include <cmath>

namespace sf
{
namespace
{
// Holds at most one gain: setting another replaces it, and nullopt clears it.
struct PendingReputationSpew
{
    std::optional<ScreenSharedUITopBarReputationBarIconSpewData> data;
};
} // namespace

void ScreenSharedUITopBarReputationBar::RegisterType(TypeBuilder<ScreenSharedUITopBarReputationBar>& type)
{
    type.Field("fillBar", &ScreenSharedUITopBarReputationBar::_fillBar, "the XP bar with its text")
        .Field("levelText", &ScreenSharedUITopBarReputationBar::_levelText, "the level number")
        .Field("notificationBadge", &ScreenSharedUITopBarReputationBar::_notificationBadge,
               "shown while the level's reward waits")
        .Field("nextReward", &ScreenSharedUITopBarReputationBar::_nextReward, "the next level's reward")
        .Field("iconSpew", &ScreenSharedUITopBarReputationBar::_iconSpew, "the icons that fly into the bar");
}

void ScreenSharedUITopBarReputationBar::SetIconSpewData(
    std::optional<ScreenSharedUITopBarReputationBarIconSpewData> spewData)
{
    World::boundLocal<PendingReputationSpew>().data = spewData;
}

const std::optional<ScreenSharedUITopBarReputationBarIconSpewData>& ScreenSharedUITopBarReputationBar::spewData()
{
    return World::boundLocal<PendingReputationSpew>().data;
}

float ScreenSharedUITopBarReputationBar::FillSpeed(float fromFraction, float toFraction)
{
    // Going from 0.25 to 0.75 in 1 second gives 0.5 per second. The way down gives the same speed,
    // as only the distance counts.
    return std::abs(toFraction - fromFraction) / kFillDuration;
}

void ScreenSharedUITopBarReputationBar::Awake()
{
    if (auto* button = gameObject().GetComponent<ButtonGenericEmpty>())
        _clicked = button->AddListener([this] { _pressedEvent.Raise(); });
    if (IconSpewUI* spew = _iconSpew.Get())
        _iconHit = spew->targetHitEvent().Subscribe([this] { CheckForChange(); });
}

void ScreenSharedUITopBarReputationBar::OnEnable()
{
    // Connected on each enable, unlike the click and icon hits bound in Awake, so a disabled bar
    // does not react to XP gains.
    if (ServerController* server = world().service<ServerController>())
        _xpIncreased = server->cachedData().reputationXpIncreasedEvent().Subscribe(
            [this](std::int32_t, std::int32_t, std::int32_t, std::int32_t) { ReputationXpIncreasedHandler(); });
}

void ScreenSharedUITopBarReputationBar::OnDisable()
{
    _xpIncreased.Disconnect();
}

const ServerCachedData* ScreenSharedUITopBarReputationBar::cache() const
{
    const ServerController* server = world().service<ServerController>();
    return server ? &server->cachedData() : nullptr;
}

const ReputationRoadLevelInfo* ScreenSharedUITopBarReputationBar::LevelInfo(std::int32_t level) const
{
    const ServerCachedData* data = cache();
    const ReputationRoadInfo* road = data ? data->reputationRoadInfo().get() : nullptr;
    return road ? road->GetLevelInfo(level) : nullptr;
}

std::int32_t ScreenSharedUITopBarReputationBar::XpRequired(std::int32_t level) const
{
    const ReputationRoadLevelInfo* info = LevelInfo(level);
    return info ? info->xpRequired : 0;
}

void ScreenSharedUITopBarReputationBar::SetUp()
{
    const ServerCachedData* data = cache();
    const UserReputationRoadData* user = data ? data->userReputationRoad().get() : nullptr;
    // A reference to the world's slot, which Spew empties, so the level and XP are copied out
    // below.
    const auto& pending = spewData();
    std::int32_t level = 0;
    std::int32_t xp = 0;
    if (pending)
    {
        level = pending->fromLevelValue();
        xp = pending->fromXpValue();
    }
    else if (user != nullptr)
    {
        level = user->currentLevel();
        xp = user->currentXp();
    }
    ShowLevel(level);
    // The bar counts towards the level after the shown one: at level 3 the XP is set against what
    // level 4 requires.
    SetBarValue(xp, level + 1);
    // Must come last, because Spew may call CheckForChange at once, and that compares the cache
    // with the level and XP just shown.
    if (pending)
        Spew();
}

void ScreenSharedUITopBarReputationBar::ShowLevel(std::int32_t level)
{
    _displayedLevel = level;
    if (UIText* text = _levelText.Get())
        text->SetText(std::to_string(level));
    const ServerCachedData* data = cache();
    const ReputationRoadInfo* road = data ? data->reputationRoadInfo().get() : nullptr;
    const UserReputationRoadData* user = data ? data->userReputationRoad().get() : nullptr;
    // Both records are needed to judge a claim; if either is missing, the badge stays hidden.
    if (NotificationBadge* badge = _notificationBadge.Get())
        badge->SetDisplayed(road != nullptr && user != nullptr && !user->IsLevelClaimed(*road, level));
    if (ScreenSharedUITopBarReputationBarNextReward* next = _nextReward.Get(); next != nullptr && data != nullptr)
        next->SetUp(*data, level);
}

void ScreenSharedUITopBarReputationBar::SetBarValue(std::int32_t xp, std::int32_t targetLevel)
{
    ShowBarValue(xp, targetLevel, false, {});
}

void ScreenSharedUITopBarReputationBar::TweenBarValue(std::int32_t xp, std::int32_t targetLevel,
                                                      std::function<void()> done)
{
    ShowBarValue(xp, targetLevel, true, std::move(done));
}

void ScreenSharedUITopBarReputationBar::ShowBarValue(std::int32_t xp, std::int32_t targetLevel, bool tween,
                                                     std::function<void()> done)
{
    // Recorded when the fill starts, not when it ends, so a CheckForChange during the final tween
    // finds the XP already up to date and starts no second one.
    _displayedXp = xp;
    FillBarWithTextUI* bar = _fillBar.Get();
    if (bar == nullptr)
    {
        // With no bar to animate, the callback runs at once, so the chain of levels still reaches
        // the cached one.
        if (done)
            done();
        return;
    }
    const ReputationRoadLevelInfo* target = LevelInfo(targetLevel);
    const std::int32_t required = target ? target->xpRequired : 0;
    // Past the road's end the bar counts towards nothing: out of 0 it is full, with "Max Reputation".
    bar->SetOverrideText(
        target != nullptr
            ? std::string()
            : TextDefs::GetText(eTextType::General, eTextGeneral::Shared, "ReputationXpFullTitle").value_or(""));
    const float value = static_cast<float>(xp);
    const float maxValue = static_cast<float>(required);
    if (!tween)
    {
        bar->SetFill(value, maxValue);
        return;
    }
    const float toFraction = FillBarUI::Fraction(value, maxValue);
    // The speed depends on where the bar stands now: from 0.4 to 1.0 it is 0.6 per second.
    bar->TweenFill(value, maxValue, FillSpeed(bar->fillFraction(), toFraction), std::move(done));
}

void ScreenSharedUITopBarReputationBar::Spew()
{
    const auto pending = spewData();
    const ServerCachedData* data = cache();
    const UserReputationRoadData* user = data ? data->userReputationRoad().get() : nullptr;
    // One lower number is enough to count as a gain. From level 3 with 80 XP to level 4 with 20 XP
    // passes on the level alone, although the XP fell.
    if (pending && user != nullptr &&
        (pending->fromLevelValue() < user->currentLevel() || pending->fromXpValue() < user->currentXp()))
    {
        if (IconSpewUI* spew = _iconSpew.Get())
            spew->Spew(static_cast<float>(kSpewIconCount), pending->iconSpewOrigin(), kSpewDuration);
        else
            CheckForChange();
    }
    // Cleared whether or not icons flew, so one gain is played at most once.
    SetIconSpewData(std::nullopt);
}

void ScreenSharedUITopBarReputationBar::ReputationXpIncreasedHandler()
{
    if (spewData())
        Spew();
    else
        CheckForChange();
}

void ScreenSharedUITopBarReputationBar::CheckForChange()
{
    const ServerCachedData* data = cache();
    const UserReputationRoadData* user = data ? data->userReputationRoad().get() : nullptr;
    if (user == nullptr)
        return;
    // Levels go before XP, because XP starts again at 0 with each level. Shown level 3 against a
    // cached level 5 with 20 XP fills to level 4's requirement, then to level 5's, and then from 0
    // to 20 towards level 6. Once level and XP match the cache, neither branch runs and the chain
    // ends.
    if (_displayedLevel < user->currentLevel())
    {
        const std::int32_t next = _displayedLevel + 1;
        TweenBarValue(XpRequired(next), next, [this, next] { LevelComplete(next); });
    }
    else if (_displayedXp < user->currentXp())
    {
        TweenBarValue(user->currentXp(), _displayedLevel + 1, {});
    }
}

void ScreenSharedUITopBarReputationBar::LevelComplete(std::int32_t level)
{
    ShowLevel(level);
    // Also sets the displayed XP back to 0. If the full bar's value stayed, the smaller XP of the
    // new level would not count as a gain.
    SetBarValue(0, level + 1);
    CheckForChange();
}

FillBarWithTextUI* ScreenSharedUITopBarReputationBar::fillBar() const
{
    return _fillBar.Get();
}

IconSpewUI* ScreenSharedUITopBarReputationBar::iconSpew() const
{
    return _iconSpew.Get();
}

} // namespace sf
