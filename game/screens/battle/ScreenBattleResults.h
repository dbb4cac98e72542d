#pragma once
// The results screen after every plunder battle. While its intro plays it completes the battle with the
// server, which grants the rewards; once both are done it shows the ranking, the team score on the star
// bar and the granted rewards, one panel after the other. It also leaves the spew data of the stars, gold
// and reputation that fly on the next screens, and its continue button leads to the hub.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/Reward.h"
#include "game/progression/StarSystem.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/world/battle/BattlePlunderData.h"

#include <memory>
#include <optional>
#include <vector>

namespace sf
{

class ButtonGenericImageAndText;
class OnboardingBlockerCollection;
class ScreenBattleResultsRewardList;
class ScreenBattleResultsUIUserList;
class ScreenElementTransition;
class ScreenWorld;
class TimelineDirector;
class UIStarScoreBar;
class UIText;

// What the world screen hands over when its battle ends.
class ScreenBattleResultsInitialiseData final : public IScreenInitialiseData
{
public:
    ScreenBattleResultsInitialiseData(ScreenWorld* worldScreen, std::shared_ptr<BattleData> battleData);
    // Null once the world screen has gone.
    ScreenWorld* worldScreen() const;
    const std::shared_ptr<BattleData>& battleData() const { return _battleData; }

private:
    Ref<ScreenWorld> _worldScreen;
    std::shared_ptr<BattleData> _battleData;
};

class ScreenBattleResults final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResults>& type);
    eScreenType screenType() const override { return eScreenType::BattleResults; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    // Input stays off while the battle is being completed, and for good when that failed (the restart
    // popup is over the screen then).
    void EnableInput() override;

    void ContinueButtonPressedHandler();

    // Nothing when the battle was no plunder battle or the local user had no record in it.
    const std::optional<protocol::BattleCompletion>& completeData() const { return _completeData; }
    // The last battle's, kept after the screen has gone (the simulator and tests read it); one per world,
    // that of the world bound to the calling thread (see World::bound).
    static const std::optional<protocol::BattleCompletion>& lastCompleteData();
    static void ClearLastCompleteData();

    bool isBattleMarkedComplete() const { return _isBattleMarkedComplete; }
    bool isIntroDirectorStopped() const { return _isIntroDirectorStopped; }
    bool isBattleCompletionFailed() const { return _isBattleCompletionFailed; }
    // True once the results have started to show; they are shown once per activation.
    bool isResultsDisplayed() const { return _isResultsDisplayed; }
    const std::vector<std::shared_ptr<const RewardResult>>& givenRewards() const { return _givenRewards; }
    ScreenBattleResultsUIUserList* uiUserList() const;
    ScreenBattleResultsRewardList* uiRewardList() const;
    UIStarScoreBar* uiStarScoreBar() const;
    UIText* titleBannerText() const;
    // Raised when the continue button has slid in, the last step of showing the results.
    EventSink<> resultsShownEvent() { return _resultsShownEvent.sink(); }

protected:
    Task<> Load() override;
    void ActivatePost() override;
    Task<> Unload() override;

private:
    const BattlePlunderData* plunderBattle() const;
    void MarkBattleComplete();
    Task<> MarkBattleCompleteAsync(protocol::BattleCompletion completion, std::vector<UserStarSystemSlot> keptSlots);
    void IntroDirectorStoppedHandler();
    void DisplayResults();
    Task<> DisplayResultsAsync();
    glm::vec2 SpewOrigin() const;
    // A battle started on its own (no starting screen) ends the game once its results are up or its
    // completion failed, and a logged-in player's reports have gone.
    bool IsStartedOnItsOwn() const;
    Task<> QuitOnceReported();

    std::shared_ptr<ScreenBattleResultsInitialiseData> _initialiseData;
    Ref<OnboardingBlockerCollection> _onboardingCollection;
    Ref<TimelineDirector> _introDirector;
    Ref<UIText> _titleBannerText;
    Ref<ScreenElementTransition> _scoreBarPanelTransition;
    Ref<ButtonGenericImageAndText> _continuebutton;
    Ref<ScreenElementTransition> _continueButtonTransition;
    Ref<ScreenBattleResultsUIUserList> _uiUserList;
    Ref<UIStarScoreBar> _uiStarScoreBar;
    Ref<ScreenBattleResultsRewardList> _uiRewardList;
    bool _isBattleMarkedComplete = false;
    bool _isIntroDirectorStopped = false;
    bool _isMarkingBattleComplete = false;
    bool _isBattleCompletionFailed = false;
    bool _isResultsDisplayed = false;
    std::vector<std::shared_ptr<const RewardResult>> _givenRewards;
    std::optional<protocol::BattleCompletion> _completeData;
    ScopedConnection _introStoppedConnection;
    Event<> _resultsShownEvent;
};

} // namespace sf
