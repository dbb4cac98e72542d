/*
 * Runs the renderer that draws nothing over a small world and checks what it reports. It still
 * gathers cameras and draw items each frame and answers pending requests, so its counters, draw
 * list and log can be tested without a window. Each test starts with one camera and three boxes,
 * and shares the process-wide Display, which the fixture resets before and after.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderScope.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/CaptureLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace sf
{
namespace
{

class NullRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Display::Get().Reset();
        world.SetActiveScene(&world.CreateScene("Test"));
        world.CreateObject("Camera")->AddComponent<Camera>();
        for (int i = 0; i < 3; ++i)
            world.CreateObject("Box")->AddComponent<MeshRenderer>()->SetMesh("Box");
    }
    void TearDown() override { Display::Get().Reset(); }

    World world;
    NullRenderer renderer;
};

TEST_F(NullRendererTest, CountsFramesAndWhatItWouldDraw)
{
    EXPECT_EQ(renderer.frameCount(), 0);
    renderer.Render(world);
    renderer.Render(world);
    EXPECT_EQ(renderer.frameCount(), 2);
    EXPECT_EQ(renderer.lastCameraCount(), 1u);
    // The counts describe the latest frame only: two renders of three boxes give 3, not 6.
    EXPECT_EQ(renderer.lastDrawItemCount(), 3u);

    world.CreateObject("Sphere")->AddComponent<MeshRenderer>()->SetMesh("Sphere");
    renderer.Render(world);
    EXPECT_EQ(renderer.lastDrawItemCount(), 4u);
}

TEST_F(NullRendererTest, ProjectsWithTheDisplaysAspect)
{
    Display::Get().SetResolution(200, 100, true);
    renderer.Render(world);
    const glm::mat4& projection = renderer.drawList().cameras.at(0).projection;
    // In a perspective matrix the y scale divided by the x scale is width over height, here 200 /
    // 100 = 2.
    EXPECT_NEAR(projection[1][1] / projection[0][0], 2.0f, 1e-4f);
}

TEST_F(NullRendererTest, CountsRenderScopesAndLeavesTheirTexturesAlone)
{
    GameObject* rig = world.CreateObject("Rig");
    rig->AddComponent<RenderScope>();
    auto texture = std::make_shared<RenderTexture>(64, 48);
    world.CreateObject("RigCamera", rig)->AddComponent<Camera>()->SetTargetTexture(texture);
    world.CreateObject("RigBox", rig)->AddComponent<MeshRenderer>()->SetMesh("Box");
    test::ScopedCaptureLogger log;
    renderer.Render(world);
    EXPECT_EQ(renderer.lastCameraCount(), 2u);
    EXPECT_EQ(renderer.lastDrawItemCount(), 4u);
    // The totals include the rig, 1 + 1 cameras and 3 + 1 boxes, while the top-level list holds
    // just the three boxes outside the scope.
    EXPECT_EQ(renderer.drawList().items.size(), 3u) << "the world's camera would not draw the rig";
    EXPECT_EQ(texture->drawnFrameCount(), 0u) << "headless, nothing is drawn into it";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(NullRendererTest, AnswersScreenshotRequestsWithAWarningAndNoFile)
{
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "headless-shot.png";
    // A picture left by an earlier run would make the check for no file fail.
    std::filesystem::remove(path);
    test::ScopedCaptureLogger log;
    Display::Get().RequestScreenshot(path.string());
    renderer.Render(world);

    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, "Warning");
    EXPECT_NE(log.entries()[0].text.find("headless run has no picture"), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find(path.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));

    renderer.Render(world);
    EXPECT_EQ(log.entries().size(), 1u) << "a request is answered once";
}

} // namespace
} // namespace sf
