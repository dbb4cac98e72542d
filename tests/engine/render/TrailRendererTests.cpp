/*
 * Flies an object at a steady 10 m/s in frames of 1/50 s and checks the trail it leaves behind.
 * Some tests read the length and points from the trail component itself, others read the strip
 * that gathering puts into a draw list. The fixture builds the object from JSON, and each test
 * then moves it and ticks the world, since the trail's expected state depends on simulated time
 * alone.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderGather.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace sf
{
namespace
{

constexpr float kFrame = 1.0f / 50.0f;
constexpr float kSpeed = 10.0f;

// A projectile flying along +z at kSpeed with a one-second trail.
class TrailRendererTest : public ::testing::Test
{
protected:
    TrailRendererTest()
    {
        RegisterRenderComponents(registry);
        world.SetActiveScene(&world.CreateScene("Test"));
        const Json document = Json::parse(R"({"objects": [{"name": "Ball", "components": [{"type": "TrailRenderer",
            "time": 1, "startWidth": 0.4, "endWidth": 0, "minVertexDistance": 0.25,
            "colorGradient": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}]}]})");
        ball = loader.Instantiate(document, "ball.json", world.activeScene(), nullptr).at(0);
        trail = ball->GetComponent<TrailRenderer>();
    }

    void Fly(float seconds)
    {
        // The slack keeps rounding in the summed t from adding a frame: 0.3 s gives 15 frames, so
        // 3 m.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
        {
            // Moved before the tick, so that the tick already sees this frame's position, 0.2 m
            // further on.
            ball->transform().SetPosition(ball->transform().position() + glm::vec3(0, 0, kSpeed * kFrame));
            world.Tick(kFrame);
        }
    }

    World world;
    TypeRegistry registry;
    AssetCatalog catalog;
    // Built from the three members above, so it must stay declared after them. The registry is
    // filled in the constructor's body, before the loader is first used.
    DocumentLoader loader{world, registry, catalog};
    GameObject* ball = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, GrowsWithTheFlightUntilItsTimeThenKeepsItsLength)
{
    const struct
    {
        // Flights add up on the same ball: the checks fall at 0.3, 0.7, 1.2 and 3.2 s, and from 1
        // s on the length stays at 10 m.
        float flyFor;
        float length; // speed × min(flight, trail time)
    } steps[] = {{0.3f, 3.0f}, {0.4f, 7.0f}, {0.5f, 10.0f}, {2.0f, 10.0f}};
    for (const auto& step : steps)
    {
        Fly(step.flyFor);
        // Points drop every minVertexDistance and expire a frame at a time.
        EXPECT_NEAR(trail->Length(), step.length, 0.25f + kSpeed * kFrame)
            << "after " << world.time().time << " s of flight";
    }
}

TEST_F(TrailRendererTest, WithEmittingOffItShrinksAwayAndClearForgetsAtOnce)
{
    Fly(1.5f);
    trail->SetEmitting(false);
    // At 2 s only points laid between 1 and 1.5 s are young enough to remain, which is 5 m.
    Fly(0.5f);
    EXPECT_NEAR(trail->Length(), 5.0f, 0.25f + kSpeed * kFrame) << "the older half has expired";
    // Now 1.1 s since the last point could be laid, past the one-second life, so exact zero is
    // expected.
    Fly(0.6f);
    EXPECT_EQ(trail->Length(), 0.0f);
    EXPECT_TRUE(trail->points().empty());

    trail->SetEmitting(true);
    Fly(0.5f);
    EXPECT_GT(trail->Length(), 4.0f);
    trail->Clear();
    EXPECT_EQ(trail->Length(), 0.0f);
    ball->transform().SetPosition({100, 0, 0}); // reused elsewhere: no streak back to where it was
    world.Tick(kFrame);
    EXPECT_EQ(trail->Length(), 0.0f);
}

TEST_F(TrailRendererTest, TheStripRunsFromTheHeadWideAndOpaqueToTheTailThinAndClear)
{
    Fly(2.0f);
    DrawList list;
    GatherDrawList(world, 1.0f, list);
    ASSERT_EQ(list.trails.size(), 1u);
    const EffectBatch& strip = list.trails[0];
    // Steps of 0.2 m pass the 0.25 m spacing every second frame, so 10 m hold about 25 points.
    ASSERT_GE(strip.count, 20u) << "a point every other frame over the last second";
    const TrailPoint& head = list.trailPoints[strip.first];
    const TrailPoint& tail = list.trailPoints[strip.first + strip.count - 1];
    EXPECT_EQ(head.position, ball->transform().position());
    EXPECT_NEAR(head.width, 0.4f, 0.01f);
    EXPECT_NEAR(head.color.a, 1.0f, 0.01f);
    EXPECT_LT(tail.width, 0.05f);
    EXPECT_LT(tail.color.a, 0.1f);
    EXPECT_LT(tail.position.z, head.position.z - 9.0f);
}

TEST_F(TrailRendererTest, AStillObjectLeavesNoTrail)
{
    for (int i = 0; i < 20; ++i)
        world.Tick(kFrame);
    // One starting point is allowed, as a single point has no length.
    EXPECT_LE(trail->points().size(), 1u);
    EXPECT_EQ(trail->Length(), 0.0f);
    DrawList list;
    GatherDrawList(world, 1.0f, list);
    EXPECT_TRUE(list.trails.empty());
}

} // namespace
} // namespace sf
