/*
 * Loads assets by key and by label from a small catalog written to a test folder, and checks what
 * the loader hands out, counts and takes back. SetUp writes the files and the catalog before each
 * fixture test, and the tests then go through AssetLoader's static calls. Because those counts are
 * shared, loads are paired with releases where the count matters. Further tests cover object
 * instances, scenes, a record parsed from a text asset, and the naming helpers of ResourceDefs.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/AssetLoader.h"
#include "game/content/InfoLoader.h"
#include "game/content/InfoTypeRegistry.h"
#include "game/content/ResourceDefs.h"
#include "tests/game/content/ContentTestFolder.h"
#include "tests/game/content/LogCapture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

// A data record whose fields are bound by name in RegisterInfoType. Its flag is an asset key, and
// loading the record checks that the catalog has that key.
struct Harbour
{
    std::string name;
    int berths = 0;
    AssetKey flag;
    static void RegisterInfoType(InfoTypeBuilder<Harbour>& type)
    {
        type.Field("name", &Harbour::name).Field("berths", &Harbour::berths).Field("flag", &Harbour::flag);
    }
};

// Has no behaviour; it gives the template a component type that InstantiateObject can look for.
class Buoy : public Component
{
};

class AssetLoaderTest : public ::testing::Test
{
protected:
    // Types are registered before any load needs them. The catalog lists Texts/B, then Data/Port,
    // then Texts/A under one label, deliberately not in alphabetical order, so that the label test
    // can tell catalog order from sorting. Data/BadPort is sound JSON, but its flag names a key
    // that the catalog lacks.
    void SetUp() override
    {
        InfoTypeRegistry::shared().Register<Harbour>("Harbour");
        folder.registry.Register<Buoy>("Buoy");
        folder.Write("texts/b.txt", "bee");
        folder.Write("texts/a.txt", "ay");
        folder.Write("data/port.json", R"({"name": "Port Royal", "berths": 4, "flag": "Texts/A"})");
        folder.Write("data/bad-port.json", R"({"name": "Nowhere", "flag": "Texts/Missing"})");
        folder.Write("templates/buoy.json", R"({"objects": [{"name": "Buoy", "position": [1, 0, 0],
                                                 "components": [{"type": "Buoy"}]}]})");
        folder.Write("scenes/harbour.json", R"({"objects": [{"name": "Dock"}]})");
        folder.Use(R"([
            {"key": "Texts/B", "path": "texts/b.txt", "type": "Text", "labels": ["Letters"]},
            {"key": "Data/Port", "path": "data/port.json", "type": "Data", "labels": ["Letters"]},
            {"key": "Texts/A", "path": "texts/a.txt", "type": "Text", "labels": ["Letters"]},
            {"key": "Data/BadPort", "path": "data/bad-port.json", "type": "Data"},
            {"key": "Templates/Buoy", "path": "templates/buoy.json", "type": "Template"},
            {"key": "Scenes/Harbour", "path": "scenes/harbour.json", "type": "Scene"}
        ])");
    }

    ContentTestFolder folder;
    LogCapture log;
};

TEST_F(AssetLoaderTest, LoadsAreCountedUntilEveryOneIsReleased)
{
    auto first = AssetLoader::LoadAsset<TextAsset>("Texts/A");
    auto second = AssetLoader::LoadAsset<TextAsset>(AssetKey{"Texts/A"});
    ASSERT_NE(first, nullptr);
    // The pointers are equal: the second load raises the count and hands out the same object, not
    // a copy.
    EXPECT_EQ(first, second);
    // The name is the file's name without folder or extension, not the key "Texts/A".
    EXPECT_EQ(first->name, "a");
    EXPECT_EQ(first->text, "ay");
    EXPECT_EQ(AssetLoader::LoadCount("Texts/A"), 2);
    AssetLoader::Release(first);
    EXPECT_EQ(AssetLoader::LoadCount("Texts/A"), 1) << "two loads and one release leave the asset loaded";
    AssetLoader::Release(second);
    EXPECT_EQ(AssetLoader::LoadCount("Texts/A"), 0);
}

TEST_F(AssetLoaderTest, AFailedLoadGivesNothingAndSaysWhy)
{
    EXPECT_EQ(AssetLoader::LoadAsset<TextAsset>("Texts/Missing"), nullptr);
    EXPECT_TRUE(log.Has("Warning", "General", "no asset has the key \"Texts/Missing\""));
    EXPECT_EQ(AssetLoader::LoadAsset<TextAsset>("Data/Port"), nullptr) << "a data asset is not a text";
    // One unknown key inside the record fails the whole load. The warning starts with the field's
    // path, /flag, which leads to the bad entry in the data file.
    EXPECT_EQ(AssetLoader::LoadAsset<Harbour>("Data/BadPort"), nullptr);
    EXPECT_TRUE(log.Has("Warning", "General", "/flag: no asset has the key \"Texts/Missing\""));
}

TEST_F(AssetLoaderTest, LabelLoadsKeepCatalogOrderAndOnlyTheAskedKind)
{
    auto texts = AssetLoader::LoadAssets<TextAsset>("Letters");
    // Data/Port stands between the two texts under the same label and is left out because it is of
    // another kind.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "bee");
    EXPECT_EQ(texts[1]->text, "ay");

    auto harbours = AssetLoader::LoadAssets<Harbour>("Letters");
    ASSERT_EQ(harbours.size(), 1u);
    EXPECT_EQ(harbours[0]->name, "Port Royal");
    EXPECT_EQ(harbours[0]->berths, 4);
    EXPECT_EQ(harbours[0]->flag.key, "Texts/A");
}

TEST_F(AssetLoaderTest, WaitableLoadsCallBackBeforeTheWaiterResumes)
{
    std::vector<std::string> order;
    auto task = AssetLoader::LoadAssetAsync<TextAsset>("Texts/B", [&](std::shared_ptr<const TextAsset> asset)
                                                       { order.push_back("callback " + asset->text); });
    // The load is a task that does nothing for the test until resumed, and a single Resume takes
    // it to the end here. TakeResult is called only after IsDone has been confirmed.
    task.Resume();
    ASSERT_TRUE(task.IsDone());
    order.push_back("result " + task.TakeResult()->text);
    EXPECT_EQ(order, (std::vector<std::string>{"callback bee", "result bee"}));
}

TEST_F(AssetLoaderTest, InstancesAreTrackedAndReleasedThroughTheLoader)
{
    GameObject* parent = folder.world.CreateObject("Parent", nullptr, &folder.world.CreateScene("Main"));
    parent->transform().SetPosition({0, 0, 10});
    // The template stands at (1, 0, 0) and the parent at (0, 0, 10). The placement is kept as
    // local to the parent, so the instance ends up at (1, 0, 10).
    Buoy* buoy = AssetLoader::InstantiateObject<Buoy>(std::string("Templates/Buoy"), parent);
    ASSERT_NE(buoy, nullptr);
    GameObject* instance = &buoy->gameObject();
    EXPECT_EQ(instance->parent(), parent);
    EXPECT_EQ(instance->transform().position(), glm::vec3(1, 0, 10)) << "local placement kept under the parent";
    EXPECT_TRUE(AssetLoader::IsTrackedInstance(instance));

    // Here the position is taken as a world position: the result is (5, 0, 0), without the
    // parent's 10 in z. The quaternion's first number is w, so (1, 0, 0, 0) means no rotation.
    GameObject* placed =
        AssetLoader::InstantiateObject(AssetKey{"Templates/Buoy"}, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0), parent);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().position(), glm::vec3(5, 0, 0));

    AssetLoader::ReleaseInstantiate(instance);
    EXPECT_FALSE(AssetLoader::IsTrackedInstance(instance));
    // Destruction is only requested at this point. No tick has run since, which is why the
    // instance can still be read.
    EXPECT_TRUE(instance->isDestroyRequested());

    GameObject* stranger = folder.world.CreateObject("Stranger", parent);
    AssetLoader::ReleaseInstantiate(stranger);
    EXPECT_TRUE(stranger->isDestroyRequested()) << "an object the loader did not make is destroyed";

    EXPECT_EQ(AssetLoader::InstantiateObject("Templates/Missing", parent), nullptr);
}

TEST_F(AssetLoaderTest, ScenesLoadBesideTheOthersAndUnload)
{
    Scene& main = folder.world.CreateScene("Main");
    folder.world.SetActiveScene(&main);
    int refreshes = 0;
    auto connection = AssetLoader::environmentRefreshEvent().Subscribe([&] { ++refreshes; });

    // The last argument asks for the new scene to become the active one, which is why Main loses
    // that place below. Additive keeps Main loaded, hence two scenes.
    auto load = AssetLoader::LoadSceneAsync(AssetKey{"Scenes/Harbour"}, eLoadSceneMode::Additive, true);
    load.Resume();
    SceneInstance harbour = load.TakeResult();
    ASSERT_TRUE(harbour.valid());
    EXPECT_EQ(folder.world.activeScene(), harbour.scene);
    EXPECT_EQ(folder.world.scenes().size(), 2u);

    SceneInstance art;
    // This form takes a callback and has no flag for activation. It loads the same key again as a
    // second, separate instance.
    auto second = AssetLoader::LoadSceneAsync(std::string("Scenes/Harbour"), eLoadSceneMode::Additive,
                                              [&](const SceneInstance& loaded) { art = loaded; });
    second.Resume();
    ASSERT_TRUE(art.valid());
    EXPECT_EQ(folder.world.activeScene(), harbour.scene) << "the key form never makes the scene active";

    auto unload = AssetLoader::UnloadSceneAsync(harbour);
    unload.Resume();
    EXPECT_TRUE(unload.IsDone());
    EXPECT_FALSE(harbour.scene->isLoaded());
    // Two loads and one unload raise the event once each: 2 + 1 = 3.
    EXPECT_EQ(refreshes, 3);
}

struct Fleet
{
    std::vector<std::string> ships;
    static void RegisterInfoType(InfoTypeBuilder<Fleet>& type) { type.Field("ships", &Fleet::ships); }
};

TEST_F(AssetLoaderTest, InfoLoaderParsesOnceAndLetsGoOfTheText)
{
    InfoTypeRegistry::shared().Register<Fleet>("Fleet");
    folder.Write("texts/fleet.json", R"({"ships": ["Gull", "Tern"]})");
    folder.Use(R"([{"key": "Texts/Fleet", "path": "texts/fleet.json", "type": "Text"}])");

    // The text is released once the record has been parsed from it, so the load count is back at 0
    // after the first info().
    InfoLoader<Fleet> loader(AssetKey{"Texts/Fleet"});
    EXPECT_EQ(loader.info().ships, (std::vector<std::string>{"Gull", "Tern"}));
    EXPECT_EQ(AssetLoader::LoadCount("Texts/Fleet"), 0);

    // Changing the file on disk exposes a second parse: it would find one ship, where the kept
    // record has two.
    folder.Write("texts/fleet.json", R"({"ships": ["Changed"]})");
    EXPECT_EQ(loader.info().ships.size(), 2u) << "the second read returns the record parsed the first time";
}

TEST(ResourceDefsTest, SizeNamesAndTheInactiveAppend)
{
    // Only 1 to 4 have names. Zero, a negative number and a number past the end give an empty
    // string, not an error.
    const std::vector<std::pair<int, std::string>> cases{{0, ""},           {1, "Small"}, {2, "Medium"}, {3, "Large"},
                                                         {4, "ExtraLarge"}, {5, ""},      {-1, ""}};
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(ResourceDefs::GetSizePathName(size), expected) << size;
    EXPECT_EQ(ResourceDefs::GetIconResourceActivatedAppend(true), "");
    EXPECT_EQ(ResourceDefs::GetIconResourceActivatedAppend(false), "Deactive");
}

} // namespace
} // namespace sf
