/*
 * Runs the battle, bench, balance and sweep commands through Sim and judges them by exit code,
 * output text, JSON and written files. The tests share one convention: 0 is success, 1 is a fault
 * found while running, and 2 is a command line that was refused. Repeatability is checked by
 * running the same seeds twice and comparing the dumped JSON, once the fields that measure real
 * time are erased. The sweep tests share one short battle, so that whole runs stay affordable; the
 * others keep runs short with a time cap.
 */
#include "engine/core/Json.h"
#include "tests/tools/sim/SimRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sf
{
namespace
{

namespace fs = std::filesystem;

using testing::Sim;
using testing::SimRun;

TEST(BattleCommands, BadFlagsExitWithTwoAndSayWhatWasWrong)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is only a fragment that must occur in the error stream, so the command may
    // print more around it. The rows cover a missing flag, a flag without its value, a value that
    // is no number, a value out of range and an unknown flag. Note that "nan" must be refused too:
    // it is not above 0, though a test for "0 or less" would let it through.
    const std::vector<Case> cases = {
        {{"battle"}, "--battle ID is required"},
        {{"battle", "--seed", "3"}, "--battle ID is required"},
        {{"battle", "--battle"}, "unknown or incomplete option \"--battle\""},
        {{"battle", "--battle", "B", "--seed", "x"}, "--seed takes a whole number"},
        {{"battle", "--battle", "B", "--seed", "-4"}, "--seed takes a whole number"},
        {{"battle", "--battle", "B", "--users", "0"}, "--users takes a whole number 1 or more"},
        {{"battle", "--battle", "B", "--max-seconds", "0"}, "--max-seconds takes a number of seconds above 0"},
        {{"battle", "--battle", "B", "--max-seconds", "nan"}, "--max-seconds takes a number of seconds above 0"},
        {{"battle", "--battle", "B", "--fast"}, "unknown or incomplete option \"--fast\""},
        {{"bench", "--seed", "x"}, "--seed takes a whole number"},
        {{"bench", "--runs", "0"}, "--runs takes a whole number 1 or more"},
        {{"bench", "--jobs", "2"}, "unknown or incomplete option \"--jobs\""},
        {{"balance", "--out", "x"}, "--battles N and --out DIR are required"},
        {{"balance", "--battles", "2"}, "--battles N and --out DIR are required"},
        {{"balance", "--battles", "0", "--out", "x"}, "--battles takes a whole number 1 or more"},
        {{"balance", "--battles", "1", "--out", "x", "--max-seconds", "-1"}, "--max-seconds takes a number"},
        {{"sweep", "--seeds", "5-2"}, "--seeds takes A-B"},
        {{"sweep", "--seeds", "1-x"}, "--seeds takes A-B"},
        {{"sweep", "--seeds"}, "unknown or incomplete option \"--seeds\""},
        {{"sweep", "--battles", ","}, "--battles takes a comma-separated list"},
        {{"sweep", "--jobs", "0"}, "--jobs takes a whole number 1 or more"},
        {{"sweep", "--max-seconds", "0"}, "--max-seconds takes a number of seconds above 0"},
        {{"sweep", "--fast"}, "unknown or incomplete option \"--fast\""},
    };
    for (const Case& c : cases)
    {
        const SimRun run = Sim(c.args);
        // The joined command line goes into the failure text, since all rows share the same two
        // expectations.
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        EXPECT_EQ(run.code, 2) << line;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << line << "\n" << run.err;
    }
}

TEST(BattleCommands, AnUnknownBattleIsAFaultNamingIt)
{
    const SimRun run = Sim({"battle", "--battle", "BattleNoSuch", "--seed", "1"});
    // The flags are well formed, so this is 1 and not the 2 of a usage mistake.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("no battle \"BattleNoSuch\""), std::string::npos) << run.err;
}

TEST(BattleCommands, TheJsonOfOneSeedRepeatsApartFromPerformance)
{
    // The cap of 3 seconds is shorter than this battle, which is why timeCapReached is expected to
    // be true below.
    const std::vector<std::string> args = {"battle",        "--battle", "BattlePlunderJorosRestOnboarding2Info",
                                           "--seed",        "7",        "--autopilot",
                                           "--max-seconds", "3",        "--json"};
    Json first = Json::parse(Sim(args).out);
    Json second = Json::parse(Sim(args).out);
    ASSERT_TRUE(first.contains("performance"));
    for (const char* key : {"wallSeconds", "physicsStepsPerWallSecond", "speedUp", "tickMicroseconds",
                            "libraryStepMicroseconds", "peakMemoryMegabytes"})
        EXPECT_TRUE(first["performance"].contains(key)) << key;
    // These figures depend on the machine and its load, so they differ between equal runs.
    // Everything left must match to the last character, including key order.
    first.erase("performance");
    second.erase("performance");
    EXPECT_EQ(first.dump(), second.dump());
    EXPECT_EQ(first["timeCapReached"], true);
    EXPECT_EQ(first["users"], 3);
}

// The onboarding battle the first-run path opens: short, so two seeds run quickly to their end.
constexpr const char* kSweepBattle = "BattlePlunderJorosRestOnboarding1Info";

TEST(BattleCommands, ASweepOfAnOnboardingBattleEndsEveryRunAndWorkersAgreeWithOneProcess)
{
    const SimRun table = Sim({"sweep", "--seeds", "1-2", "--battles", kSweepBattle});
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_NE(table.out.find("stars min/mean/max"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(kSweepBattle), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("sweep: 2 runs, seeds 1-2"), std::string::npos) << table.out;

    // Runs the same two-seed sweep with extra flags added and returns its JSON without the wall
    // time, the one field that may differ between equal sweeps.
    const auto summary = [](const std::vector<std::string>& extra)
    {
        std::vector<std::string> args = {"sweep", "--seeds", "1-2", "--battles", kSweepBattle, "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const SimRun run = Sim(args);
        EXPECT_EQ(run.code, 0) << run.err;
        Json json = Json::parse(run.out);
        json.erase("wallSeconds");
        return json;
    };
    const Json inProcess = summary({});
    ASSERT_EQ(inProcess["battles"].size(), 1u);
    const Json& battle = inProcess["battles"][0];
    EXPECT_EQ(battle["battle"], kSweepBattle);
    EXPECT_EQ(battle["runs"], 2);
    // Each run adds one to the count of the condition that ended it, so the counts must add up to
    // the two seeds, however they are split: 2, or 1 and 1. TimeCap is ruled out by name, because
    // a capped run would be counted as well.
    int ended = 0;
    for (const auto& [name, count] : battle["endConditions"].items())
    {
        EXPECT_NE(name, "TimeCap");
        ended += count.get<int>();
    }
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(battle["timeCapSeeds"].empty());
    EXPECT_LE(battle["stars"]["min"].get<double>(), battle["stars"]["mean"].get<double>());
    EXPECT_LE(battle["stars"]["mean"].get<double>(), battle["stars"]["max"].get<double>());
    EXPECT_GT(battle["seconds"]["min"].get<double>(), 0.0);
    // Forked workers hand each run back; the summary must not depend on who ran what.
    EXPECT_EQ(summary({"--jobs", "2"}).dump(), inProcess.dump());
}

TEST(BattleCommands, ASweepRunAtItsTimeCapFailsTheSweepNamingBattleAndSeed)
{
    // Half a second is too short for the battle to end, so both seeds hit the cap. The sweep then
    // fails with 1, yet still prints its table, where the two runs show up as "TimeCap 2".
    const SimRun run = Sim({"sweep", "--seeds", "3-4", "--battles", kSweepBattle, "--max-seconds", "0.5"});
    EXPECT_EQ(run.code, 1);
    for (const char* seed : {"seed 3", "seed 4"})
        EXPECT_NE(run.err.find(fmt::format("sweep: {} {} reached its time cap", kSweepBattle, seed)), std::string::npos)
            << run.err;
    EXPECT_NE(run.out.find("TimeCap 2"), std::string::npos) << run.out;
}

TEST(BattleCommands, ASweepOfAnUnknownBattleIsAFaultNamingIt)
{
    // A real battle comes first in the list, so one good name must not hide the unknown one behind
    // it.
    const SimRun run = Sim({"sweep", "--seeds", "1", "--battles", std::string(kSweepBattle) + ",BattleNoSuch"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("no battle \"BattleNoSuch\""), std::string::npos) << run.err;
}

TEST(BattleCommands, ATinyBalanceRunWritesOneRowPerBattleRun)
{
    // The random suffix keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("saltfire-balance-" + std::to_string(std::random_device{}()));
    const SimRun run = Sim({"balance", "--battles", "1", "--out", dir.string(), "--max-seconds", "1"});
    // Without gnuplot the plot fails, but the table is written all the same.
    EXPECT_TRUE(run.code == 0 || run.err.find("gnuplot") != std::string::npos) << run.err;
    std::ifstream csv(dir / "balance.csv");
    ASSERT_TRUE(csv) << run.err;
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header,
              "battle,hull,weapon,captain,seed,endCondition,stars,teamScore,wonAtLeastOneStar,simulatedSeconds");
    // Battle names are gathered in a set while rows are counted, so a battle written twice makes
    // the two numbers differ at the end.
    std::set<std::string> battles;
    std::string row;
    int rows = 0;
    while (std::getline(csv, row))
    {
        ++rows;
        std::vector<std::string> cells;
        std::stringstream cellStream(row);
        for (std::string cell; std::getline(cellStream, cell, ',');)
            cells.push_back(cell);
        // Splitting with getline yields no cell after a final comma: "a,b," gives a and b only.
        // The empty last cell is added by hand so that the count of 10 holds for such a row too.
        if (!row.empty() && row.back() == ',')
            cells.emplace_back();
        ASSERT_EQ(cells.size(), 10u) << row;
        battles.insert(cells[0]);
        // Searching backwards from position 0 can match only at the start, so these are prefix
        // checks.
        EXPECT_EQ(cells[1].rfind("UnitUserHull", 0), 0u) << row;
        EXPECT_EQ(cells[2].rfind("UnitUserWeapon", 0), 0u) << row;
        EXPECT_EQ(cells[3].rfind("UnitUserCaptain", 0), 0u) << row;
        // With one run of each battle, the seed is 1 in every row.
        EXPECT_EQ(cells[4], "1") << row;
        // Every run is expected to last until the cap of 1 second, written with two decimals.
        EXPECT_EQ(cells[9], "1.00") << row;
    }
    EXPECT_EQ(static_cast<int>(battles.size()), rows) << "one run of each battle";
    EXPECT_GE(rows, 4);
    // The picture is required only when the command succeeded, as a failed plot is accepted above.
    if (run.code == 0)
    {
        EXPECT_TRUE(fs::exists(dir / "balance.png"));
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace sf
