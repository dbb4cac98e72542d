/*
 * Runs whole battles from a battle id, a seed and a time cap, with the autopilot on, and checks
 * what comes out. Options builds the settings and RunToJson turns one run into JSON, so that two
 * runs can be compared as text. The other tests use a simulation directly to look at its cap, its
 * frame count and its refusal to start.
 */
#include "game/battle/BattleSimulation.h"

#include "engine/core/World.h"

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

// Every call builds a new simulation, so two calls share nothing but the state of the process.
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
    // Two runs that never got going would also be equal, so this makes sure that there was a
    // battle to compare.
    EXPECT_NE(first["worldStatus"], "NotLoaded") << "the world screen never opened";
}

TEST(BattleSimulation, DifferentSeedsCanDiffer)
{
    std::set<std::string> outcomes;
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
        outcomes.insert(RunToJson(Options(seed, 2.0f)).dump());
    // Two distinct outcomes among the four are enough, so some seeds may coincide.
    EXPECT_GT(outcomes.size(), 1u);
}

TEST(BattleSimulation, ReachingTheTimeCapIsReportedAsSuch)
{
    BattleSimulation simulation(Options(3, 2.0f));
    const BattleSimulationOutcome outcome = simulation.Run();
    EXPECT_TRUE(outcome.isTimeCapReached);
    EXPECT_FALSE(outcome.isEnded);
    EXPECT_EQ(outcome.EndConditionText(), "TimeCap");
    // 100 frames for 2 seconds means a step of 0.02 s.
    EXPECT_EQ(outcome.frames, 100);
    EXPECT_DOUBLE_EQ(outcome.simulatedSeconds, 2.0);
    // Every frame is one physics step.
    EXPECT_EQ(outcome.physicsSteps, 100u);
    EXPECT_TRUE(simulation.isFinished());
    EXPECT_FALSE(simulation.Step()) << "a finished battle runs no further";
    EXPECT_EQ(simulation.Outcome().frames, 100);
}

TEST(BattleSimulation, TheDefaultCapFollowsTheCountdown)
{
    struct Case
    {
        const char* battle;
        float cap;
    };
    for (const Case& c : {Case{kOnboarding2, BattleSimulation::kCapWithoutCountdownSeconds},
                          Case{"BattlePlunderJorosRest1Info", 240.0f + BattleSimulation::kCapAfterCountdownSeconds}})
    {
        BattleSimulationOptions options = Options(1, 0.0f, c.battle);
        // The cap must be unset to get the default; the 0.0f from Options would count as a given
        // value.
        options.maxSeconds.reset();
        EXPECT_FLOAT_EQ(BattleSimulation(options).maxSeconds(), c.cap) << c.battle;
    }
}

TEST(BattleSimulation, AnUnknownBattleIsRefusedBeforeAnyFrame)
{
    // Run is never called: the constructor itself throws.
    EXPECT_THROW(BattleSimulation(Options(1, 1.0f, "BattleNoSuch")), BattleLaunchError);
}

} // namespace
} // namespace sf
