/*
 * Runs whole battles in fixed frames and compares what comes out, mostly as JSON text. A
 * simulation is built from options, advanced by Run or frame by frame with Step, and then gives an
 * outcome with its counters, end condition and trace hash. The same seed must repeat exactly,
 * different seeds may part, and a run that reaches its time cap must say so. The ships test steps
 * by hand first, so that it can reach into the world before letting the battle run on.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/launcher/BattleSimulation.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/ScreenWorldUnitController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sf
{
namespace
{

constexpr const char* kOnboarding2 = "BattlePlunderJorosRestOnboarding2Info";

BattleSimulationOptions Options(std::uint64_t seed, float maxSeconds, const char* battle = kOnboarding2)
{
    BattleSimulationOptions options;
    options.battleId = battle;
    options.seed = seed;
    options.isAutopilot = true;
    options.maxSeconds = maxSeconds;
    return options;
}

// The simulation is a temporary and is gone when this returns, so two calls in a row never have
// two battles alive at once.
Json RunToJson(const BattleSimulationOptions& options)
{
    return BattleSimulation(options).Run().ToJson();
}

TEST(BattleSimulation, TheSameSeedTwiceInOneProcessGivesTheSameOutcome)
{
    // Long enough for the screen to load, the arena to start and the first ships and items to appear.
    const Json first = RunToJson(Options(7, 20.0f));
    const Json second = RunToJson(Options(7, 20.0f));
    EXPECT_EQ(first.dump(), second.dump());
    // Two runs that both failed to load would also be equal, and this rules that out.
    EXPECT_NE(first["worldStatus"], "NotLoaded") << "the world screen never opened";
}

// Returns null while no scene holds a controller, so callers look again after each step.
ScreenWorldUnitController* FindUnitController(World& world)
{
    for (Scene* scene : world.scenes())
        for (GameObject* root : scene->roots())
            if (auto* found = root->GetComponentInChildren<ScreenWorldUnitController>(true))
                return found;
    return nullptr;
}

// The users' ships sailing under AI, counted and traced. Where the world screen does not yet hand the
// users to their spawn points itself, the test does it as the screen will.
BattleSimulationOutcome RunWithShips(std::uint64_t seed)
{
    BattleSimulation simulation(Options(seed, 30.0f));
    ScreenWorldUnitController* units = nullptr;
    // Looks before it steps, and stops when the controller appears or the battle ends. A null
    // after the loop therefore means that the battle ended first.
    while ((units = FindUnitController(simulation.world())) == nullptr && simulation.Step())
    {
    }
    EXPECT_NE(units, nullptr) << "the arena never loaded";
    // One more frame gives the world screen its chance to place the users. Reading the count
    // without it could lead to placing them twice.
    simulation.Step();
    if (units != nullptr && units->userUnitCount() == 0)
    {
        std::vector<WorldUnitUserData> users;
        for (const auto& user : simulation.launch().users)
            users.push_back(user->ToWorldUnitUserData("LocalPlayer"));
        const BattleModeClientData& battle = *simulation.launch().clientBattle;
        units->ApplyUserDataToUserSpawnPoints(
            users, WorldUnitUserSpawnRules{battle.id(), battle.respawnType(), battle.respawnCountdown()});
    }
    // Carries on from the frames already stepped, up to the cap of 30 s.
    return simulation.Run();
}

TEST(BattleSimulation, UsersShipsAreCountedAndTheTraceRepeatsForASeed)
{
    const BattleSimulationOutcome first = RunWithShips(11);
    const BattleSimulationOutcome second = RunWithShips(11);
    // The player and two bots.
    EXPECT_EQ(first.userShipsSpawned, 3);
    EXPECT_EQ(first.ToJson().dump(), second.ToJson().dump());
    // Once the world screen spawns the users itself, both runs have the ships and this check has nothing to say.
    const BattleSimulationOutcome idle = BattleSimulation(Options(11, 30.0f)).Run();
    if (idle.userShipsSpawned == 0)
    {
        EXPECT_NE(first.eventTraceHash, idle.eventTraceHash) << "the ships' arrivals are part of the trace";
    }
}

TEST(BattleSimulation, DifferentSeedsCanDiffer)
{
    // Equal outcomes collapse into one entry, so two different texts among the four seeds are
    // enough.
    std::set<std::string> outcomes;
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
        outcomes.insert(RunToJson(Options(seed, 2.0f)).dump());
    EXPECT_GT(outcomes.size(), 1u);
}

TEST(BattleSimulation, ReachingTheTimeCapIsReportedAsSuch)
{
    BattleSimulation simulation(Options(3, 2.0f));
    const BattleSimulationOutcome outcome = simulation.Run();
    // The cap and a real ending are separate results: a battle cut off by time isn't reported as
    // ended.
    EXPECT_TRUE(outcome.isTimeCapReached);
    EXPECT_FALSE(outcome.isEnded);
    EXPECT_EQ(outcome.EndConditionText(), "TimeCap");
    // 2 s at 0.02 s a frame.
    EXPECT_EQ(outcome.frames, 100);
    EXPECT_DOUBLE_EQ(outcome.simulatedSeconds, 2.0);
    // Every frame is one physics step.
    EXPECT_EQ(outcome.physicsSteps, 100u);
    EXPECT_TRUE(simulation.isFinished());
    EXPECT_FALSE(simulation.Step()) << "a finished battle runs no further";
    // The refused Step adds no frame, and the outcome can still be read after the finish.
    EXPECT_EQ(simulation.Outcome().frames, 100);
}

TEST(BattleSimulation, TheDefaultCapFollowsTheCountdown)
{
    struct Case
    {
        const char* battle;
        float cap;
    };
    // The first battle has no countdown and gets the fixed cap. The second counts down from 240 s,
    // and its cap adds a margin to that.
    for (const Case& c : {Case{kOnboarding2, BattleSimulation::kCapWithoutCountdownSeconds},
                          Case{"BattlePlunderJorosRest1Info", 240.0f + BattleSimulation::kCapAfterCountdownSeconds}})
    {
        BattleSimulationOptions options = Options(1, 0.0f, c.battle);
        // Options() always fills in a cap, so it has to be cleared for the default to apply.
        options.maxSeconds.reset();
        EXPECT_FLOAT_EQ(BattleSimulation(options).maxSeconds(), c.cap) << c.battle;
    }
}

TEST(BattleSimulation, AnUnknownBattleIsRefusedBeforeAnyFrame)
{
    // Neither Run nor Step is called: the constructor itself must throw.
    EXPECT_THROW(BattleSimulation(Options(1, 1.0f, "BattleNoSuch")), BattleLaunchError);
}

} // namespace
} // namespace sf
