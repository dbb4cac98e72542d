/*
 * Calls the duel command directly with string streams and checks that a seed fixes the result,
 * that the JSON keys keep their order and that bad arguments are refused.
 */
#include "engine/core/Json.h"
#include "tools/sim/SimCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Checks the exit code itself and returns only standard output; the error text appears just when
// the code is wrong.
std::string RunDuel(const std::vector<std::string>& args, int expectedCode = 0)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunDuelCommand(args, out, err), expectedCode) << err.str();
    return out.str();
}

TEST(DuelCommandTest, SameSeedPrintsTheSameResult)
{
    const std::string first = RunDuel({"--seed", "7"});
    EXPECT_EQ(first, RunDuel({"--seed", "7"}));
    const Json result = Json::parse(first);
    EXPECT_EQ(result["seed"], 7);
    EXPECT_GT(result["hits"].get<int>(), 0);
    // The scripted ship outguns a ship that never fires back.
    ASSERT_TRUE(result["killTime"].is_number()) << first;
    EXPECT_GT(result["killTime"].get<double>(), 0.0);
}

TEST(DuelCommandTest, ResultKeysComeInOrder)
{
    const std::string text = RunDuel({"--seed", "3"});
    // Compared as raw text, because looking up keys in parsed JSON would not reveal their order.
    EXPECT_EQ(text.rfind("{\"seed\":3,\"hits\":", 0), 0u) << text;
    EXPECT_NE(text.find(",\"killTime\":"), std::string::npos);
}

TEST(DuelCommandTest, UsageMistakesAreRefused)
{
    // A refused command must also leave standard output empty.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"--seed"}, {"--seed", "x"}, {"--seed", "-1"}, {"--speed", "3"}, {"--seed", "3", "extra"}})
        EXPECT_EQ(RunDuel(args, 2), "");
}

} // namespace
} // namespace sf
