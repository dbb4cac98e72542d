/*
 * Checks that one colour override, set through the common Renderer interface, tints meshes,
 * particles and trails alike and can be undone. The fixture loads a small model, runs it briefly
 * so that smoke and wake exist, and Gather turns the world into a draw list. The tests compare
 * draw lists taken before, during and after the override. The world is not ticked between them, so
 * the same sprite or trail point keeps the same index in each list.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderGather.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sf
{
namespace
{

// Red and alpha are 1, so multiplying by this leaves them alone and cuts green and blue to a
// fifth. A sprite of grey 0.5 becomes (0.5, 0.1, 0.1).
constexpr glm::vec4 kFlash{1.0f, 0.2f, 0.2f, 1.0f};

// A ship model as a damage flash meets it: a composed two-colour hull, a smoke particle system and a wake
// trail, all under one root.
class ColorOverrideTest : public ::testing::Test
{
protected:
    ColorOverrideTest()
    {
        // The loader finds component types by name in the registry, so they must be registered
        // before the document is instantiated.
        RegisterRenderComponents(registry);
        world.SetActiveScene(&world.CreateScene("Test"));
        const Json document = Json::parse(R"({"objects": [{"name": "Model", "children": [
            {"name": "Hull", "components": [{"type": "MeshRenderer"}]},
            {"name": "Smoke", "components": [{"type": "ParticleSystem", "emissionRate": 20, "startLifetime": 5,
                                              "startColor": [0.5, 0.5, 0.5, 1], "randomSeed": 3}]},
            {"name": "Wake", "components": [{"type": "TrailRenderer", "minVertexDistance": 0.1}]}]}]})");
        model = loader.Instantiate(document, "model.json", world.activeScene(), nullptr).at(0);
        MeshBuilder hull;
        // The parts are joined in the order they are added: the brown hull supplies the first
        // vertex colours and the pale box the last.
        hull.Add(MeshBuilder::Hull(), glm::mat4(1.0f), glm::vec4(0.4f, 0.25f, 0.1f, 1))
            .Add(MeshBuilder::Box(), glm::mat4(1.0f), glm::vec4(0.9f, 0.9f, 0.8f, 1));
        model->FindChild("Hull")->GetComponent<MeshRenderer>()->SetMesh(
            std::make_shared<const Mesh>(std::move(hull).Build()));
        GameObject* wake = model->FindChild("Wake");
        // Ten ticks of 0.02 make 0.2 seconds, enough for about four particles at 20 per second,
        // and none reaches its lifetime of 5. The wake moves 0.5 per tick, well over its minimum
        // vertex distance of 0.1, so it leaves points behind.
        for (int i = 0; i < 10; ++i)
        {
            wake->transform().SetPosition({0, 0, -0.5f * static_cast<float>(i)});
            world.Tick(0.02f);
        }
    }

    DrawList Gather()
    {
        DrawList list;
        GatherDrawList(world, 1.0f, list);
        return list;
    }

    // The loader below keeps working on the world, registry and catalog it is given, so they are
    // declared first and outlive it.
    World world;
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader loader{world, registry, catalog};
    // Owned by the world, not by the fixture.
    GameObject* model = nullptr;
};

TEST_F(ColorOverrideTest, AFlashTintsEveryKindOfRendererAndRestoringPutsTheLookBack)
{
    std::vector<Renderer*> renderers;
    model->GetComponentsInChildren(renderers);
    ASSERT_EQ(renderers.size(), 3u) << "meshes, particles and trails are all renderers";

    const DrawList before = Gather();
    ASSERT_EQ(before.items.size(), 1u);
    ASSERT_EQ(before.particleSystems.size(), 1u);
    ASSERT_EQ(before.trails.size(), 1u);

    // What a flash does: record each renderer's colour, set the override, later set the recorded colour back.
    std::vector<glm::vec4> recorded;
    for (Renderer* renderer : renderers)
    {
        // The colour must be read before the override is set, otherwise the flash itself would be
        // recorded and restored.
        recorded.push_back(renderer->color());
        renderer->propertyOverrides().SetColor(MaterialPropertyOverrides::kBaseColor, kFlash);
    }
    const DrawList flashed = Gather();
    // The hull's own colour is white, so the product with the tint is the tint itself. The brown
    // and pale of its parts live in the mesh's vertices and are not part of this value.
    EXPECT_EQ(flashed.items[0].color, kFlash);
    EXPECT_EQ(flashed.items[0].mesh, before.items[0].mesh) << "the shared mesh is not repainted";
    for (std::size_t i = 0; i < flashed.sprites.size(); ++i)
        EXPECT_EQ(flashed.sprites[i].color, before.sprites[i].color * kFlash) << "particle " << i;
    for (std::size_t i = 0; i < flashed.trailPoints.size(); ++i)
        EXPECT_EQ(flashed.trailPoints[i].color, before.trailPoints[i].color * kFlash) << "trail point " << i;

    // Restoring does not remove the override but sets it to the recorded colour. This brings the
    // old look back only if color() gives a value that changes nothing when multiplied in, as
    // white does for the hull.
    for (std::size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->propertyOverrides().SetColor(MaterialPropertyOverrides::kBaseColor, recorded[i]);
    const DrawList restored = Gather();
    EXPECT_EQ(restored.items[0].color, before.items[0].color);
    for (std::size_t i = 0; i < restored.sprites.size(); ++i)
        EXPECT_EQ(restored.sprites[i].color, before.sprites[i].color);
    for (std::size_t i = 0; i < restored.trailPoints.size(); ++i)
        EXPECT_EQ(restored.trailPoints[i].color, before.trailPoints[i].color);
}

TEST_F(ColorOverrideTest, AComposedMeshKeepsItsPartColoursUnderTheTint)
{
    // Reads the colours from the mesh itself, while the line on the draw item below reads the
    // tint. Keeping the two apart is what lets many renderers share one mesh.
    const auto& mesh = *model->FindChild("Hull")->GetComponent<MeshRenderer>()->meshData();
    EXPECT_EQ(mesh.colors.front(), glm::vec4(0.4f, 0.25f, 0.1f, 1));
    EXPECT_EQ(mesh.colors.back(), glm::vec4(0.9f, 0.9f, 0.8f, 1));
    EXPECT_EQ(Gather().items[0].color, glm::vec4(1.0f)) << "white: the parts show their own colours";
}

} // namespace
} // namespace sf
