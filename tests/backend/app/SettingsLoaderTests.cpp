/*
 * Feeds argument lists and a fake environment to the settings loader and checks the settings,
 * errors and operands it returns. The tests go through one helper that stands in for the process
 * environment, so variables set on the machine cannot change a result. Bad input is expected back
 * as a list of errors rather than an exception, which lets the tests count the errors and search
 * their text. No server is started, so the tests cover only what can be decided from the values
 * themselves.
 */
#include "backend/app/SettingsLoader.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace sf::backend::test
{
namespace
{

// The lambda holds its own copy of the map, so the returned pointers stay valid as long as the
// lambda does. A name not in the map gives nullptr, as getenv does for an unset variable.
SettingsResult Load(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment = {})
{
    return LoadSettings(arguments,
                        [environment](const char* name) -> const char*
                        {
                            const auto found = environment.find(name);
                            return found == environment.end() ? nullptr : found->second.c_str();
                        });
}

TEST(SettingsLoaderTest, ReadsFlagsInBothForms)
{
    const SettingsResult result = Load({"--listen", "127.0.0.1:8443", "--database=sqlite:/tmp/x.db", "--title-id",
                                        "SFT01", "--debug-rewards", "developers", "--rng-seed", "9"});
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.settings.listenHost, "127.0.0.1");
    EXPECT_EQ(result.settings.listenPort, 8443);
    EXPECT_EQ(result.settings.database, "sqlite:/tmp/x.db");
    EXPECT_EQ(result.settings.debugRewards, eDebugRewards::Developers);
    EXPECT_EQ(result.settings.rngSeed, 9u);
}

// Loading must go on after the first bad field. The size check rules out extra errors, and the
// count of 1 per field rules out one field being reported twice while another is missed.
TEST(SettingsLoaderTest, ReportsEveryBadFieldOnce)
{
    const SettingsResult result =
        Load({"--listen", "nowhere", "--database", "mysql://x", "--title-id", "TOOLONG", "--debug-rewards", "maybe",
              "--max-body-bytes", "12", "--frobnicate", "1", "--tls-cert", "cert.pem", "--rng-seed"});
    const std::vector<std::string> expected{"--listen",          "--database",
                                            "--title-id",        "--debug-rewards",
                                            "--max-body-bytes",  "unknown flag --frobnicate",
                                            "tls-cert, tls-key", "--rng-seed needs a value"};
    ASSERT_EQ(result.errors.size(), expected.size()) << ::testing::PrintToString(result.errors);
    for (const std::string& field : expected)
    {
        EXPECT_EQ(std::count_if(result.errors.begin(), result.errors.end(),
                                [&](const std::string& e) { return e.find(field) != std::string::npos; }),
                  1)
            << field;
    }
}

TEST(SettingsLoaderTest, FlagsBeatTheEnvironmentWhichBeatsTheFile)
{
    TempFolder folder;
    const auto file = folder.path() / "backend.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(file) << R"({"title-id": "FILE1", "login-rate-per-minute": 5, "worker-threads": 3})";
    const SettingsResult result =
        Load({"--config", file.string(), "--title-id", "FLAG1"},
             {{"SALTFIRE_BACKEND_TITLE_ID", "ENVV1"}, {"SALTFIRE_BACKEND_LOGIN_RATE_PER_MINUTE", "7"}});
    EXPECT_TRUE(result.errors.empty()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.settings.titleId, "FLAG1");
    EXPECT_EQ(result.settings.loginRatePerMinute, 7);
    EXPECT_EQ(result.settings.workerThreads, 3);
}

TEST(SettingsLoaderTest, SecretsAreNeverEchoedInErrors)
{
    const SettingsResult result =
        Load({"--database", "mysql://user:hunter2@db"}, {{"SALTFIRE_BACKEND_RNG_SEED", "s3cret"}});
    // Without this count the loop below would pass on an empty list and prove nothing.
    ASSERT_EQ(result.errors.size(), 2u);
    for (const std::string& error : result.errors)
    {
        EXPECT_EQ(error.find("hunter2"), std::string::npos);
        EXPECT_EQ(error.find("s3cret"), std::string::npos);
    }
}

TEST(SettingsLoaderTest, PublicListenersNeedTlsUnlessPlainHttpIsAllowed)
{
    EXPECT_EQ(Load({"--listen", "0.0.0.0:80"}).errors.size(), 1u);
    EXPECT_TRUE(Load({"--listen", "0.0.0.0:80", "--allow-plain-http", "true"}).errors.empty());
    // The test creates neither c.pem nor k.pem, so the loader has to accept the two paths without
    // opening them.
    EXPECT_TRUE(Load({"--listen", "0.0.0.0:443", "--tls-cert", "c.pem", "--tls-key", "k.pem"}).errors.empty());
}

TEST(SettingsLoaderTest, TestOnlyRewardSettingsAreRefusedOnAPublicListener)
{
    const std::vector<std::string> publicTls{"--listen", "0.0.0.0:443", "--tls-cert", "c.pem", "--tls-key", "k.pem"};
    struct Case
    {
        std::vector<std::string> extra;
        bool publicListener;
        bool refused;
    };
    // The same two settings are refused on the public listener and accepted together on the
    // default one, so the refusal depends on the address and not on the settings alone. The
    // "developers" value is allowed in public.
    const Case cases[] = {
        {{"--debug-rewards", "all"}, true, true},
        {{"--rng-seed", "3"}, true, true},
        {{"--debug-rewards", "developers"}, true, false},
        {{"--debug-rewards", "all", "--rng-seed", "3"}, false, false},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> arguments = c.publicListener ? publicTls : std::vector<std::string>{};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(Load(arguments).errors.size(), c.refused ? 1u : 0u) << ::testing::PrintToString(arguments);
    }
}

TEST(SettingsLoaderTest, ServerDefaultsGuardASharedServerAndShowInHelp)
{
    const SettingsResult result = Load({});
    EXPECT_GT(result.settings.minSecondsBetweenBattles, 0);
    // Built without the loader (the game's embedded backend), the guard stays off.
    EXPECT_EQ(BackendSettings().minSecondsBetweenBattles, 0);
    EXPECT_EQ(Load({"--trusted-proxies", "10.0.0.0/8,::1"}).settings.trustedProxies, "10.0.0.0/8,::1");
    // An IPv4 prefix has at most 32 bits, so /99 must be reported when loading.
    EXPECT_EQ(Load({"--trusted-proxies", "10.0.0.0/99"}).errors.size(), 1u);
    const std::string help = SettingsHelp();
    // The brackets hold defaults, so these strings fail if a default changes or the help stops
    // showing it. The first has no closing bracket, which leaves room for more text after the file
    // name.
    for (const char* shown : {"[sqlite:saltfire-backend.db", "[assets/backend]", "[3]", "[128]", "[5]"})
    {
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
    }
}

TEST(SettingsLoaderTest, CommandsAndHelpAreNotSettings)
{
    // Words that are neither flags nor the value of one are kept in order as operands:
    // "sqlite:x.db" belongs to --database and is not among them. --help stands last and needs no
    // value.
    const SettingsResult result = Load({"grant-developer", "abc123", "--database", "sqlite:x.db", "--help"});
    EXPECT_TRUE(result.errors.empty());
    EXPECT_TRUE(result.helpRequested);
    EXPECT_EQ(result.operands, (std::vector<std::string>{"grant-developer", "abc123"}));
    EXPECT_NE(SettingsHelp().find("--debug-rewards"), std::string::npos);
}

} // namespace
} // namespace sf::backend::test
