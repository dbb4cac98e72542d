/*
 * Runs the results screen as two jobs side by side: the intro timeline, and the request that
 * completes the battle on the server. Load starts both, and whichever ends second calls
 * DisplayResults, which a flag limits to one run per activation. Without a battle record or a
 * logged-in player the completion counts as done at once, and the results appear without rewards.
 * A failed request leaves them hidden and input off. Once shown, the screen either waits for the
 * continue button or, for a battle started on its own, ends the game.
 */
#include "game/screens/battle/ScreenBattleResults.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/analytics/AnalyticsController.h"
#include "game/audio/AudioController.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/CurrenciesInfo.h"
#include "game/progression/ReputationRoad.h"
#include "game/progression/ServerCachedData.h"
#include "game/screens/battle/ScreenBattleResultsRewardList.h"
#include "game/screens/battle/ScreenBattleResultsSpewData.h"
#include "game/screens/battle/ScreenBattleResultsUIUserCell.h"
#include "game/screens/battle/ScreenBattleResultsUIUserList.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/battle/UIStarScoreBar.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/screens/shared/ScreenSharedUITopBarCurrencyGold.h"
#include "game/screens/shared/ScreenSharedUITopBarReputationBar.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <fmt/format.h>

#include <chrono>

namespace sf
{

namespace
{
// A logged-in run's last reports (the battle's end, the results screen) get this long to leave before a
// battle started on its own ends the game; offline they wait in the queue file for the next start.
constexpr std::chrono::seconds kReportGrace{5};
// Waits between the steps of DisplayResultsAsync. Counted from the score panel's start, the user
// list starts at 0.2 s, the reward list at 0.9 s and the continue button at 1.4 s.
constexpr float kScoreBarPanelDelay = 0.2f;
constexpr float kUserListDuration = 0.7f;
constexpr float kRewardListDelay = 0.5f;

// Kept per world rather than in a plain static, so that several worlds in one process do not
// overwrite each other's last battle.
struct LastCompleteData
{
    std::optional<protocol::BattleCompletion> data;
};
} // namespace

const std::optional<protocol::BattleCompletion>& ScreenBattleResults::lastCompleteData()
{
    return World::boundLocal<LastCompleteData>().data;
}

void ScreenBattleResults::ClearLastCompleteData()
{
    World::boundLocal<LastCompleteData>().data.reset();
}

// The world screen is held by a Ref that reads null once it is gone, while the battle data is
// shared: the results can still be read after the world screen has been deactivated.
ScreenBattleResultsInitialiseData::ScreenBattleResultsInitialiseData(ScreenWorld* worldScreen,
                                                                     std::shared_ptr<BattleData> battleData)
    : _worldScreen(worldScreen), _battleData(std::move(battleData))
{
}

ScreenWorld* ScreenBattleResultsInitialiseData::worldScreen() const
{
    return _worldScreen.Get();
}

// The strings are the names the members are registered under, so they must follow the members
// exactly, down to the lower-case b of _continuebutton. ContinueButtonPressedHandler is registered
// too, as nothing in this class calls it.
void ScreenBattleResults::RegisterType(TypeBuilder<ScreenBattleResults>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_onboardingCollection", &ScreenBattleResults::_onboardingCollection,
               "the results' onboarding steps, shown once the continue button is in place")
        .Field("_introDirector", &ScreenBattleResults::_introDirector, "plays the intro; the results wait for it")
        .Field("_titleBannerText", &ScreenBattleResults::_titleBannerText, "how the battle ended")
        .Field("_scoreBarPanelTransition", &ScreenBattleResults::_scoreBarPanelTransition,
               "slides the team score panel in")
        .Field("_continuebutton", &ScreenBattleResults::_continuebutton, "back to the hub")
        .Field("_continueButtonTransition", &ScreenBattleResults::_continueButtonTransition,
               "slides the continue button in, last")
        .Field("_uiUserList", &ScreenBattleResults::_uiUserList, "the ranking")
        .Field("_uiStarScoreBar", &ScreenBattleResults::_uiStarScoreBar, "the team score against the stars")
        .Field("_uiRewardList", &ScreenBattleResults::_uiRewardList, "the granted rewards")
        .Method("ContinueButtonPressedHandler", &ScreenBattleResults::ContinueButtonPressedHandler);
}

ScreenBattleResultsUIUserList* ScreenBattleResults::uiUserList() const
{
    return _uiUserList.Get();
}
ScreenBattleResultsRewardList* ScreenBattleResults::uiRewardList() const
{
    return _uiRewardList.Get();
}
UIStarScoreBar* ScreenBattleResults::uiStarScoreBar() const
{
    return _uiStarScoreBar.Get();
}
UIText* ScreenBattleResults::titleBannerText() const
{
    return _titleBannerText.Get();
}

void ScreenBattleResults::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    // Data of another type casts to null. The screen still opens then, with an empty title, no
    // completion request and no ranking.
    _initialiseData = std::dynamic_pointer_cast<ScreenBattleResultsInitialiseData>(initialiseData);
    if (!_initialiseData)
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The battle results were opened without a battle");
}

// Null without initialise data, without battle data, or for a battle of another kind. The pointer
// is borrowed from _initialiseData and is valid only as long as that is kept.
const BattlePlunderData* ScreenBattleResults::plunderBattle() const
{
    return _initialiseData ? dynamic_cast<const BattlePlunderData*>(_initialiseData->battleData().get()) : nullptr;
}

// Refuses while either flag is set, whoever asks, so a general call to enable input cannot open
// the continue button in the middle of a completion.
void ScreenBattleResults::EnableInput()
{
    if (_isMarkingBattleComplete || _isBattleCompletionFailed)
        return;
    ScreenBase::EnableInput();
}

Task<> ScreenBattleResults::Load()
{
    // State is cleared here and not only at construction, since one screen object can be activated
    // again and would otherwise take the previous battle for completed and displayed.
    _isBattleMarkedComplete = false;
    _isIntroDirectorStopped = false;
    _isMarkingBattleComplete = false;
    _isBattleCompletionFailed = false;
    _isResultsDisplayed = false;
    _givenRewards.clear();
    _completeData.reset();
    const BattlePlunderData* battle = plunderBattle();
    if (battle != nullptr)
        _completeData = battle->GetCompleteData(ScreenWorld::localUserId());
    // Written even when empty, so a battle without a record does not leave the previous one's data
    // behind.
    world().local<LastCompleteData>().data = _completeData;
    if (UIText* banner = _titleBannerText.Get())
        banner->SetText(battle != nullptr ? battle->GetEndConditionTitle() : std::string());
    if (ButtonGenericImageAndText* button = _continuebutton.Get())
        button->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenBattleResults, "ContinueButton").value_or(""));

    // Comes after _completeData is filled, which it reads, and before the intro, so that the
    // request uses the intro's playing time.
    MarkBattleComplete();

    TimelineDirector* intro = _introDirector.Get();
    if (intro != nullptr && intro->timeline() != nullptr)
    {
        // Subscribed before Play, so a stop raised right away is not missed. Without an intro or
        // its timeline the handler is called directly; otherwise the results would wait for an
        // event that never comes.
        _introStoppedConnection =
            intro->stoppedEvent().Subscribe([this](TimelineDirector&) { IntroDirectorStoppedHandler(); });
        intro->Play();
    }
    else
        IntroDirectorStoppedHandler();
    co_return;
}

void ScreenBattleResults::ActivatePost()
{
    if (AudioController* audio = world().service<AudioController>())
        audio->PlaySFX(eAudioSfxName::RewardFanfareSfx, eAudioSfxPlayMode::PlayOnce);
}

Task<> ScreenBattleResults::Unload()
{
    // Dropping the connection unsubscribes the lambda, which holds a bare pointer to this screen.
    _introStoppedConnection = {};
    co_return;
}

glm::vec2 ScreenBattleResults::SpewOrigin() const
{
    const ScreenBaseUI* screenUi = ui();
    return screenUi != nullptr && screenUi->rectTransform() != nullptr ? screenUi->rectTransform()->position()
                                                                       : glm::vec2(0.0f);
}

void ScreenBattleResults::MarkBattleComplete()
{
    // Input is off from here in every case. The two early returns leave both blocking flags false,
    // so the next EnableInput call takes effect; after a request is started,
    // MarkBattleCompleteAsync turns it on again.
    DisableInput();
    ServerController* server = world().service<ServerController>();
    const BattlePlunderData* battle = plunderBattle();
    if (!_completeData)
    {
        // The save can be reset mid-battle from the debug tools; then there is no player to complete for,
        // and the ranking shows without rewards.
        if (battle != nullptr)
            DebugEx::LogError(DebugLoggerChannels::kScreen,
                              fmt::format("The battle {} has no record for the local user \"{}\": nothing to complete",
                                          battle->plunderServerData().battleId, ScreenWorld::localUserId()));
        // Counts as complete although nothing was sent: the intro's handler shows the results only
        // when this is set.
        _isBattleMarkedComplete = true;
        return;
    }
    const protocol::BattleCompletion& data = *_completeData;
    DebugEx::Log(DebugLoggerChannels::kScreen,
                 fmt::format("CompleteBattle battleId={} endCondition={} numberOfUsers={} teamScore={} playerScore={} "
                             "playerPosition={} playerDeaths={} playerPerksSelectedCount={}",
                             data.battleId, data.endCondition, data.numberOfUsers, data.teamScore, data.playerScore,
                             data.playerPosition, data.playerDeaths, data.playerPerksSelectedCount));
    if (server == nullptr || !server->currentPlayer())
    {
        DebugEx::Log(DebugLoggerChannels::kScreen, "Not logged in: the battle's results show without rewards");
        _isBattleMarkedComplete = true;
        return;
    }
    const ServerCachedData& cache = server->cachedData();
    // The slots before the battle's stars: the hub's stars fly from these to the refreshed ones.
    std::vector<UserStarSystemSlot> keptSlots =
        cache.userStarSystemData() ? cache.userStarSystemData()->slots : std::vector<UserStarSystemSlot>();
    // The top bar's counters start from the balances before the battle's rewards.
    const glm::vec2 origin = SpewOrigin();
    ScreenSharedUITopBarCurrencyGold::SetIconSpewData(
        ScreenSharedUITopBarCurrencyGoldIconSpewData(origin, cache.GetCurrencyAmount(InventoryDefs::kCurrencyGoldId)));
    const auto& reputation = cache.userReputationRoad();
    ScreenSharedUITopBarReputationBar::SetIconSpewData(ScreenSharedUITopBarReputationBarIconSpewData(
        origin, reputation ? reputation->currentXp() : 0, reputation ? reputation->currentLevel() : 0));
    // Set before the task starts, because the task clears it. Set afterwards, it could stay true
    // for good if the task ended at once, and input would never return.
    _isMarkingBattleComplete = true;
    StartTask(MarkBattleCompleteAsync(data, std::move(keptSlots)), "ScreenBattleResults.MarkBattleComplete");
}

// Both parameters are taken by value because the coroutine outlives the call that started it. The
// completion is thus a copy, and moving it into the request leaves _completeData intact for its
// readers.
Task<> ScreenBattleResults::MarkBattleCompleteAsync(protocol::BattleCompletion completion,
                                                    std::vector<UserStarSystemSlot> keptSlots)
{
    ServerController* server = world().service<ServerController>();
    std::shared_ptr<const RewardsResponse> response;
    try
    {
        response = co_await server->CompleteBattle(std::move(completion));
    }
    catch (const std::exception& e)
    {
        // The server controller shows its restart popup; the results stay hidden under it.
        _isMarkingBattleComplete = false;
        // Blocks EnableInput from now on. _isBattleMarkedComplete stays false, so the intro's end
        // does not show the results either.
        _isBattleCompletionFailed = true;
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            std::string("The battle could not be completed: ") + e.what());
        co_return;
    }
    _isBattleMarkedComplete = true;
    _givenRewards =
        response ? RewardResultsOf(response->actualRewards) : std::vector<std::shared_ptr<const RewardResult>>();
    // The cache is read again after the request: keptSlots holds the stars from before the battle,
    // the cache those after it, and the receiver gets the start slots built from the two. Without
    // a receiver the step is skipped.
    if (auto* receiver = world().service<IScreenBattleResultsSpewReceiver>())
    {
        const ServerCachedData& cache = server->cachedData();
        const std::vector<UserStarSystemSlot> refreshed =
            cache.userStarSystemData() ? cache.userStarSystemData()->slots : std::vector<UserStarSystemSlot>();
        receiver->SetStarSpewData(
            {SpewOrigin(), BuildStarAnimationStartSlots(keptSlots, refreshed, cache.starSystemInfo().get())});
    }
    // Must be cleared before EnableInput, which would otherwise return without doing anything. If
    // the intro takes 3 s and the server 5 s, the results are shown from here at 5 s; with the
    // times swapped, IntroDirectorStoppedHandler shows them.
    _isMarkingBattleComplete = false;
    if (_isIntroDirectorStopped)
        DisplayResults();
    EnableInput();
}

// Lets only the first call through, so the world screen is queued for deactivation once. That
// happens when the intro ends, whether or not the server has answered.
void ScreenBattleResults::IntroDirectorStoppedHandler()
{
    if (_isIntroDirectorStopped)
        return;
    _isIntroDirectorStopped = true;
    ScreenController* controller = world().service<ScreenController>();
    if (ScreenWorld* worldScreen = _initialiseData ? _initialiseData->worldScreen() : nullptr;
        controller != nullptr && worldScreen != nullptr)
        controller->QueueDeactivation(*worldScreen);
    if (_isBattleMarkedComplete)
        DisplayResults();
}

void ScreenBattleResults::DisplayResults()
{
    if (_isResultsDisplayed)
        return;
    _isResultsDisplayed = true;
    StartTask(DisplayResultsAsync(), "ScreenBattleResults.DisplayResults");
}

// Fills every panel before the first one moves, then brings them in one after another. Missing
// panels are skipped, but their waits still pass, so the timing stays the same.
Task<> ScreenBattleResults::DisplayResultsAsync()
{
    const BattlePlunderData* battle = plunderBattle();
    ScreenBattleResultsUIUserList* userList = _uiUserList.Get();
    if (battle != nullptr && userList != nullptr)
    {
        const std::vector<BattlePlunderUserScoreData>& ordered = battle->orderedUserScoreDatas();
        const std::vector<ScreenBattleResultsUIUserCell*> cells = userList->userCells();
        const std::string localUserId = ScreenWorld::localUserId();
        if (ordered.size() > cells.size())
            DebugEx::LogWarning(
                DebugLoggerChannels::kScreen,
                fmt::format("The results show {} of the battle's {} users", cells.size(), ordered.size()));
        // Pairs cells and users by rank and stops at the shorter list: with 5 cells and 6 users
        // the sixth is left out and the warning above is logged. The third argument is true only
        // for first place among at least two users; a lone user gets false.
        for (std::size_t i = 0; i < cells.size() && i < ordered.size(); ++i)
        {
            const BattleUserData& user = ordered[i].userData();
            cells[i]->SetUser(user, ordered[i].score(), i == 0 && ordered.size() > 1, user.IsPlayer(localUserId));
        }
    }
    if (UIStarScoreBar* bar = _uiStarScoreBar.Get(); bar != nullptr && battle != nullptr)
    {
        bar->SetUpMarkers(battle->plunderServerData().starScoreRequirements);
        bar->SetScore(battle->teamScore());
    }
    // Rewards come only from the server, and their icons read its cache.
    if (ScreenBattleResultsRewardList* rewards = _uiRewardList.Get())
        if (const ServerController* server = world().service<ServerController>())
            rewards->LoadCells(_givenRewards, server->cachedData());

    if (ScreenElementTransition* panel = _scoreBarPanelTransition.Get())
        panel->TransitionIn();
    co_await WaitSeconds(kScoreBarPanelDelay);
    // Started on the list and not awaited, so the next wait runs alongside the list's transition
    // and alone decides when the rewards follow.
    if (userList != nullptr)
        userList->StartTask(userList->TransitionInAsync(), "ScreenBattleResultsUIUserList.TransitionIn");
    co_await WaitSeconds(kUserListDuration);
    if (ScreenBattleResultsRewardList* rewards = _uiRewardList.Get(); rewards != nullptr && rewards->transition())
        rewards->transition()->TransitionIn();
    co_await WaitSeconds(kRewardListDelay);
    // Awaited, unlike the panels before it: the onboarding step and the event must come after the
    // button has arrived.
    if (ScreenElementTransition* continueTransition = _continueButtonTransition.Get())
        co_await continueTransition->TransitionInAsync();
    // Not at load: the battle is not yet marked complete there and the continue button is still off screen.
    if (OnboardingBlockerCollection* collection = _onboardingCollection.Get())
        collection->TryProgressToNextBlocker();
    _resultsShownEvent.Raise();

    // A battle started on its own has no hub to go on to: the game ends once its results are up.
    if (IsStartedOnItsOwn())
        co_await QuitOnceReported();
}

// Without a screen controller the answer is false, so the game is not ended on missing
// information.
bool ScreenBattleResults::IsStartedOnItsOwn() const
{
    const ScreenController* controller = world().service<ScreenController>();
    return controller != nullptr && controller->startingScreenType() == eScreenType::None;
}

void ScreenBattleResults::ContinueButtonPressedHandler()
{
    ScreenController* controller = world().service<ScreenController>();
    // The input check also absorbs a second press: the first one disables input below, so the hub
    // is queued only once.
    if (controller == nullptr || !isInputEnabled())
        return;
    // The world screen has already gone: only this one is replaced.
    DisableInput();
    controller->QueueActivation(eScreenType::Hub, {}, nullptr, FadeEffect(0.5f), FadeEffect(0.5f),
                                eScreenActivationTransitionType::DeactivateCurrent);
}

// Waits until no report is queued and none is being sent, checking every 0.05 s for at most the 5
// s of grace. Without a logged-in player or analytics it quits straight away. The request to quit
// is raised in either case, so reports that do not get through cannot keep the game open.
Task<> ScreenBattleResults::QuitOnceReported()
{
    const ServerController* server = world().service<ServerController>();
    const AnalyticsController* analytics = world().service<AnalyticsController>();
    if (server != nullptr && server->currentPlayer() && analytics != nullptr)
    {
        // Wall time, not game time: a headless run's frames pass far faster than the requests they wait for.
        const auto until = std::chrono::steady_clock::now() + kReportGrace;
        while ((analytics->queuedCount() > 0 || analytics->sending()) && std::chrono::steady_clock::now() < until)
            co_await WaitSeconds(0.05f, eTimeStream::Unscaled);
    }
    DebugEx::Log(DebugLoggerChannels::kScreen, "The battle is over and no screen follows it: quitting");
    AppEvents::quitRequestedEvent().Raise();
}

} // namespace sf
