/*
 * Checks how GatherDrawList turns a world into a DrawList: which renderers, cameras and lights are
 * taken, in what order, and with which matrices and colours. Objects are built in code through the
 * fixture, gathered, and the list is read back without any drawing. Later tests cover render
 * scopes, which split the world into separate lists, and the small types that gathering relies on,
 * render textures and material overrides.
 */
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderGather.h"
#include "engine/render/RenderScope.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sf
{
namespace
{

class RenderGatherTest : public ::testing::Test
{
protected:
    // The helpers create objects without naming a scene, so an active one is set up before each
    // test.
    void SetUp() override { world.SetActiveScene(&world.CreateScene("Test")); }

    MeshRenderer* AddBox(const std::string& name, GameObject* parent = nullptr)
    {
        auto* renderer = world.CreateObject(name, parent)->AddComponent<MeshRenderer>();
        // Boxes start out drawable; a test then takes away one condition through the returned
        // renderer.
        renderer->SetMesh("Box");
        return renderer;
    }
    Camera* AddCamera(const std::string& name, glm::vec3 position = glm::vec3(0.0f))
    {
        GameObject* object = world.CreateObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<Camera>();
    }
    DrawList Gather(float aspect = 16.0f / 9.0f)
    {
        // A new list per call, so a test can change the world between calls and compare the
        // results.
        DrawList list;
        GatherDrawList(world, aspect, list);
        return list;
    }

    World world;
};

// Where a world point lands for the first camera: normalised device coordinates and whether it is in front.
struct Projected
{
    glm::vec3 ndc;
    bool inFront;
};
Projected Project(const CameraView& camera, const glm::vec3& worldPoint)
{
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(worldPoint, 1.0f);
    // The division is done for points behind the camera too, where the coordinates come out
    // mirrored; read ndc only when inFront is true.
    return {glm::vec3(clip) / clip.w, clip.w > 0.0f};
}

TEST_F(RenderGatherTest, OnlyActiveEnabledRenderersWithAMeshAreDrawn)
{
    AddBox("Shown");
    AddBox("Hidden")->gameObject().SetActive(false);
    AddBox("Disabled")->SetEnabled(false);
    GameObject* inactiveParent = world.CreateObject("InactiveParent");
    AddBox("UnderInactiveParent", inactiveParent);
    // Switched off after the child was added. The child's own flags stay on, so it can be left out
    // only by looking up the hierarchy.
    inactiveParent->SetActive(false);
    // A null mesh is accepted and replaces the box, which leaves an enabled renderer with nothing
    // to draw.
    AddBox("Unloaded mesh")->SetMesh(std::shared_ptr<const Mesh>());
    GameObject* parent = world.CreateObject("Parent");
    AddBox("Child", parent);

    const DrawList list = Gather();
    ASSERT_EQ(list.items.size(), 2u) << "Shown and Child";
    for (const DrawItem& item : list.items)
        EXPECT_EQ(item.mesh, PrimitiveMeshes::Find("Box"));
}

TEST_F(RenderGatherTest, ModelMatricesFollowTheHierarchy)
{
    GameObject* ship = world.CreateObject("Ship");
    ship->transform().SetPosition({0, 0, 10});
    ship->transform().SetRotation(math::FromEuler({0, 90, 0})); // facing +x
    ship->transform().SetLocalScale(glm::vec3(2.0f));
    MeshRenderer* mast = AddBox("Mast", ship);
    mast->transform().SetLocalPosition({0, 1, 1}); // one forward, one up

    const DrawList list = Gather();
    ASSERT_EQ(list.items.size(), 1u);
    // The model matrix applied to the origin gives the mast's world position: (0, 1, 1) doubles to
    // (0, 2, 2), the quarter turn swings z onto x for (2, 2, 0), and the ship's place adds 10 to
    // z.
    const glm::vec3 origin = glm::vec3(list.items[0].model * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(origin.x, 2.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 2.0f, 1e-5f);
    EXPECT_NEAR(origin.z, 10.0f, 1e-5f);
}

TEST_F(RenderGatherTest, CamerasDrawInDepthOrderAndTiesKeepWorldOrder)
{
    const int depths[] = {5, -1, 5, -3}; // Hud, Main, Minimap, Sky
    for (int i = 0; i < 4; ++i)
    {
        Camera* camera = AddCamera("Camera" + std::to_string(i));
        camera->SetDepth(depths[i]);
        // Quarters are exact in floating point, so multiplying by 4 below gives back the camera's
        // index without rounding.
        camera->SetClearColor({static_cast<float>(i) / 4.0f, 0, 0, 1}); // tags the view with its camera
    }

    std::vector<float> order;
    for (const CameraView& view : Gather().cameras)
        order.push_back(view.clearColor.r * 4.0f);
    // Lowest depth first: -3 is camera 3 and -1 is camera 1. Cameras 0 and 2 share depth 5 and
    // keep the order they were created in, which needs a stable sort or an equal tie-break.
    EXPECT_EQ(order, (std::vector<float>{3, 1, 0, 2}));
}

TEST_F(RenderGatherTest, ACameraSeesWhatIsAheadOfItWithRightOnTheRight)
{
    Camera* camera = AddCamera("Main", {0, 0, -10});
    const DrawList list = Gather(2.0f);
    ASSERT_EQ(list.cameras.size(), 1u);
    const CameraView& view = list.cameras[0];

    const Projected ahead = Project(view, {0, 0, 0});
    EXPECT_TRUE(ahead.inFront);
    EXPECT_NEAR(ahead.ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.ndc.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.ndc.z, -1.0f);
    EXPECT_LT(ahead.ndc.z, 1.0f);

    const Projected rightUp = Project(view, {1, 1, 0});
    EXPECT_GT(rightUp.ndc.x, 0.0f) << "+x is to the right of a camera looking along +z";
    EXPECT_GT(rightUp.ndc.y, 0.0f);
    // The point is as far right as it is up, so with an aspect of 2 its x comes out at half its y.
    EXPECT_NEAR(rightUp.ndc.y / rightUp.ndc.x, 2.0f, 1e-4f) << "the aspect squeezes x";

    EXPECT_FALSE(Project(view, {0, 0, -20}).inFront);
    // From z -10 this point is 1005 away, just past the default far distance of 1000.
    EXPECT_GT(Project(view, {0, 0, 995}).ndc.z, 1.0f) << "beyond the far clip";

    // Turned to face +x, the same camera sees a point on +x dead ahead.
    camera->transform().SetRotation(math::FromEuler({0, 90, 0}));
    // The camera is still at (0, 0, -10), so a point 10 along +x from there lies straight ahead
    // after the turn.
    const Projected turned = Project(Gather().cameras[0], {10, 0, -10});
    EXPECT_TRUE(turned.inFront);
    EXPECT_NEAR(turned.ndc.x, 0.0f, 1e-5f);
}

TEST_F(RenderGatherTest, ACameraIgnoresItsObjectsScale)
{
    Camera* camera = AddCamera("Main");
    const glm::mat4 before = Gather().cameras[0].view;
    // Uneven on purpose: had the scale entered the view matrix, it would stretch the axes
    // differently and the elements would no longer match.
    camera->transform().SetLocalScale({3, 0.5f, 2});
    const glm::mat4 after = Gather().cameras[0].view;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(after[column][row], before[column][row], 1e-6f);
}

TEST_F(RenderGatherTest, TheFirstActiveLightLightsTheScene)
{
    const DrawList dark = Gather();
    EXPECT_EQ(dark.light.color, glm::vec3(0.0f)) << "no light: no direct light";
    EXPECT_EQ(dark.light.ambient, glm::vec3(1.0f)) << "no light: meshes show their own colour";

    GameObject* off = world.CreateObject("Off");
    // Created before the sun, so it would be picked if gathering took the first light without
    // asking whether it is enabled.
    off->AddComponent<DirectionalLight>()->SetEnabled(false);
    GameObject* sun = world.CreateObject("Sun");
    // Turning 90 degrees about x takes the forward axis from +z to straight down.
    sun->transform().SetRotation(math::FromEuler({90, 0, 0})); // pitched down
    auto* light = sun->AddComponent<DirectionalLight>();
    light->SetColor({1, 0.5f, 0});
    light->SetIntensity(2);
    light->SetAmbient({0.1f, 0.2f, 0.3f});
    // A second working light with default settings; the sun's values below show that it neither
    // replaces the first nor adds to it.
    world.CreateObject("Moon")->AddComponent<DirectionalLight>();

    const DrawList lit = Gather();
    EXPECT_NEAR(lit.light.direction.y, -1.0f, 1e-5f) << "shines along its forward";
    // Colour times intensity, not clamped to 1: (1, 0.5, 0) × 2 = (2, 1, 0). The ambient is passed
    // on without the intensity.
    EXPECT_EQ(lit.light.color, glm::vec3(2, 1, 0));
    EXPECT_EQ(lit.light.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(RenderGatherTest, ColourOverridesReachTheDrawList)
{
    MeshRenderer* hull = AddBox("Hull");
    hull->SetColor({0.5f, 0.5f, 0.5f, 1});
    hull->SetUnlit(true);
    const glm::vec4 flash{1, 1, 1, 1};
    const glm::vec4 tint{1, 0, 0, 1};

    EXPECT_EQ(Gather().items[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Gather().items[0].unlit);
    hull->propertyOverrides().SetColor("_Color", tint);
    EXPECT_EQ(Gather().items[0].color, tint);
    hull->propertyOverrides().SetColor("_BaseColor", flash);
    EXPECT_EQ(Gather().items[0].color, flash) << "_BaseColor wins over _Color";
    // Removing the stronger override uncovers the weaker one, which was kept all along; clearing
    // both falls back to the authored colour.
    hull->propertyOverrides().Remove("_BaseColor");
    EXPECT_EQ(Gather().items[0].color, tint);
    hull->propertyOverrides().Clear();
    EXPECT_EQ(Gather().items[0].color, hull->color());
}

TEST_F(RenderGatherTest, AReusedListIsReplacedNotAppended)
{
    AddBox("A");
    AddCamera("Main");
    DrawList list;
    GatherDrawList(world, 1.0f, list);
    // The second call gets a list that is already full. Both counts staying at 1 shows that the
    // old contents are dropped first.
    GatherDrawList(world, 1.0f, list);
    EXPECT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.cameras.size(), 1u);
}

TEST_F(RenderGatherTest, ARenderScopeIsAListOfItsOwnThatOnlyItsCamerasDraw)
{
    AddCamera("Main");
    AddBox("WorldBox");
    auto* sun = world.CreateObject("Sun")->AddComponent<DirectionalLight>();
    // Differs from the default of 1, so the rig can match the world's light further down only by
    // taking it over.
    sun->SetIntensity(0.5f);

    GameObject* rig = world.CreateObject("Rig");
    rig->AddComponent<RenderScope>();
    GameObject* eye = world.CreateObject("RigCamera", rig);
    // Twice as wide as high, which differs from the 16:9 passed to Gather, so the projection
    // reveals which shape was used.
    auto texture = std::make_shared<RenderTexture>(200, 100);
    eye->AddComponent<Camera>()->SetTargetTexture(texture);
    AddBox("RigBox", rig);
    // A scope inside a scope is a list of its own too, with a light of its own.
    GameObject* inner = world.CreateObject("Inner", rig);
    inner->AddComponent<RenderScope>();
    AddBox("InnerBoxA", inner);
    AddBox("InnerBoxB", inner);
    auto* innerLight = world.CreateObject("InnerLight", inner)->AddComponent<DirectionalLight>();
    innerLight->SetIntensity(2.0f);

    const DrawList list = Gather(16.0f / 9.0f);
    ASSERT_EQ(list.cameras.size(), 1u);
    EXPECT_EQ(list.cameras[0].target, nullptr);
    EXPECT_EQ(list.items.size(), 1u) << "the world's camera sees neither scope";
    // Nested scopes come out side by side in the outer list, not one within the other; the rig is
    // first and the inner scope second.
    ASSERT_EQ(list.scopes.size(), 2u);

    const DrawList& rigList = list.scopes[0];
    ASSERT_EQ(rigList.cameras.size(), 1u);
    EXPECT_EQ(rigList.cameras[0].target, texture);
    EXPECT_EQ(rigList.items.size(), 1u);
    EXPECT_EQ(rigList.light.color, list.light.color) << "a scope without a light has the world's";
    // The texture's shape, not the screen's: x is scaled by 1 / (aspect × tan(fov / 2)).
    const glm::mat4& projection = rigList.cameras[0].projection;
    // Dividing the y scale by the x scale cancels the field of view and leaves the aspect: 200 /
    // 100 = 2.
    EXPECT_NEAR(projection[1][1] / projection[0][0], 2.0f, 1e-4f);

    const DrawList& innerList = list.scopes[1];
    // The rig's camera does not reach into the scope below it, so the inner list has boxes but no
    // camera.
    EXPECT_TRUE(innerList.cameras.empty());
    EXPECT_EQ(innerList.items.size(), 2u);
    EXPECT_EQ(innerList.light.color, glm::vec3(2.0f * innerLight->color()));

    // The rig's camera and box join the world's, making two of each. The inner marker is still
    // enabled, so its two boxes stay in a scope of their own.
    rig->GetComponent<RenderScope>()->SetEnabled(false);
    const DrawList unscoped = Gather();
    EXPECT_EQ(unscoped.cameras.size(), 2u) << "a disabled marker leaves its objects to the world";
    EXPECT_EQ(unscoped.items.size(), 2u);
    EXPECT_EQ(unscoped.scopes.size(), 1u);
}

TEST(RenderTextureTest, SizesThatMakeNoPictureAreRefused)
{
    // One size for each way to fail: a zero width, a negative height, and a width one past the
    // limit.
    for (const glm::ivec2 size : {glm::ivec2(0, 10), glm::ivec2(10, -1), glm::ivec2(RenderTexture::kMaxSize + 1, 8)})
        EXPECT_THROW(RenderTexture(size.x, size.y), std::invalid_argument) << size.x << " x " << size.y;
    // Integer division would give 1 here, so the aspect has to be worked out in floating point.
    EXPECT_FLOAT_EQ(RenderTexture(300, 200).aspect(), 1.5f);
}

TEST(MaterialPropertyOverridesTest, ValuesAreStoredByNameAndKind)
{
    MaterialPropertyOverrides overrides;
    EXPECT_TRUE(overrides.empty());
    overrides.SetColor("_BaseColor", {1, 0, 0, 1});
    overrides.SetFloat("_Flash", 0.5f);
    overrides.SetColor("_BaseColor", {0, 1, 0, 1}); // replaces, does not add

    EXPECT_EQ(overrides.GetColor("_BaseColor"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(overrides.GetFloat("_Flash"), 0.5f);
    // A name holds a value of one kind. Asking for the other kind gives an empty optional, just as
    // an unknown name does.
    EXPECT_FALSE(overrides.GetFloat("_BaseColor").has_value()) << "asked as the wrong kind";
    EXPECT_FALSE(overrides.GetColor("_Missing").has_value());
    EXPECT_TRUE(overrides.Has("_Flash"));
    overrides.Remove("_Flash");
    EXPECT_FALSE(overrides.Has("_Flash"));
    // The argument is the colour to fall back on; the stored _BaseColor wins over it.
    EXPECT_EQ(overrides.ResolveColor({0, 0, 1, 1}), glm::vec4(0, 1, 0, 1));
}

} // namespace
} // namespace sf
