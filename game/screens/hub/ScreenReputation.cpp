/*
 * Builds the reputation road from cached data, scrolls it to the player's level and handles the
 * claiming of level rewards. Load creates the segments, then sizes and centres the content, then
 * advances onboarding; the later steps depend on the segments already existing. A segment's claim
 * event reaches ClaimReward, which hands a chest to the chest screen or starts ClaimInPlace for
 * other rewards. _isClaiming and the disabled input together hold off further claims while one
 * runs. Unload drops the claim subscriptions before it releases the segments.
 */
#include "game/screens/hub/ScreenReputation.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScrollRect.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerButton.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/CurrenciesInfo.h"
#include "game/progression/ReputationRoad.h"
#include "game/progression/ServerCachedData.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/hub/ScreenChestRewardInitialiseData.h"
#include "game/screens/hub/ScreenReputationSegment.h"
#include "game/screens/hub/ScreenReputationSegmentReward.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/server/ServerController.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

void ScreenReputation::RegisterType(TypeBuilder<ScreenReputation>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_onboardingCollection", &ScreenReputation::_onboardingCollection, "the screen's onboarding steps")
        .Field("_onboardingBlockerLevel2Claim", &ScreenReputation::_onboardingBlockerLevel2Claim,
               "the step that lifts the segment of its claimed-level requirement")
        .Field("_titleText", &ScreenReputation::_titleText, "the screen's title")
        .Field("_scrollRect", &ScreenReputation::_scrollRect, "scrolls the road")
        .Field("_scrollRectTransform", &ScreenReputation::_scrollRectTransform, "the scroll view's rectangle")
        .Field("_contentLayoutGroup", &ScreenReputation::_contentLayoutGroup, "lines the segments up")
        .Field("_topBar", &ScreenReputation::_topBar, "the shared top bar");
}

// Null when the world has no server controller, so callers check the result before reading from
// it.
const ServerCachedData* ScreenReputation::cache() const
{
    const ServerController* server = world().service<ServerController>();
    return server ? &server->cachedData() : nullptr;
}

// Segments are stored highest level first, so with levels numbered from 1 without gaps, level L of
// n sits at n - L. Of 10 segments, level 3 gives index 7. Level 0 gives 10, clamped to 9, the
// lowest level; level 10 gives 0, clamped to 1.
int ScreenReputation::CentredSegmentIndex(int segmentCount, std::int32_t currentLevel)
{
    // With fewer than two segments the clamp's lower bound would exceed its upper one, which
    // std::clamp does not allow.
    if (segmentCount < 2)
        return 0;
    return std::clamp(segmentCount - currentLevel, 1, segmentCount - 1);
}

Task<> ScreenReputation::Load()
{
    if (ScreenSharedUITopBar* topBar = _topBar.Get())
    {
        topBar->SetUp(ScreenSharedUITopBarMainButton::eType::Back);
        if (ScreenSharedUITopBarReputationBar* bar = topBar->reputationLevelBar())
            bar->gameObject().SetActive(false);
    }
    if (UIText* title = _titleText.Get())
        title->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenReputation, "Title").value_or(""));
    const ServerCachedData* data = cache();
    // Without a road the load still completes: the title and top bar stay up, with no segments and
    // no onboarding step.
    if (data == nullptr || data->reputationRoadInfo() == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, "The reputation screen has no road to show");
        co_return;
    }
    // The scene is loaded afresh on every opening, so this runs once per screen.
    CreateSegments(*data);
    LayOutContent(*data);
    ProgressOnboarding();
    co_return;
}

void ScreenReputation::CreateSegments(const ServerCachedData& data)
{
    UIScrollRect* scroll = _scrollRect.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    // Without scroll content, the segments are placed under the screen's own object.
    GameObject& parent = content ? content->gameObject() : gameObject();
    const auto& levels = data.reputationRoadInfo()->levels;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
    {
        GameObject* instance = AssetLoader::InstantiateObject(ScreenReputationSegment::kAssetKey, &parent);
        auto* segment = instance ? instance->GetComponent<ScreenReputationSegment>() : nullptr;
        // An instance without the segment component is released and its level skipped, so the road
        // can hold fewer segments than the data has levels.
        if (segment == nullptr)
        {
            DebugEx::LogError(DebugLoggerChannels::kScreen,
                              fmt::format("\"{}\" has no segment at its root", ScreenReputationSegment::kAssetKey));
            if (instance != nullptr)
                AssetLoader::ReleaseInstantiate(instance);
            continue;
        }
        instance->SetName(fmt::format("Level{}", it->first));
        // Created highest first but laid out lowest first, so the road reads left to right.
        if (RectTransform* rect = segment->rectTransform())
            rect->SetAsFirstSibling();
        // The stored connection lets Unload end the subscription, whose handler captures this
        // screen.
        _segmentClaims.push_back(
            segment->rewardClaimEvent().Subscribe([this](std::int32_t level) { ClaimReward(level); }));
        segment->SetUp(it->first, data);
        _segments.emplace_back(segment);
    }
}

// Gives the content the width its layout asks for, then decides whether the road scrolls and where
// it starts. Must run after CreateSegments, as the width comes from the segments in the layout
// group.
void ScreenReputation::LayOutContent(const ServerCachedData& data)
{
    UIScrollRect* scroll = _scrollRect.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = _scrollRectTransform.Get();
    if (content == nullptr || view == nullptr)
        return;
    float width = 0.0f;
    if (HorizontalLayoutGroup* layout = _contentLayoutGroup.Get())
        width = layout->PreferredSize().x;
    content->SetSizeWithCurrentAnchors(0, width);
    // Applies the new width to the layout now, so that CentreOn reads segment positions that match
    // it.
    if (UISystem* ui = UISystem::Find(world()))
        ui->ForceUpdateCanvases();
    // A road exactly as wide as the view counts as fitting: scrolling goes off and the centred
    // index stays -1, meaning no segment was centred.
    const bool fits = width <= view->size().x;
    scroll->SetHorizontal(!fits);
    _centredSegmentIndex = -1;
    if (fits || _segments.empty())
        return;
    _centredSegmentIndex = CentredSegmentIndex(static_cast<int>(_segments.size()), data.currentReputationLevel());
    if (ScreenReputationSegment* segment = _segments[static_cast<std::size_t>(_centredSegmentIndex)].Get())
        CentreOn(*segment);
}

// Converts a segment's position into the scroll view's 0 to 1 range and jumps there, leaving the
// vertical position alone.
void ScreenReputation::CentreOn(const ScreenReputationSegment& segment)
{
    UIScrollRect* scroll = _scrollRect.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = _scrollRectTransform.Get();
    const RectTransform* rect = segment.rectTransform();
    if (content == nullptr || view == nullptr || rect == nullptr)
        return;
    const float overflow = content->size().x - view->size().x;
    // Nothing to scroll; this also keeps the division below from having a zero divisor.
    if (overflow <= 0.0f)
        return;
    // How far the segment's centre lies from the content's left edge, in the content's units.
    const float centre = content->CanvasToLocal(rect->position()).x + content->size().x * content->pivot().x;
    // Half the view is subtracted to put the segment in the middle. With content 2000 wide, a view
    // of 800 and a centre at 600, this is (600 - 400) / 1200, about 0.17. A centre at 200 gives a
    // negative value, clamped to 0, so segments near an end stay off centre.
    const float x = std::clamp((centre - view->size().x * 0.5f) / overflow, 0.0f, 1.0f);
    scroll->SetNormalizedPosition({x, scroll->normalizedPosition().y});
    // Ends any leftover scroll motion, which would otherwise carry the road away from the position
    // just set.
    scroll->StopMovement();
}

// Runs after loading and again after a successful claim in place. Segments are created at run
// time, so the claim step is given its segment's rectangle here, before the collection is asked to
// move on. If the step has no claimed-level requirement, or that level has no segment, its
// transform is left as it is.
void ScreenReputation::ProgressOnboarding()
{
    if (OnboardingBlockerButton* claim = _onboardingBlockerLevel2Claim.Get())
        if (const auto* level = RequirementInfo::GetFirstInfoOfType<RequirementReputationLevelClaimedInfo>(
                claim->activateRequirementInfos()))
            if (ScreenReputationSegment* segment = GetSegment(level->level))
                claim->SetIsolateTransform(segment->gameObject().GetComponent<RectTransform>());
    if (OnboardingBlockerCollection* collection = _onboardingCollection.Get())
        collection->TryProgressToNextBlocker();
}

// Searches by level rather than by index, skipping references whose object is gone; null means
// that no live segment shows the level.
ScreenReputationSegment* ScreenReputation::GetSegment(std::int32_t level) const
{
    for (const auto& segment : _segments)
        if (ScreenReputationSegment* live = segment.Get(); live != nullptr && live->level() == level)
            return live;
    return nullptr;
}

// Keeps the storage order, highest level first. Dead references are left out, so an index here can
// differ from one in _segments.
std::vector<ScreenReputationSegment*> ScreenReputation::segments() const
{
    std::vector<ScreenReputationSegment*> live;
    for (const auto& segment : _segments)
        if (ScreenReputationSegment* s = segment.Get())
            live.push_back(s);
    return live;
}

// Checks a claim and chooses its route. The type of the level's first reward alone decides between
// the chest screen and a claim on this screen.
void ScreenReputation::ClaimReward(std::int32_t level)
{
    const ServerCachedData* data = cache();
    const ReputationRoadInfo* road = data ? data->reputationRoadInfo().get() : nullptr;
    const UserReputationRoadData* user = data ? data->userReputationRoad().get() : nullptr;
    // One claim at a time, and only of a level the cache says is waiting: a second press during a claim, or
    // a press on a stale button, must not ask the server to grant the level twice.
    if (_isClaiming || road == nullptr || user == nullptr || !user->CanClaimLevel(*road, level))
    {
        DebugEx::LogWarning(
            DebugLoggerChannels::kScreen,
            fmt::format("Reputation level {} is not waiting to be claimed; the press is ignored", level));
        return;
    }
    ScreenReputationSegment* segment = GetSegment(level);
    const ReputationRoadLevelInfo* info = road->GetLevelInfo(level);
    const Reward* first = info ? info->firstReward() : nullptr;
    // Still ahead of the flag and the input lock, so leaving here needs no undoing.
    if (segment == nullptr || first == nullptr)
        return;
    // From here on, a path that stays on this screen must clear the flag and enable input again,
    // as ClaimInPlace does at both of its exits. The chest path leaves both as they are.
    _isClaiming = true;
    DisableInput();
    if (first->type == eRewardType::Chest)
    {
        // The chest screen takes over: it shows the chest at once and reveals what the claim grants. Input
        // stays off here, as this screen is leaving.
        ScreenController* controller = world().service<ScreenController>();
        ServerController* server = world().service<ServerController>();
        // If either service is missing, the chest is claimed in place like any other reward.
        if (controller != nullptr && server != nullptr)
        {
            // The queued activation and the claim share this object, so the chest screen can be on
            // its way before the server answers. The name hides the cache pointer declared above.
            auto data = std::make_shared<ScreenChestRewardInitialiseData>();
            controller->QueueActivation(eScreenType::ChestReward, {}, data, FadeEffect(kChestFadeSeconds),
                                        FadeEffect(kChestFadeSeconds), eScreenActivationTransitionType::DeactivateAll);
            data->ClaimReputationLevel(*server, level);
            return;
        }
    }
    StartTask(ClaimInPlace(level), "ScreenReputation.ClaimReward");
}

// Claims a reward without leaving the screen. It takes just the level and looks up the segment,
// view and reward itself; ClaimReward has already set the flag and disabled input, and this task
// must undo both.
Task<> ScreenReputation::ClaimInPlace(std::int32_t level)
{
    ServerController* server = world().service<ServerController>();
    ScreenReputationSegment* segment = GetSegment(level);
    ScreenReputationSegmentReward* view = segment ? segment->reward() : nullptr;
    const ServerCachedData* data = cache();
    const ReputationRoadLevelInfo* info =
        data && data->reputationRoadInfo() ? data->reputationRoadInfo()->GetLevelInfo(level) : nullptr;
    const Reward* first = info ? info->firstReward() : nullptr;
    // Nothing has been sent yet, so releasing the claim lock is all the cleanup needed.
    if (server == nullptr || view == nullptr || first == nullptr)
    {
        _isClaiming = false;
        EnableInput();
        co_return;
    }
    const bool isGold = first->type == eRewardType::VirtualCurrency && first->id == InventoryDefs::kCurrencyGoldId;
    // Set before the request, while the cache still holds the gold amount from before the claim;
    // the reward's position on screen is where the coins start.
    if (isGold)
        ScreenSharedUITopBarCurrencyGold::SetIconSpewData(ScreenSharedUITopBarCurrencyGoldIconSpewData(
            view->contentPosition(), data->GetCurrencyAmount(InventoryDefs::kCurrencyGoldId)));
    view->SetClaimLoading(true);
    bool claimed = false;
    try
    {
        // The task waits here for the server. A failure arrives as an exception and is caught, so
        // the steps below run either way and claimed tells the outcomes apart.
        co_await server->ClaimReputationLevel(level);
        claimed = true;
    }
    catch (const std::exception&)
    {
        // The server controller has logged it and shows its popup. Nothing was granted, so no coins may fly
        // later from a claim that failed.
        if (isGold)
            ScreenSharedUITopBarCurrencyGold::SetIconSpewData(std::nullopt);
    }
    view->SetClaimLoading(false);
    // Redrawn after a failure too, so the segment shows whatever the cache now says about the
    // level.
    segment->RefreshReward(server->cachedData());
    if (claimed)
        if (AudioController* audio = world().service<AudioController>())
            audio->PlaySFX(eAudioSfxName::RewardSfx, eAudioSfxPlayMode::PlayOnce);
    // The lock is lifted before onboarding advances, so the next step begins with input enabled. A
    // failed claim leaves onboarding where it was.
    _isClaiming = false;
    EnableInput();
    if (claimed)
        ProgressOnboarding();
}

// Subscriptions go first, so no claim can reach this screen while its segments are being released.
// Segments already destroyed are skipped, and clearing the list drops the remaining references.
Task<> ScreenReputation::Unload()
{
    _segmentClaims.clear();
    for (const auto& segment : _segments)
        if (ScreenReputationSegment* live = segment.Get())
            AssetLoader::ReleaseInstantiate(&live->gameObject());
    _segments.clear();
    co_return;
}

ScreenSharedUITopBar* ScreenReputation::topBar() const
{
    return _topBar.Get();
}

UIScrollRect* ScreenReputation::scrollRect() const
{
    return _scrollRect.Get();
}

} // namespace sf
