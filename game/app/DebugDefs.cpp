/*
 * Polls debug keys and touches once a frame and runs the matching tool on the battle, the save
 * data, the sound or the player's account. Every tool tests IsDebugOn itself, so a direct call is
 * gated just like a key press. Battle tools find their targets by searching the world's scenes,
 * with no registration. The two account tools are coroutines that run as server tasks and log the
 * exceptions they catch.
 */
#include "game/app/DebugDefs.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/RuntimePlatform.h"
#include "game/app/App.h"
#include "game/audio/AudioController.h"
#include "game/input/InputController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/Reward.h"
#include "game/save/SaveDataController.h"
#include "game/screens/battle/ScreenWorldPlunder.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/ServerController.h"
#include "game/world/arena/ScreenWorldProgressionActivator.h"
#include "game/world/battle/BattlePlunderData.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitUser.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace sf
{

namespace
{

// The result reported for one battle. The team score includes the player's: they are equal with
// one user, as in the first row, and 500 of 700 with three in the next.
struct OnboardingBattle
{
    const char* battleId;
    std::int32_t users;
    std::int32_t teamScore;
    std::int32_t playerScore;
};

// Indexed by the battles completed so far.
constexpr OnboardingBattle kOnboardingBattles[] = {
    {"BattlePlunderJorosRestOnboarding1Info", 1, 140, 140},
    {"BattlePlunderJorosRestOnboarding2Info", 3, 700, 500},
    {"BattlePlunderJorosRestOnboarding3Info", 3, 700, 500},
    {"BattlePlunderFireLandsOnboarding1Info", 3, 3000, 1400},
};
// Taken from the table, so a new row also lengthens the skip loop. Rows must stay in the order the
// battles are completed, because the completed count is the index.
constexpr auto kOnboardingBattleCount = static_cast<std::int32_t>(std::size(kOnboardingBattles));
constexpr float kDebugScreenTouchHoldSeconds = 2.0f;

// Returns a snapshot of plain pointers, good only while those objects live. The search runs once
// per root into the same vector, so it relies on results being appended.
template <typename T> std::vector<T*> ComponentsInScenes(World& world)
{
    std::vector<T*> found;
    for (Scene* scene : world.scenes())
        for (GameObject* root : scene->roots())
            root->GetComponentsInChildren(found);
    return found;
}

// The battle screen whose gameplay runs; null otherwise.
template <typename T> T* RunningBattleScreen(World& world)
{
    // T also acts as a filter: ScreenWorld accepts any battle screen, ScreenWorldPlunder only that
    // kind.
    for (T* screen : ComponentsInScenes<T>(world))
        if (!screen->IsGameplayPaused())
            return screen;
    return nullptr;
}

// A list not yet cached reads as 0, the same as no battle completed, so callers that depend on the
// number refresh first.
std::int32_t BattlesComplete(const ServerController& server)
{
    const auto& battles = server.cachedData().battleSelectData();
    return battles != nullptr ? battles->battlesCompleteCount : 0;
}

std::shared_ptr<const Reward> MakeReward(eRewardType type, std::string id, std::int32_t amount)
{
    auto reward = std::make_shared<Reward>();
    reward->type = type;
    reward->id = std::move(id);
    reward->amount = amount;
    return reward;
}

// Drops the bool so that the task has the plain form also used for the reputation grant. Nothing
// is lost, as SkipOnboarding logs how it ended.
Task<> RunSkipOnboarding(ServerController& server)
{
    co_await DebugDefs::SkipOnboarding(server);
}

} // namespace

// The override wins both ways: false switches the tools off even in a debug build. Without one
// they are on when NDEBUG is not defined, and otherwise only in editor builds.
bool DebugDefs::IsDebugOn()
{
    if (_debugOnOverride)
        return *_debugOnOverride;
#if !defined(NDEBUG)
    return true;
#else
    return IsEditorBuild();
#endif
}

std::string DebugDefs::GodModeLabel()
{
    // The trailing space is the label's own.
    return isGodMode ? "GodMode: True " : "";
}

void DebugDefs::ManualUpdate(World& world)
{
    if (!IsDebugOn())
        return;
    InputController* input = InputController::Of(world);
    if (input == nullptr)
        return;
    const DeviceInput& keys = input->device();
    const auto& touches = input->touch().touches();
    // Needs exactly three touches, and only the first is tested for being down longer than the
    // hold time. The size test comes first, so front() is not called on an empty list.
    const bool threeFingersHeld = touches.size() == 3 && !touches.front()->isFinished() &&
                                  touches.front()->currentPressTime() > kDebugScreenTouchHoldSeconds;
    ScreenController* screens = world.service<ScreenController>();
    // Both gestures stay true on every frame they are held. The hierarchy and queue test keeps the
    // screen from being queued again each time.
    if (screens != nullptr && ((keys.GetKey(eKey::LeftCtrl) && keys.GetKey(eKey::D)) || threeFingersHeld) &&
        !screens->IsScreenInHierarchyOrQueue(eScreenType::Debug))
        screens->QueueActivation(eScreenType::Debug, {}, nullptr, nullptr, nullptr,
                                 eScreenActivationTransitionType::CacheCurrent);

    // These react to the press, not the hold; otherwise the toggles would flip on every frame the
    // key is down.
    if (keys.GetKeyDown(eKey::Num1))
        TriggerGodMode(world);
    if (keys.GetKeyDown(eKey::Num2))
        TriggerBattleProgressActiveActivators(world);
    if (keys.GetKeyDown(eKey::Num3))
        TriggerBattleProgressToNextStar(world);
    if (keys.GetKeyDown(eKey::Num4))
        TriggerBattleEndEarly(world);
    if (ServerController* server = App::server())
    {
        // Only started here: the work awaits several replies and goes on over later frames.
        if (keys.GetKeyDown(eKey::Num7))
            server->StartTask(RunSkipOnboarding(*server), "DebugDefs.SkipOnboarding");
        if (keys.GetKeyDown(eKey::Num8))
            server->StartTask(GrantReputationXp(*server), "DebugDefs.GrantReputationXp");
    }
    if (keys.GetKeyDown(eKey::Num0))
        TriggerDeleteAppAndPlayerSaveData();
    if (keys.GetKeyDown(eKey::M))
        ToggleMusic();
    if (keys.GetKeyDown(eKey::N))
        ToggleSoundEffects();
}

// Flips the flag before touching any unit, so the log, the units and the event's listeners all see
// the new value.
void DebugDefs::TriggerGodMode(World& world)
{
    if (!IsDebugOn())
        return;
    isGodMode = !isGodMode;
    DebugEx::Log(DebugLoggerChannels::kDebug, fmt::format("God Mode: {}", isGodMode ? "True" : "False"));
    for (WorldUnitUser* user : ComponentsInScenes<WorldUnitUser>(world))
        if (auto* health = user->gameObject().GetComponent<WorldUnitBaseHealth>())
        {
            // Switching off removes the invincibility but leaves health as it is; only switching
            // on fills it.
            health->SetInvincibility(isGodMode);
            if (isGodMode)
                health->FillHealth();
        }
    _godModeTriggeredEvent.Raise(isGodMode);
}

void DebugDefs::TriggerBattleProgressActiveActivators(World& world)
{
    // Any running battle will do here, whereas the star and early-end tools need a plunder battle.
    if (!IsDebugOn() || RunningBattleScreen<ScreenWorld>(world) == nullptr)
        return;
    // The arena's activators live in its own scene, beside the screen's.
    std::vector<ScreenWorldProgressionActivator*> active;
    for (ScreenWorldProgressionActivator* activator : ComponentsInScenes<ScreenWorldProgressionActivator>(world))
        if (activator->isActive())
            active.push_back(activator);
    // Completing one may end another: each is checked again first.
    for (ScreenWorldProgressionActivator* activator : active)
        if (activator->isActive())
            activator->TriggerComplete();
}

void DebugDefs::TriggerBattleProgressToNextStar(World& world)
{
    if (!IsDebugOn())
        return;
    ScreenWorldPlunder* screen = RunningBattleScreen<ScreenWorldPlunder>(world);
    BattlePlunderData* battle = screen != nullptr ? screen->battleData() : nullptr;
    if (battle == nullptr)
        return;
    // The first requirement above the team score is taken as the next star, which relies on
    // ascending order. With 100, 300 and 700 and a score of 140, it passes 100 and adds 160 to
    // reach 300. A score of exactly 300 moves on to 700, and past the last one nothing happens.
    for (const std::int32_t requirement : battle->plunderServerData().starScoreRequirements)
        if (battle->teamScore() < requirement)
        {
            const std::string player = ScreenWorld::localUserId();
            // The whole difference goes to the local player, and the screen is refreshed after the
            // score has changed.
            battle->AddScoreForUser(player, requirement - battle->teamScore());
            screen->RefreshScoreGiven(player, true);
            return;
        }
}

void DebugDefs::TriggerBattleEndEarly(World& world)
{
    if (!IsDebugOn())
        return;
    // Sets the end condition directly; the score is not raised to match.
    if (ScreenWorldPlunder* screen = RunningBattleScreen<ScreenWorldPlunder>(world))
        screen->SetWorldEndedStatus(eBattlePlunderEndCondition::CollectedAllStars);
}

void DebugDefs::TriggerDeleteAppAndPlayerSaveData()
{
    if (!IsDebugOn())
        return;
    if (SaveDataController* saves = App::saveData())
    {
        // The reload flag is set only when there was a save controller to clear.
        saves->ClearAppData();
        isAppReloadRequired = true;
    }
}

void DebugDefs::ToggleMusic()
{
    if (!IsDebugOn())
        return;
    // Passes the opposite of the current state, so no separate flag can drift from the
    // controller's.
    if (AudioController* audio = App::audioController())
        audio->SetAndSaveSoundtrackMuted(!audio->IsSoundtrackMuted());
}

void DebugDefs::ToggleSoundEffects()
{
    if (!IsDebugOn())
        return;
    if (AudioController* audio = App::audioController())
        audio->SetAndSaveSFXMute(!audio->IsSfxMuted());
}

// Returns true only if every stage was passed without an exception. Steps finished before a stop
// are not undone; a new run takes up from the server's battle count.
Task<bool> DebugDefs::SkipOnboarding(ServerController& server)
{
    if (!IsDebugOn())
        co_return false;
    DebugEx::Log("*** SKIP ONBOARDING ***");
    try
    {
        co_await server.RefreshBattleData();
        std::int32_t count = BattlesComplete(server);
        // Starts at the server's count: with 2 completed only rows 2 and 3 are sent, and with 4 or
        // more the loop is skipped.
        while (count < kOnboardingBattleCount)
        {
            DebugEx::Log(fmt::format("Battles complete {}", count));
            const OnboardingBattle& battle = kOnboardingBattles[count];
            protocol::BattleCompletion completion;
            completion.battleId = battle.battleId;
            completion.endCondition = static_cast<int>(eBattlePlunderEndCondition::CollectedAllStars);
            completion.numberOfUsers = battle.users;
            completion.teamScore = battle.teamScore;
            completion.playerScore = battle.playerScore;
            completion.playerPosition = 1;
            const auto response = co_await server.CompleteBattle(std::move(completion));
            // The count is read from the cache, so it has to be refreshed before it can show the
            // new battle.
            co_await server.RefreshBattleData();
            const std::int32_t after = BattlesComplete(server);
            // The count must grow. If it did not, the loop would send the same battle again
            // without end.
            if (response == nullptr || after <= count)
            {
                DebugEx::LogWarning(
                    DebugLoggerChannels::kDebug,
                    fmt::format("Skip onboarding stopped: completing {} left the count at {}", battle.battleId, after));
                co_return false;
            }
            count = after;
        }

        co_await server.RefreshUserStarSystem();
        const auto& starSystem = server.cachedData().userStarSystemData();
        const auto* info = server.cachedData().starSystemInfo().get();
        // The list is tested for null and for being empty before slot 0 is read. A slot in another
        // state is left alone, so a repeated run does not unlock it twice.
        if (starSystem != nullptr && !starSystem->slots.empty() &&
            starSystem->slots[0].state(info) == eStarSystemSlotState::Locked)
            co_await server.UnlockStarSystemSlot(0);

        co_await server.RefreshUserReputationRoad();
        // Level 2 is claimed only once reached and not yet claimed: level 3 with claims {1} claims
        // it, with {1, 2} it does not.
        if (const auto& road = server.cachedData().userReputationRoad();
            road != nullptr && road->currentLevel() > 1 &&
            std::find(road->claimedLevels().begin(), road->claimedLevels().end(), 2) == road->claimedLevels().end())
            co_await server.ClaimReputationLevel(2);

        // The tokens carry the id of the component levelled up next, so the grant comes first.
        std::vector<RewardPtr> tokens{MakeReward(eRewardType::Token, "UnitUserHullVikingLongship", 10)};
        const auto granted = co_await server.DebugGiveRewards(std::move(tokens));
        // Caught below, so a refused grant ends like any other failure, with a warning and false.
        if (granted == nullptr)
            throw std::runtime_error("the debug reward was not granted");
        co_await server.LevelUpUnitComponent("UnitUserHullVikingLongship");
        co_await server.SetUnitLoadoutComponent("1", "UnitUserWeaponFlamethrower");

        // Fetched again because the slot may have changed since the unlock. If it is not ready the
        // chest is left, and the run still counts as complete.
        co_await server.RefreshUserStarSystem();
        if (const auto& slots = server.cachedData().userStarSystemData();
            slots != nullptr && !slots->slots.empty() &&
            slots->slots[0].state(server.cachedData().starSystemInfo().get()) == eStarSystemSlotState::Ready)
            co_await server.ClaimStarSystemChest(0);
    }
    catch (const std::exception& e)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kDebug, std::string("Skip onboarding stopped: ") + e.what());
        co_return false;
    }
    DebugEx::Log("*** ONBOARDING COMPLETE ***");
    co_return true;
}

// Grants a fixed 500 and logs what was asked for beside what was given, as the two lists can
// differ. A null response ends it without a log line.
Task<> DebugDefs::GrantReputationXp(ServerController& server)
{
    if (!IsDebugOn())
        co_return;
    try
    {
        std::vector<RewardPtr> xp{MakeReward(eRewardType::Xp, "ReputationXp", 500)};
        const auto response = co_await server.DebugGiveRewards(std::move(xp));
        if (response == nullptr)
            co_return;
        for (const RewardPtr& reward : response->requestedRewards)
            DebugEx::Log(fmt::format("***** RequestedRewards  Type: {}  ||  Id: {}  ||  Amount: {} *****",
                                     ToText(reward->type), reward->id, reward->amount));
        for (const RewardPtr& reward : response->actualRewards)
        {
            // An entry may be a plain Reward with no balance. The cast then gives null, and the
            // line prints 0 and False as placeholders, not as real results.
            const auto* result = dynamic_cast<const RewardResult*>(reward.get());
            DebugEx::Log(fmt::format("ActualRewards ***** Type: {}  ||  Id: {}  ||  Amount: {}  ||  NewBalance: {}  || "
                                     "BonusApplied: {} *****",
                                     ToText(reward->type), reward->id, reward->amount,
                                     result != nullptr ? result->newBalance : 0,
                                     result != nullptr && result->bonusApplied ? "True" : "False"));
        }
    }
    catch (const std::exception& e)
    {
        // Handled here so that a failed request ends as a warning and does not leave the task as
        // an exception.
        DebugEx::LogWarning(DebugLoggerChannels::kDebug, std::string("The reputation grant failed: ") + e.what());
    }
}

} // namespace sf
