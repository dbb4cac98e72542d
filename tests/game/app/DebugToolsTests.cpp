// The debug tools: the onboarding run against the real game server on loopback (from a new player and
// from two battles done, and stopping when the server refuses), and god mode on the player's ships.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/app/DebugDefs.h"
#include "game/app/ScreenDebug.h"
#include "game/server/EmbeddedBackend.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitUser.h"
#include "tests/game/server/ServerTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace sf::testing
{
namespace
{

using namespace std::chrono_literals;

// Runs the client's server controller against an embedded backend whose database lives in a folder
// of the test's own, so each test starts with a player the server has never seen. The base fixture
// supplies the server and Play, which runs a task to its result.
class SkipOnboardingTest : public ServerFixture
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        DebugDefs::SetDebugOnForTesting(true);
        folder = TestTempFolder("saltfire-skip");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The order matters: the client lets go of its connection before the backend stops, and
        // the backend stops before its database is copied or its folder removed.
        server->UseSdk(nullptr);
        backend.reset();
        // The first-hour journey compares its server's record with the one this run leaves.
        if (const char* keep = std::getenv("SALTFIRE_SKIP_ONBOARDING_DB"); keep != nullptr && *keep != '\0')
            std::filesystem::copy_file(folder / "backend.db", keep, std::filesystem::copy_options::overwrite_existing);
        // Clears the forced debug setting, which is static and would otherwise carry over into
        // later tests.
        DebugDefs::SetDebugOnForTesting(std::nullopt);
        std::filesystem::remove_all(folder);
        ServerFixture::TearDown();
    }
    // Call once per test, before anything that needs the server. It starts the backend, connects
    // to the address the backend reports and logs in.
    void StartBackend(bool allowDebugRewards)
    {
        EmbeddedBackend::Settings settings;
        settings.titleId = ServerController::titleId();
        settings.databaseFile = folder / "backend.db";
        settings.contentDir = AssetCatalog::FindDefaultRoot() / "backend";
        // A fixed seed keeps the server's random results the same from run to run.
        settings.rngSeed = 5;
        settings.allowDebugRewards = allowDebugRewards;
        backend = EmbeddedBackend::Start(settings);
        server->Connect(backend->url());
        // A fixed id means a login again in the same test would reach the same account. The fresh
        // database still makes it a new player the first time.
        server->SetCustomIdSource([] { return std::string("9b4e28ba-2fa1-41d2-883f-0016d3cca4aa"); });
        Play(server->Login());
    }
    // Reads the client's cached copy and asks the server nothing, so it is as current as the last
    // refresh.
    std::int32_t BattlesComplete() const { return server->cachedData().battleSelectData()->battlesCompleteCount; }
    // Recovers the run's progress from its log. Each line is cut at the phrase, which drops the
    // channel tag in front of it.
    std::vector<std::string> CountLines(const LogCapture& log) const
    {
        std::vector<std::string> lines;
        for (const auto& entry : log.entries)
            if (entry.text.find("Battles complete ") != std::string::npos)
                lines.push_back(entry.text.substr(entry.text.find("Battles complete ")));
        return lines;
    }

    std::filesystem::path folder;
    std::unique_ptr<EmbeddedBackend> backend;
};

TEST_F(SkipOnboardingTest, FromANewPlayerItCompletesTheFourBattlesAndTheStarterSteps)
{
    StartBackend(true);
    LogCapture log;
    EXPECT_TRUE(Play(DebugDefs::SkipOnboarding(*server)));
    EXPECT_EQ(BattlesComplete(), 4);
    // The count is logged ahead of each battle, so four battles give 0 to 3 and the final 4 is
    // never logged.
    EXPECT_EQ(CountLines(log), (std::vector<std::string>{"Battles complete 0", "Battles complete 1",
                                                         "Battles complete 2", "Battles complete 3"}));
    EXPECT_TRUE(log.Contains(eLogEntryType::Info, "*** ONBOARDING COMPLETE ***"));
    // The weapon on loadout "1" shows that the starter steps ran as well as the battles.
    const auto* loadout = server->cachedData().unitLoadouts()->Find("1");
    ASSERT_NE(loadout, nullptr);
    EXPECT_EQ(loadout->components.weaponId(), "UnitUserWeaponFlamethrower");
}

TEST_F(SkipOnboardingTest, FromTwoBattlesItCompletesOnlyTheThirdAndFourth)
{
    StartBackend(true);
    Play(server->CompleteBattle({"BattlePlunderJorosRestOnboarding1Info", 2, 1, 140, 140, 1, 0, 0}));
    Play(server->CompleteBattle({"BattlePlunderJorosRestOnboarding2Info", 2, 3, 700, 500, 1, 0, 0}));
    // The two battles were completed by direct calls, so the cached count is refreshed before it
    // is checked and before the skip starts from it.
    Play(server->RefreshBattleData());
    ASSERT_EQ(BattlesComplete(), 2);
    LogCapture log;
    EXPECT_TRUE(Play(DebugDefs::SkipOnboarding(*server)));
    EXPECT_EQ(CountLines(log), (std::vector<std::string>{"Battles complete 2", "Battles complete 3"}));
    EXPECT_EQ(BattlesComplete(), 4);
}

TEST_F(SkipOnboardingTest, ARefusedCallStopsTheRunInsteadOfLooping)
{
    // The server refuses the debug reward to accounts outside its allow-list, whatever the client.
    StartBackend(false);
    LogCapture log;
    // The run must return false rather than ask again; a loop that waits for progress would never
    // finish here.
    EXPECT_FALSE(Play(DebugDefs::SkipOnboarding(*server)));
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "Skip onboarding stopped"));
    EXPECT_FALSE(log.Contains(eLogEntryType::Info, "*** ONBOARDING COMPLETE ***"));
    EXPECT_EQ(BattlesComplete(), 4) << "the battles before the refused call stay done";
}

TEST(DebugToolsTest, GodModeMakesThePlayersShipsInvincibleAndFullAndIsOffInReleaseBuilds)
{
    World world;
    GameObject* ship = world.CreateObject("Ship");
    // Marks the ship as one of the player's, the units god mode applies to.
    ship->AddComponent<WorldUnitUser>();
    auto* health = ship->AddComponent<WorldUnitBaseHealth>();
    health->SetUp(1);
    // Invincibility is a count and not a flag, so the checks compare with the value before: one
    // more when switched on, back to the start when switched off.
    const int invincibleBefore = health->isInvincible();
    std::vector<bool> raised;
    const auto connection = DebugDefs::godModeTriggeredEvent().Subscribe([&](bool on) { raised.push_back(on); });

    // With debug off the trigger must change nothing and raise no event, which is how a release
    // build behaves.
    DebugDefs::SetDebugOnForTesting(false);
    DebugDefs::TriggerGodMode(world);
    EXPECT_FALSE(DebugDefs::isGodMode);
    EXPECT_TRUE(raised.empty());

    DebugDefs::SetDebugOnForTesting(true);
    DebugDefs::TriggerGodMode(world);
    EXPECT_TRUE(DebugDefs::isGodMode);
    EXPECT_EQ(health->isInvincible(), invincibleBefore + 1);
    EXPECT_FLOAT_EQ(health->hp(), health->maxHp()) << "refilled";
    EXPECT_EQ(DebugDefs::GodModeLabel(), "GodMode: True ");
    EXPECT_EQ(ScreenDebug::GodModeCaption(true), "1: God Mode: True");

    // The same call switches the mode off again, which also leaves the static flag clear for later
    // tests.
    DebugDefs::TriggerGodMode(world);
    EXPECT_EQ(health->isInvincible(), invincibleBefore);
    EXPECT_EQ(DebugDefs::GodModeLabel(), "");
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    DebugDefs::SetDebugOnForTesting(std::nullopt);
}

} // namespace
} // namespace sf::testing
