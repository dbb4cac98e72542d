#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderGather.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

// The authored default view must load and show something: a camera, the sun, and the buoy in the picture.
TEST(RenderContentTest, SeaViewShowsTheBuoyUnderTheSun)
{
    const std::filesystem::path root = AssetCatalog::FindDefaultRoot();
    ASSERT_FALSE(root.empty()) << "no assets folder (SALTFIRE_ASSETS)";
    AssetCatalog catalog(root);
    TypeRegistry registry;
    RegisterRenderComponents(registry);
    World world;
    world.SetActiveScene(&world.CreateScene("Test"));
    DocumentLoader loader(world, registry, catalog);
    GameObject* view = loader.InstantiateTemplate("Render/SeaView", nullptr);
    ASSERT_NE(view, nullptr);

    DrawList list;
    GatherDrawList(world, 16.0f / 9.0f, list);
    ASSERT_EQ(list.cameras.size(), 1u);
    EXPECT_GT(glm::length(list.light.color), 0.0f);
    EXPECT_LT(list.light.direction.y, 0.0f) << "the sun shines down";
    EXPECT_EQ(list.items.size(), 3u);

    const glm::vec3 buoy = view->FindDescendant("Buoy")->transform().position();
    const glm::vec4 clip = list.cameras[0].projection * list.cameras[0].view * glm::vec4(buoy, 1.0f);
    ASSERT_GT(clip.w, 0.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_LT(glm::abs(ndc.x), 1.0f);
    EXPECT_LT(glm::abs(ndc.y), 1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

} // namespace
} // namespace sf
