// Cameras that draw into textures: a render scope's camera draws only what its scope holds, the world's
// cameras never see a scope, and a UI raw image shows the texture's picture on the screen.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScope.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render_gl/GlTestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace sf
{
namespace
{

using test::AlphaAt;
using test::CountPixels;
using test::PixelAt;

bool IsGreen(int r, int g, int b)
{
    return g > 200 && r < 60 && b < 60;
}
bool IsMagenta(int r, int g, int b)
{
    return r > 200 && b > 200 && g < 60;
}
bool IsRed(int r, int g, int b)
{
    return r > 200 && g < 60 && b < 60;
}
bool Is(bool (*test)(int, int, int), glm::ivec3 p)
{
    return test(p.r, p.g, p.b);
}

// The world: a camera looking at an unlit red box over a blue sky. Two scopes stand in the same place,
// each a camera and a box of its own colour, one box high and one low.
class GlRenderTextureTest : public test::GlTestWindow
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        if (IsSkipped())
            return;
        Display::Get().SetResolution(160, 90, false);
        world.SetActiveScene(&world.CreateScene("Test"));
        GameObject* camera = world.CreateObject("Camera");
        camera->transform().SetPosition({0, 0, -5});
        camera->AddComponent<Camera>()->SetClearColor({0, 0, 1, 1});
        Box(nullptr, {1, 0, 0, 1}, {0, 0, 0});

        textureA = std::make_shared<RenderTexture>(64, 64);
        textureB = std::make_shared<RenderTexture>(48, 32);
        scopeA = Scope("RigA", textureA, {0, 1, 0, 1}, {0, 1.2f, 0});
        scopeB = Scope("RigB", textureB, {1, 0, 1, 1}, {0, -1.2f, 0});
    }

    MeshRenderer* Box(GameObject* parent, const glm::vec4& color, const glm::vec3& position)
    {
        auto* box = world.CreateObject("Box", parent)->AddComponent<MeshRenderer>();
        box->SetMesh("Box");
        box->SetColor(color);
        box->SetUnlit(true);
        box->transform().SetPosition(position);
        return box;
    }

    GameObject* Scope(const std::string& name, std::shared_ptr<RenderTexture> texture, const glm::vec4& color,
                      const glm::vec3& boxPosition)
    {
        GameObject* root = world.CreateObject(name);
        root->AddComponent<RenderScope>();
        GameObject* eye = world.CreateObject("RenderCamera", root);
        eye->transform().SetPosition({0, 0, -5});
        auto* camera = eye->AddComponent<Camera>();
        camera->SetClearColor({0, 0, 0, 0});
        camera->SetTargetTexture(std::move(texture));
        Box(root, color, boxPosition);
        return root;
    }

    World world;
    std::shared_ptr<RenderTexture> textureA;
    std::shared_ptr<RenderTexture> textureB;
    GameObject* scopeA = nullptr;
    GameObject* scopeB = nullptr;
};

TEST_F(GlRenderTextureTest, EachScopeDrawsOnlyItsOwnBoxIntoItsOwnTexture)
{
    const Image screen = Capture(world, "screen.png");
    const Image a = renderer->ReadRenderTexture(*textureA);
    const Image b = renderer->ReadRenderTexture(*textureB);
    ASSERT_EQ(a.width, 64);
    ASSERT_EQ(a.height, 64);
    ASSERT_EQ(b.width, 48);
    ASSERT_EQ(b.height, 32);

    EXPECT_GT(CountPixels(a, IsGreen), 100);
    EXPECT_EQ(CountPixels(a, IsMagenta), 0) << "the other scope's box";
    EXPECT_EQ(CountPixels(a, IsRed), 0) << "the world's box";
    EXPECT_GT(CountPixels(b, IsMagenta), 20);
    EXPECT_EQ(CountPixels(b, IsGreen), 0);
    EXPECT_EQ(CountPixels(b, IsRed), 0);

    EXPECT_GT(CountPixels(screen, IsRed), 100);
    EXPECT_EQ(CountPixels(screen, IsGreen) + CountPixels(screen, IsMagenta), 0) << "the world's camera sees no scope";

    EXPECT_EQ(AlphaAt(a, 0, 0), 0) << "nothing drawn is transparent";
    EXPECT_EQ(AlphaAt(a, 32, 12), 255);
    EXPECT_TRUE(Is(IsGreen, PixelAt(a, 32, 12))) << "rows run top to bottom: the high box is near the top";
    EXPECT_FALSE(Is(IsGreen, PixelAt(a, 32, 56)));
    EXPECT_TRUE(Is(IsMagenta, PixelAt(b, 24, 22))) << "the low box below the middle";
    EXPECT_FALSE(Is(IsMagenta, PixelAt(b, 24, 10)));
    EXPECT_EQ(textureA->drawnFrameCount(), 1u);
    EXPECT_EQ(renderer->lastCameraCount(), 3u);
}

TEST_F(GlRenderTextureTest, ARawImageShowsTheTexturesPicture)
{
    TweenManager tweens(world);
    UISystem ui(world, nullptr);
    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<Canvas>();
    GameObject* cell = world.CreateObject("Cell", canvasObject);
    auto* rect = cell->AddComponent<RectTransform>();
    // The right third of the screen.
    rect->SetAnchorMin({2.0f / 3.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0, 0});
    auto* raw = cell->AddComponent<UIRawImage>();
    raw->SetRenderTexture(textureA);
    EXPECT_EQ(raw->textureSize(), glm::vec2(64, 64));

    const Image screen = Capture(world, "raw-image.png");
    const int split = screen.width * 2 / 3;
    EXPECT_GT(CountPixels(screen, split, screen.width, 0, screen.height, IsGreen), 100)
        << "the scope's box, in the raw image's rectangle";
    EXPECT_EQ(CountPixels(screen, 0, split, 0, screen.height, IsGreen), 0);
    // Where the texture is transparent the world's picture shows through.
    const glm::ivec3 corner = PixelAt(screen, screen.width - 2, screen.height - 2);
    EXPECT_EQ(corner, glm::ivec3(0, 0, 255));

    // A raw image gone gives its store entry back; the texture goes with its last holder.
    const std::size_t textures = ui.textures().textures().size();
    cell->Destroy();
    world.Tick(0.0f);
    EXPECT_EQ(ui.textures().textures().size(), textures - 1);
}

TEST_F(GlRenderTextureTest, ATextureNoLongerHeldLeavesTheGpu)
{
    renderer->Render(world);
    EXPECT_EQ(renderer->renderTargetCount(), 2u);
    scopeB->Destroy();
    world.Tick(0.0f);
    textureB.reset();
    renderer->Render(world);
    EXPECT_EQ(renderer->renderTargetCount(), 1u);

    // A disabled scope marker makes the objects part of the world again.
    scopeA->GetComponent<RenderScope>()->SetEnabled(false);
    const Image screen = Capture(world, "unscoped.png");
    EXPECT_GT(CountPixels(screen, IsGreen), 20);
}

} // namespace
} // namespace sf
