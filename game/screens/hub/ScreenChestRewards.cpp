/*
 * Runs the chest screen as three views in turn, the opening, the single rewards and the full list,
 * and then queues the way back to the hub. Each view raises a finished event, and the handlers
 * connected in OnEnable start the next step. The rewards need both the end of the opening and the
 * answer of the claim, which may come in either order, so TryProgress is called from the opening's
 * event and again from Update. SetUp has to run before Load and TryProgress, because both
 * dereference _initialiseData.
 */
#include "game/screens/hub/ScreenChestRewards.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/ChestInfo.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/hub/ScreenChestRewardInitialiseData.h"
#include "game/screens/hub/ScreenChestRewardsEntry.h"
#include "game/screens/hub/ScreenChestRewardsStates.h"
#include "game/server/ServerController.h"

namespace sf
{

void ScreenChestRewards::RegisterType(TypeBuilder<ScreenChestRewards>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_stateChestOpening", &ScreenChestRewards::_stateChestOpening, "the chest dropping in and opening")
        .Field("_stateIndividualRewards", &ScreenChestRewards::_stateIndividualRewards, "one reward at a time")
        .Field("_stateAllRewards", &ScreenChestRewards::_stateAllRewards, "every reward, and the way back");
}

void ScreenChestRewards::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    // The cast gives null for a null pointer as well as for data of another type, so one check
    // covers both.
    _initialiseData = std::dynamic_pointer_cast<ScreenChestRewardInitialiseData>(initialiseData);
    // The fallback's reward list is empty but present. A missing one would read as a claim still
    // running, and TryProgress would wait for it without end.
    if (_initialiseData == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The chest screen was opened without a chest to open");
        // An empty grant: the player still gets the way back to the hub.
        _initialiseData = std::make_shared<ScreenChestRewardInitialiseData>(std::string(), RewardResults{});
    }
}

void ScreenChestRewards::OnEnable()
{
    ScreenBase::OnEnable();
    // Cleared first, so that enabling again does not leave a handler connected twice.
    _connections.clear();
    if (ScreenChestRewardsStateChestOpening* opening = _stateChestOpening.Get())
        _connections.push_back(opening->finishedEvent().Subscribe(
            [this]
            {
                // TryProgress tests for this state, so it is set before the call. If the claim has
                // not answered yet, the opening stays in it and Update tries again.
                _stateChestOpening.Get()->SetState(ScreenChestRewardsStateChestOpening::eState::AwaitingRewards);
                TryProgress();
            }));
    if (ScreenChestRewardsStateIndividualRewards* individual = _stateIndividualRewards.Get())
        _connections.push_back(individual->finishedEvent().Subscribe([this] { ShowAllRewards(); }));
    if (ScreenChestRewardsStateAllRewards* all = _stateAllRewards.Get())
        _connections.push_back(all->finishedEvent().Subscribe([this] { ContinueHandler(); }));
}

void ScreenChestRewards::OnDisable()
{
    _connections.clear();
    ScreenBase::OnDisable();
}

Task<> ScreenChestRewards::Load()
{
    // Both flags are only ever set during a showing, so a screen object that is shown again needs
    // them reset here.
    _isDisplayingRewards = false;
    _isLeaving = false;
    if (ScreenChestRewardsStateIndividualRewards* individual = _stateIndividualRewards.Get())
        individual->gameObject().SetActive(false);
    if (ScreenChestRewardsStateAllRewards* all = _stateAllRewards.Get())
        all->gameObject().SetActive(false);
    const ServerController* server = world().service<ServerController>();
    const auto& chests = server ? server->cachedData().chestInfo() : nullptr;
    const Chest* chest = chests ? chests->GetChestInfo(_initialiseData->chestId()) : nullptr;
    // Without the table's entry the chest is drawn by its id, which the chests' art ids follow.
    const std::string assetId = chest ? chest->assetId : _initialiseData->chestId();
    // AnimateIn also switches the opening's object back on, which the None state turned off in an
    // earlier showing.
    if (ScreenChestRewardsStateChestOpening* opening = _stateChestOpening.Get())
        opening->AnimateIn(assetId);
    // Nothing is awaited here; the co_return makes the body a coroutine, as its Task<> return type
    // needs.
    co_return;
}

bool ScreenChestRewards::WasTapped() const
{
    InputController* input = world().service<InputController>();
    return input != nullptr && input->WasContinueTapped();
}

void ScreenChestRewards::Update()
{
    if (status() != eScreenStatus::Active || !isInputEnabled())
        return;
    // The tap is offered to both views, and each ignores it unless it is waiting for input. The
    // single-reward view must also be active, since disabling it does not clear its waiting flag.
    if (WasTapped())
    {
        if (ScreenChestRewardsStateChestOpening* opening = _stateChestOpening.Get())
            opening->Tap();
        if (ScreenChestRewardsStateIndividualRewards* individual = _stateIndividualRewards.Get();
            individual && individual->gameObject().activeSelf())
            individual->Tap();
    }
    // Polled, because the answer of the claim only changes the data object and raises no event
    // there.
    TryProgress();
}

void ScreenChestRewards::TryProgress()
{
    ScreenChestRewardsStateChestOpening* opening = _stateChestOpening.Get();
    if (status() != eScreenStatus::Active || _isDisplayingRewards || opening == nullptr ||
        opening->state() != ScreenChestRewardsStateChestOpening::eState::AwaitingRewards)
        return;
    // A failed claim leaves the screen here, under the server controller's popup and its restart.
    const auto& results = _initialiseData->rewardResults();
    if (!results)
        return;
    _isDisplayingRewards = true;
    // None also deactivates the opening's object, which clears the chest away before the rewards
    // appear.
    opening->SetState(ScreenChestRewardsStateChestOpening::eState::None);
    if (ScreenChestRewardsStateAllRewards* all = _stateAllRewards.Get())
        all->gameObject().SetActive(false);
    // Only kinds with an entry are revealed: a grant of other kinds alone is an empty reveal, not a blank card.
    _shownResults.clear();
    // Null results are dropped too. A Token, a kind without an entry and a VirtualCurrency leave
    // the first and the third, in that order, and both later views get this same list.
    for (const auto& result : *results)
        if (result != nullptr && ScreenChestRewardsEntry::HasEntry(result->type))
            _shownResults.push_back(result);
    ScreenChestRewardsStateIndividualRewards* individual = _stateIndividualRewards.Get();
    // An empty list must not reach Show, which would play the sound and wait for a tap with no
    // card standing.
    if (_shownResults.empty() || individual == nullptr)
    {
        ShowAllRewards();
        return;
    }
    individual->Show(_shownResults);
}

void ScreenChestRewards::ShowAllRewards()
{
    // Switching the view off runs its OnDisable, which releases the last card.
    if (ScreenChestRewardsStateIndividualRewards* individual = _stateIndividualRewards.Get())
        individual->gameObject().SetActive(false);
    ScreenChestRewardsStateAllRewards* all = _stateAllRewards.Get();
    if (all == nullptr)
    {
        // Without the list view there is no button to press, so the screen leaves at once.
        ContinueHandler();
        return;
    }
    all->Show(_shownResults);
}

void ScreenChestRewards::ContinueHandler()
{
    // The continue button may be pressed again while the 0.5 s fade runs; the flag keeps that to
    // one queued activation.
    if (_isLeaving)
        return;
    _isLeaving = true;
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueActivation(eScreenType::Hub, {}, nullptr, FadeEffect(kHubFadeSeconds),
                                    FadeEffect(kHubFadeSeconds), eScreenActivationTransitionType::DeactivateAll);
}

} // namespace sf
