/*
 * Checks how a camera follows a target and how world points map to the screen. Setting the first
 * target places the rig at once; after that each world tick eases it towards the target's position
 * plus the offset. The fixture therefore sets the target first, then moves the ship, then runs
 * frames. Other tests load the rig from a document, to reach its content fields and their error
 * messages, and the last one checks the projection on its own.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sf
{
namespace
{

// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A ship to follow and a camera rig, in an empty world.
class FollowCameraTest : public ::testing::Test
{
protected:
    FollowCameraTest()
    {
        ship = world.CreateObject("Ship");
        GameObject* rigObject = world.CreateObject("FollowCamera");
        camera = rigObject->AddComponent<Camera>();
        rig = rigObject->AddComponent<FollowCamera>();
        // 30 up and 20 back. With the ship at the origin the camera belongs at (0, 30, -20), the
        // starting point of most numbers below.
        rig->SetFollowOffset({0.0f, 30.0f, -20.0f});
    }
    void Frames(int count, float delta)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(delta);
    }

    World world;
    GameObject* ship = nullptr;
    Camera* camera = nullptr;
    FollowCamera* rig = nullptr;
};

TEST_F(FollowCameraTest, TheFirstTargetIsCutToAndLookedAtSoItProjectsToTheScreenCentre)
{
    ship->transform().SetPosition({10.0f, 0.0f, 5.0f});
    rig->SetTarget(ship);
    // No tick has run yet, so SetTarget itself must place the camera: (10, 0, 5) plus the offset
    // gives (10, 30, -15).
    ExpectNear(rig->transform().position(), {10.0f, 30.0f, -15.0f}, 1e-4f, "at the offset before any frame");
    const ScreenPoint centre = WorldToScreenPoint(*camera, ship->transform().position(), {800.0f, 600.0f});
    EXPECT_TRUE(centre.isOnScreen);
    EXPECT_NEAR(centre.position.x, 400.0f, 0.01f);
    EXPECT_NEAR(centre.position.y, 300.0f, 0.01f);
    EXPECT_EQ(rig->camera(), camera);
}

TEST_F(FollowCameraTest, SmoothingFollowsTheSamePathAtAnyFrameRate)
{
    rig->SetSmoothTimes(0.5f, 0.2f);
    rig->SetTarget(ship);
    // Moved after SetTarget, so the camera starts at the old place and has 40 units to cover.
    // Moving the ship first would cut straight to the end.
    ship->transform().SetPosition({40.0f, 0.0f, 0.0f});
    Frames(10, 0.1f);
    const glm::vec3 coarse = rig->transform().position();

    // Puts ship and camera back by hand, so that the second run starts from exactly the same place
    // whether or not setting the target again would cut to it.
    rig->SetTarget(nullptr);
    ship->transform().SetPosition({0.0f, 0.0f, 0.0f});
    rig->SnapToTarget(); // no target: stays
    rig->transform().SetPosition({0.0f, 30.0f, -20.0f});
    rig->SetTarget(ship);
    ship->transform().SetPosition({40.0f, 0.0f, 0.0f});
    Frames(50, 0.02f);
    const glm::vec3 fine = rig->transform().position();

    ExpectNear(fine, coarse, 1e-3f, "one second of game time at 10 and at 50 frames per second");
    // Each step keeps exp(-delta / 0.5) of the remaining distance. Ten steps of 0.1 and fifty of
    // 0.02 both multiply up to exp(-2), which leaves x at about 34.6 of 40.
    const float expectedX = 40.0f * (1.0f - std::exp(-1.0f / 0.5f));
    EXPECT_NEAR(coarse.x, expectedX, 1e-3f) << "eases rather than jumps or overshoots";
}

TEST_F(FollowCameraTest, ALaterTargetIsGlidedToAndALostTargetLeavesTheCameraWhereItIs)
{
    rig->SetSmoothTimes(0.5f, 0.5f);
    rig->SetTarget(ship);
    GameObject* respawned = world.CreateObject("Respawned");
    respawned->transform().SetPosition({0.0f, 0.0f, 100.0f});
    rig->SetTarget(respawned);
    // The wanted z is 100 - 20 = 80 and the camera starts at -20. One frame of 0.02 covers about
    // 4% of the 100 units, so it ends near -16.
    Frames(1, 0.02f);
    const glm::vec3 gliding = rig->transform().position();
    EXPECT_GT(gliding.z, -20.0f);
    EXPECT_LT(gliding.z, 80.0f) << "a respawn glides, it does not cut";

    respawned->Destroy();
    // Gives the destruction time to go through before the resting position is taken. From there on
    // the camera must not drift.
    Frames(2, 0.02f);
    const glm::vec3 left = rig->transform().position();
    Frames(5, 0.02f);
    ExpectNear(rig->transform().position(), left, 1e-5f, "no target, no movement");
    EXPECT_EQ(rig->target(), nullptr);
}

TEST_F(FollowCameraTest, AnOffsetInTheTargetsHeadingTurnsWithTheShipButIgnoresItsRoll)
{
    rig->SetSmoothTimes(0.0f, 0.0f);
    // Heading 90 degrees, so the ship faces +x, with a roll of 25 degrees that must have no effect
    // on the offset.
    ship->transform().SetRotation(math::FromEuler({0.0f, 90.0f, 25.0f}));
    rig->SetTarget(ship);
    ExpectNear(rig->WantedPosition(), {0.0f, 30.0f, -20.0f}, 1e-4f, "world offset by default");

    TypeRegistry registry;
    RegisterRenderComponents(registry);
    AssetCatalog catalog;
    DocumentLoader loader(world, registry, catalog);
    // The rig is loaded into the same world as the ship so that it can follow it. Smooth times of
    // 0 are valid content; the test below shows that a negative one is not.
    GameObject* loaded = loader
                             .Instantiate(Json::parse(R"({"objects": [{"name": "Rig", "components": [
        {"type": "FollowCamera", "followOffset": [0, 30, -20], "isOffsetTurnedWithTarget": true,
         "positionSmoothTime": 0, "rotationSmoothTime": 0}]}]})"),
                                          "rig.json", &world.CreateScene("Rig"), nullptr)
                             .at(0);
    auto* turned = loaded->GetComponent<FollowCamera>();
    turned->SetTarget(ship);
    // The 20 units behind the ship now lie along -x. If the roll counted as well, the height of 30
    // would drop to about 27 and the camera would swing sideways.
    ExpectNear(turned->WantedPosition(), {-20.0f, 30.0f, 0.0f}, 1e-3f, "heading +x puts the camera at -x");
}

TEST(FollowCameraContentTest, ANegativeSmoothTimeIsAContentErrorNamingTheField)
{
    World world;
    TypeRegistry registry;
    RegisterRenderComponents(registry);
    AssetCatalog catalog;
    DocumentLoader loader(world, registry, catalog);
    // Stays empty if nothing is thrown, so both searches below then fail. An exception of another
    // type is not caught and fails the test too.
    std::string message;
    try
    {
        loader.Instantiate(Json::parse(R"({"objects": [{"name": "Rig", "components": [
            {"type": "FollowCamera", "positionSmoothTime": -1}]}]})"),
                           "rig.json", &world.CreateScene("Rig"), nullptr);
    }
    catch (const ContentError& e)
    {
        message = e.what();
    }
    EXPECT_NE(message.find("positionSmoothTime"), std::string::npos) << message;
    EXPECT_NE(message.find("rig.json"), std::string::npos) << message;
}

// A camera at the origin looking along +z, 90 degrees of vertical view, on a 200 x 100 screen.
TEST(CameraProjectionTest, PointsLandWhereTheCameraSeesThemAndBehindKeepsItsSide)
{
    World world;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
    const glm::vec2 screen(200.0f, 100.0f);
    struct Case
    {
        const char* what;
        glm::vec3 point;
        glm::vec2 position;
        bool inFront;
        bool onScreen;
    };
    // At 90 degrees the half height of the view equals the depth, and the half width is twice that
    // on this 2:1 screen. For (30, 0, 10) that gives 30 / 20 = 1.5 half widths, so x = 100 + 150 =
    // 250. Screen y grows upwards, and points exactly on an edge count as on screen.
    const Case cases[] = {
        {"straight ahead: the centre", {0, 0, 10}, {100, 50}, true, true},
        {"up by the half view: the top edge", {0, 10, 10}, {100, 100}, true, true},
        {"right at the aspect's edge", {20, 0, 10}, {200, 50}, true, true},
        {"beyond the right edge", {30, 0, 10}, {250, 50}, true, false},
        {"behind and to the left stays left", {-5, 0, -10}, {75, 50}, false, false},
    };
    for (const Case& c : cases)
    {
        const ScreenPoint p = WorldToScreenPoint(*camera, c.point, screen);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f) << c.what;
        EXPECT_EQ(p.isInFront, c.inFront) << c.what;
        EXPECT_EQ(p.isOnScreen, c.onScreen) << c.what;
    }
    // The depth is zero here, so a plain division would give infinity. The result must stay
    // finite, and the point counts as not in front.
    const ScreenPoint level = WorldToScreenPoint(*camera, {5, 0, 0}, screen);
    EXPECT_TRUE(std::isfinite(level.position.x) && std::isfinite(level.position.y)) << "in the camera's plane";
    EXPECT_FALSE(level.isInFront);
    EXPECT_NEAR(WorldToScreenPoint(*camera, {0, 0, 10}, screen).depth, 10.0f, 1e-4f);
}

} // namespace
} // namespace sf
