/*
 * Opens the battle's world screen through the shared fixture and checks how sinkings, returning
 * ships and closing reach its status flags, its HUD and its follow camera. The usual path is to
 * choose a battle, open the screen, feed it a status or a unit event, run some frames and read the
 * result back. The battle has to be chosen before the screen opens, and queued work or HUD changes
 * are read after the frames that carry them out. The organizer's status table and the sea point
 * under the camera are also checked on their own, with a small JSON document and plain numbers.
 */
#include "engine/core/Json.h"
#include "engine/render/CameraProjection.h"
#include "game/screens/battle/ScreenWorldCameraProjectionCentreAlign.h"
#include "game/screens/battle/ScreenWorldElementOrganizer.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitUser.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"
#include "tests/game/world/battle/BattleArenaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sf
{
namespace
{

using testing::ScreenWorldTest;

// Returns a set so that callers can compare without caring about list order. Repeated names
// collapse into one, so this can't show that a transition was listed twice.
std::set<std::string> Names(const std::vector<ScreenElementTransition*>& transitions)
{
    std::set<std::string> names;
    for (ScreenElementTransition* t : transitions)
        names.insert(t->gameObject().name());
    return names;
}

TEST_F(ScreenWorldTest, TheOnboardingBattleOpensWithItsArenaItsShipsAndTheCameraOnThePlayer)
{
    CapturedAnalytics analytics;
    // The recorder lives on this test's stack while the world belongs to the fixture and outlives
    // it. It is unregistered straight after opening, before the first ASSERT that could leave the
    // test early, so the world never keeps a dangling service.
    world.SetService<IBattleAnalytics>(&analytics);
    ScreenWorldPlunder* screen = Open();
    world.SetService<IBattleAnalytics>(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->status(), eScreenStatus::Active);
    EXPECT_EQ(ScreenWorld::Current(), screen);
    EXPECT_EQ(ScreenWorld::initialiseData(), initialiseData);
    ASSERT_NE(screen->plunderInitialiseData(), nullptr);
    ASSERT_TRUE(screen->artSceneInstance().valid()) << "the art section loaded beside the content section";
    ASSERT_NE(screen->unitController(), nullptr);
    // Comparing addresses proves that the screen found the controller placed in the arena's art
    // scene, not another one of the same type.
    EXPECT_EQ(&screen->unitController()->gameObject(), ArtObject(*screen, "UnitController"));
    ASSERT_NE(screen->itemController(), nullptr);
    EXPECT_EQ(&screen->itemController()->gameObject(), ArtObject(*screen, "ItemController"));
    EXPECT_EQ(world.service<IWorldGameplayPause>(), screen) << "targeting, items and the AI read the status";
    EXPECT_EQ(world.service<IBattleScreen>(), screen) << "the arena script reaches the screen through the world";

    WorldUnitUser* player = screen->unitController()->playerUnit();
    ASSERT_NE(player, nullptr) << "the users were handed to their spawn points";
    EXPECT_EQ(player->userData().userId, testing::kPlayerId);
    EXPECT_EQ(screen->followCamera()->target(), &player->gameObject());
    const auto started = std::find_if(analytics.events.begin(), analytics.events.end(),
                                      [](const auto& event) { return event.first == "Battle Start"; });
    ASSERT_NE(started, analytics.events.end());
    EXPECT_EQ(started->second["Battle Id"], testing::kBattleId);
    // The search above stops at the first match, so the count is needed to catch a start that is
    // reported twice.
    EXPECT_EQ(std::count_if(analytics.events.begin(), analytics.events.end(),
                            [](const auto& event) { return event.first == "Battle Start"; }),
              1);

    EXPECT_EQ(screen->worldStatus(), eScreenWorldStatus::Cutscene) << "the arena opens on its cutscene";
    // The wait below runs while gameplay is paused, so without a pause here it would end at once
    // and prove nothing about the cutscene.
    EXPECT_TRUE(screen->IsGameplayPaused());
    // With no dialogue screen to wait on, the cutscene plays through and its end starts the first wave.
    for (int i = 0; i < 50 * 30 && screen->IsGameplayPaused(); ++i)
        Frames(1);
    // The wait gives up after 50 * 30 = 1500 frames, so a cutscene that never ends fails here with
    // a wrong status and doesn't hang the run.
    EXPECT_EQ(screen->worldStatus(), eScreenWorldStatus::Playing) << "the first wave's status activator set it";
    EXPECT_FALSE(screen->IsGameplayPaused());
    EXPECT_EQ(screen->followCamera()->target(), &player->gameObject()) << "the camera went back to the ship";
    EXPECT_NE(screen->elementOrganizer(), nullptr);
    EXPECT_NE(screen->startingActivatorGroup(), nullptr);
    EXPECT_NE(screen->audioListenerHolder(), nullptr);
    EXPECT_NE(screen->uiInput(), nullptr);
    EXPECT_NE(screen->uiPromptRespawn(), nullptr);
    EXPECT_NE(screen->uiTakenDamageOverlay(), nullptr);
    for (const auto& [hud, shown] : {std::pair{"UIInput", true}, std::pair{"UIPlunderStatus", true},
                                     std::pair{"UIPromptRespawn", false}, std::pair{"UIPromptRevive", false}})
    {
        ASSERT_NE(Hud(*screen, hud), nullptr) << hud;
        EXPECT_EQ(Hud(*screen, hud)->currentDirection(),
                  shown ? eScreenElementTransitionDirection::In : eScreenElementTransitionDirection::Out)
            << hud;
    }
}

TEST_F(ScreenWorldTest, ShipEventsDriveTheStatusTheHudAndTheCamera)
{
    UseBattle("BattlePlunderJorosRestOnboarding2Info", {100, 250, 500},
              {testing::TestUser(testing::kPlayerId, "Player"), testing::TestUser("bot1", "Bot One"),
               testing::TestUser("bot2", "Bot Two")});
    ScreenWorldPlunder* screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUnitController& units = *screen->unitController();
    ASSERT_EQ(units.userUnitCount(), 3);
    int refreshes = 0;
    // Subscribed before Playing is added, so that change counts as the first refresh. The handler
    // writes to refreshes by reference, which is why the counter is declared first and outlives
    // the connection.
    ScopedConnection counted = screen->worldStatusChangedEvent().Subscribe([&](eScreenWorldStatus) { ++refreshes; });
    const auto direction = [&](const char* hud) { return Hud(*screen, hud)->currentDirection(); };
    using enum eScreenElementTransitionDirection;

    screen->AddWorldStatus(eScreenWorldStatus::Playing);
    EXPECT_EQ(direction("UIInput"), In);

    // The bots are gathered before any ship sinks, so the controller's list isn't being walked
    // while ships are killed.
    std::vector<WorldUnitUser*> bots;
    for (WorldUnitUser* user : units.userUnits())
        if (!user->isLocalPlayer())
            bots.push_back(user);
    ASSERT_EQ(bots.size(), 2u);
    Kill(*bots[0]);
    Frames(1);
    // An exact comparison: one sunk teammate adds Revive and nothing else, so neither Respawn nor
    // Ended may be set while other ships are afloat.
    EXPECT_EQ(screen->worldStatus(), eScreenWorldStatus::Playing | eScreenWorldStatus::Revive);
    EXPECT_EQ(direction("UIPromptRevive"), In);
    Kill(*bots[1]);
    Frames(1);
    // Revive is already set when the second bot sinks. Adding it again leaves the flags equal, and
    // no event may be raised for that.
    EXPECT_EQ(refreshes, 2) << "Playing, then Revive once: the second sinking changes nothing";

    Kill(*units.playerUnit());
    Frames(1);
    // Tests for the two flags and not for equality, because flags from the earlier sinkings may
    // still be set beside them.
    EXPECT_TRUE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Respawn | eScreenWorldStatus::Ended))
        << "the last ship afloat sank";
    EXPECT_TRUE(screen->IsGameplayPaused());
    EXPECT_EQ(direction("UIInput"), Out);
    EXPECT_EQ(direction("UIPromptRespawn"), Out) << "Ended hides every prompt";
}

TEST_F(ScreenWorldTest, AReturningPlayerEndsRespawnAndTakesTheCameraBack)
{
    UseBattle("BattlePlunderJorosRestOnboarding2Info", {100},
              {testing::TestUser(testing::kPlayerId, "Player"), testing::TestUser("bot1", "Bot One")});
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    ScreenWorldUnitController& units = *screen->unitController();
    SkipCutscene(*screen);
    screen->AddWorldStatus(eScreenWorldStatus::Playing);
    WorldUnitUser* player = units.playerUnit();
    ASSERT_NE(player, nullptr);
    // The handlers are called directly with a ship that hasn't been sunk, so this covers the
    // screen's own reaction without the unit controller's killing and respawning.
    screen->UnitControllerUserKilledHandler(*player);
    EXPECT_TRUE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Respawn));
    EXPECT_EQ(Hud(*screen, "UIPromptRespawn")->currentDirection(), eScreenElementTransitionDirection::In);
    // Clearing the target first makes the later camera check meaningful: the camera was already on
    // the player, so it would pass even if the created handler did nothing.
    screen->SetFollowCameraTarget(nullptr);
    screen->UnitControllerUserCreatedHandler(*player);
    // Equality shows both halves: Respawn is gone and Playing has survived its removal.
    EXPECT_EQ(screen->worldStatus(), eScreenWorldStatus::Playing);
    EXPECT_EQ(screen->followCamera()->target(), &player->gameObject());

    // The camera sits where its rig puts it and sees the ship at the middle of the screen.
    Frames(200);
    Camera& camera = *screen->followCamera()->camera();
    const glm::vec3 shipAt = player->transform().position();
    const glm::vec3 wanted = shipAt + screen->followCamera()->followOffset();
    EXPECT_NEAR(glm::length(camera.transform().position() - wanted), 0.0f, 0.5f);
    const ScreenPoint seen = WorldToScreenPoint(camera, shipAt + screen->followCamera()->lookAtOffset(), {1920, 1080});
    EXPECT_TRUE(seen.isOnScreen);

    // The arena's centre follows the point of the sea the camera looks at.
    GameObject* centre = ArtObject(*screen, "CameraCentre");
    ASSERT_NE(centre, nullptr);
    // Worked out from the camera's actual position and pitch, not from the wanted ones, so the
    // half unit of slack allowed above doesn't spoil this much tighter comparison.
    const auto expected = ScreenWorldCameraProjectionCentreAlign::AlignedPosition(camera.transform().position(),
                                                                                  camera.transform().eulerAngles().x);
    ASSERT_TRUE(expected.has_value());
    EXPECT_NEAR(glm::length(centre->transform().position() - *expected), 0.0f, 1e-3f);
}

TEST_F(ScreenWorldTest, ClosingTheScreenUnloadsTheArenaButKeepsTheBattleForTheResults)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Kept for its address alone. Once the screen has closed the scene may be destroyed, so the
    // pointer is compared with the loaded scenes and never dereferenced.
    Scene* art = screen->artSceneInstance().scene;
    // Deactivation is queued, so nothing is expected to be gone until Settle has run.
    controller->QueueDeactivation(*screen);
    Settle();
    EXPECT_EQ(ScreenWorld::Current(), nullptr) << "nothing may reach a screen that has gone";
    EXPECT_EQ(world.service<IWorldGameplayPause>(), nullptr);
    EXPECT_EQ(world.service<IBattleScreen>(), nullptr);
    EXPECT_EQ(ScreenWorld::initialiseData(), initialiseData);
    bool artLoaded = false;
    for (Scene* scene : world.scenes())
        artLoaded = artLoaded || scene == art;
    EXPECT_FALSE(artLoaded);
}

TEST_F(ScreenWorldTest, AWorldScreenWithoutABattleLogsAndOpensOnAnEmptySea)
{
    // Cleared before Open, so the screen starts with no battle to read an arena from.
    initialiseData = nullptr;
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr) << "no crash: the screen opens with no arena";
    EXPECT_FALSE(screen->artSceneInstance().valid());
    EXPECT_EQ(screen->plunderInitialiseData(), nullptr);
}

TEST_F(ScreenWorldTest, TheOrganizerShowsMinusHidesForEachStatus)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    const ScreenWorldElementOrganizer& organizer = *screen->elementOrganizer();
    using S = eScreenWorldStatus;
    struct Case
    {
        S status;
        std::set<std::string> shown;
    };
    // Each row is the union of the matching show entries less the hidden ones. Playing gives
    // UIInput and UIPlunderStatus; adding Respawn brings in UIPromptRespawn and takes UIInput
    // away. Cutscene and Ended empty the set whatever else is on, and UIActivePerks needs Playing
    // beside ActivePerk.
    const Case cases[] = {
        {S::None, {}},
        {S::Playing, {"UIInput", "UIPlunderStatus"}},
        {S::Playing | S::Respawn, {"UIPromptRespawn", "UIPlunderStatus"}},
        {S::Playing | S::Revive, {"UIInput", "UIPromptRevive", "UIPlunderStatus"}},
        {S::Playing | S::Cutscene | S::Respawn, {}},
        {S::Ended | S::Revive, {}},
        {S::ActivePerk, {}},
        {S::Playing | S::ActivePerk, {"UIInput", "UIPlunderStatus", "UIActivePerks"}},
        {S::SelectPerk, {"UIPerkSelector"}},
        {S::Playing | S::Respawn | S::SelectPerk, {"UIPromptRespawn", "UIPlunderStatus", "UIPerkSelector"}},
        {S::Cutscene | S::SelectPerk | S::ActivePerk | S::Playing, {}},
        {S::Ended | S::SelectPerk | S::ActivePerk, {}},
    };
    // The status is passed as an argument, so the rows don't depend on the status the screen
    // opened with and leave its HUD alone.
    for (const Case& c : cases)
        EXPECT_EQ(Names(organizer.WantedTransitions(c.status)), c.shown) << ToText(c.status);
    // The six are the distinct names in the table above. One that is both shown and hidden, such
    // as UIInput, must still count once.
    EXPECT_EQ(organizer.allTransitions().size(), 6u) << "each transition once across both lists";
}

// A show entry keyed None applies in every status; one named in both lists is hidden.
TEST(ScreenWorldElementOrganizerTest, ANoneEntryAlwaysShowsAndHideWinsOverShow)
{
    World world;
    TypeRegistry registry;
    RegisterBattleScreenComponents(registry);
    AssetCatalog catalog;
    DocumentLoader loader(world, registry, catalog);
    // The status is written in three forms: a single name, a list of names and a number holding
    // the combined flag bits. Transitions are referenced by object id, "a" and "b", while the
    // results below use the object names, "A" and "B". "a" is in both show entries, so it also
    // covers a repeated entry.
    const Json document = Json::parse(R"({"objects": [{"name": "Organizer", "components": [
        {"type": "ScreenWorldElementOrganizer",
         "_showStatusTransitions": [{"status": "None", "transitions": ["a"]}, {"status": ["Playing"], "transitions": ["b", "a"]}],
         "_hideStatusTransitions": [{"status": 6, "transitions": ["a"]}]}],
        "children": [
          {"id": "a", "name": "A", "components": [{"type": "RectTransform"}, {"type": "ScreenUIScaleTransition", "isAutoControlled": false}]},
          {"id": "b", "name": "B", "components": [{"type": "RectTransform"}, {"type": "ScreenUIScaleTransition", "isAutoControlled": false}]}]}]})");
    GameObject* root = loader.Instantiate(document, "organizer.json", &world.CreateScene("Test"), nullptr).at(0);
    auto* organizer = root->GetComponent<ScreenWorldElementOrganizer>();
    using S = eScreenWorldStatus;
    EXPECT_EQ(Names(organizer->WantedTransitions(S::None)), (std::set<std::string>{"A"}));
    // The None entry gives A, the Playing entry gives B and A again, and the extra Revive flag
    // doesn't stop Playing from matching.
    EXPECT_EQ(Names(organizer->WantedTransitions(S::Revive | S::Playing)), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(Names(organizer->WantedTransitions(S::Ended)), (std::set<std::string>{"A"}))
        << "6 needs Ended and Cutscene";
    // Both show entries name A here, yet the single matching hide entry removes it.
    EXPECT_EQ(Names(organizer->WantedTransitions(S::Ended | S::Cutscene | S::Playing)), (std::set<std::string>{"B"}));

    // The misspelt status is deliberate. The message stays empty if nothing is thrown, so the
    // searches below fail in that case too. It must quote both the bad word and the field, which
    // lets a content author find the mistake.
    std::string message;
    try
    {
        loader.Instantiate(
            Json::parse(R"({"objects": [{"name": "Bad", "components": [{"type": "ScreenWorldElementOrganizer",
            "_showStatusTransitions": [{"status": ["Playng"], "transitions": []}]}]}]})"),
            "bad.json", &world.CreateScene("Bad"), nullptr);
    }
    catch (const ContentError& e)
    {
        message = e.what();
    }
    EXPECT_NE(message.find("Playng"), std::string::npos) << message;
    EXPECT_NE(message.find("_showStatusTransitions"), std::string::npos) << message;
}

// With the sea at height 0 and the camera facing along z, the point ahead is z = camera z + height
// / tan(pitch). At 45 degrees that is -10 + 20 / 1 = 10. At 0.01 degrees it would be over 114,000
// units away, and at 330 the tangent is negative, which puts it behind the camera.
TEST(ScreenWorldCameraProjectionCentreAlignTest, TheSeaPointAheadAndNothingForALevelOrRaisedCamera)
{
    using Align = ScreenWorldCameraProjectionCentreAlign;
    const glm::vec3 camera(4.0f, 20.0f, -10.0f);
    struct Case
    {
        const char* what;
        float pitch;
        std::optional<float> z;
    };
    const Case cases[] = {
        {"45 degrees down: as far ahead as high", 45.0f, 10.0f},
        {"straight down: right below", 90.0f, -10.0f},
        {"level: the sea point is at infinity", 0.0f, std::nullopt},
        {"a hair below level is still too far", 0.01f, std::nullopt},
        {"pitched up (330 is -30): the point would be behind", 330.0f, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const auto aligned = Align::AlignedPosition(camera, c.pitch);
        // A mismatch ends the test here, so past this line both values are present or both are
        // absent, and reading them after the continue is valid.
        ASSERT_EQ(aligned.has_value(), c.z.has_value()) << c.what;
        if (!aligned)
            continue;
        EXPECT_FLOAT_EQ(aligned->x, 4.0f) << c.what;
        EXPECT_FLOAT_EQ(aligned->y, 0.0f) << c.what;
        // Compared with a tolerance because the tangent of 90 degrees is huge but finite in
        // floating point, which leaves a tiny remainder.
        EXPECT_NEAR(aligned->z, *c.z, 1e-3f) << c.what;
    }
}

TEST_F(ScreenWorldTest, ALevelCameraLeavesTheCentreWhereItWas)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    SkipCutscene(*screen);
    GameObject* centre = ArtObject(*screen, "CameraCentre");
    ASSERT_NE(centre, nullptr);
    // Without a target the follow camera has no ship to turn back to, so the rotation set below
    // lasts through the frames that follow.
    screen->SetFollowCameraTarget(nullptr);
    Frames(1);
    const glm::vec3 before = centre->transform().position();
    // The identity rotation means pitch 0, the case in which AlignedPosition returns nothing.
    screen->followCamera()->transform().SetRotation(glm::quat(1, 0, 0, 0));
    Frames(3);
    const glm::vec3 after = centre->transform().position();
    // Dividing by the tangent of 0 would give an infinite position. Checking this first tells that
    // failure apart from a centre that merely moved.
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    // Exact equality is right because the position must not be written at all, not just written
    // with nearly the same value.
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace sf
