/*
 * Writes small JSON files into a temporary folder and checks what the loader and catalog build
 * from them, or which error they raise. The fixture registers one component kind, Sailor, whose
 * fields cover a number, an enum, two sorts of reference, an asset key and a bound event. A test
 * writes templates/crew.json, makes a DocumentLoader over the shared world, registry and catalog,
 * instantiates the document and looks at the resulting objects. The file must be written before
 * the loader reads it. The two catalog tests at the end use no fixture and build an AssetCatalog
 * from folders of their own.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sf
{
namespace
{

enum class eMood
{
    Calm,
    Angry
};
// Matches the exact, case-sensitive name. On a miss it returns false and leaves out as it was, so
// "Sleepy" changes nothing.
bool EnumFromText(std::string_view text, eMood& out)
{
    // The comma operator assigns first and then yields true as the return value.
    if (text == "Calm")
        return out = eMood::Calm, true;
    if (text == "Angry")
        return out = eMood::Angry, true;
    return false;
}

class Sailor : public Component
{
public:
    // The strings are the keys that the documents in these tests use, so renaming one here means
    // changing the JSON as well. Hail takes the event's float and Cheer takes nothing, which lets
    // one event be bound to both shapes of method.
    static void RegisterType(TypeBuilder<Sailor>& b)
    {
        b.Field("speed", &Sailor::_speed, "knots")
            .Field("mood", &Sailor::_mood)
            .Field("mate", &Sailor::_mate)
            .Field("boat", &Sailor::_boat)
            .Field("sprite", &Sailor::_sprite)
            .Field("onHail", &Sailor::_onHail)
            .Method("Hail", &Sailor::Hail)
            .Method("Cheer", &Sailor::Cheer);
    }
    float speed() const { return _speed; }
    eMood mood() const { return _mood; }
    Sailor* mate() const { return _mate.Get(); }
    GameObject* boat() const { return _boat.Get(); }
    bool awokeWithMate() const { return _awokeWithMate; }
    // The listeners come from the document's "onHail" list. 2.5 is a value that no field starts
    // with, so finding it in hailed shows that the argument was passed on.
    void RaiseHail() { _onHail.Invoke(2.5f); }
    // Summed rather than assigned, so that a second delivery of the same event would show as 5
    // instead of 2.5.
    float hailed = 0.0f;
    int cheers = 0;
    void Hail(float loudness) { hailed += loudness; }
    void Cheer() { ++cheers; }

protected:
    // Takes a snapshot at Awake. Looking at mate() after loading could not tell a reference set
    // before Awake from one set later.
    void Awake() override { _awokeWithMate = _mate.Get() != nullptr; }

private:
    float _speed = 1.0f;
    eMood _mood = eMood::Calm;
    // Both references are written in JSON as an object id, but this one resolves to the Sailor on
    // that object while _boat resolves to the object itself.
    Ref<Sailor> _mate;
    Ref<GameObject> _boat;
    AssetKey _sprite;
    PersistentEvent _onHail;
    bool _awokeWithMate = false;
};

// Gives each test its own folder, registry, catalog and world. Members are destroyed in reverse
// order, so the world goes before the catalog and registry declared above it. TearDown runs
// earlier still, which means the folder is already gone while the world is being destroyed.
class DocumentLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test name keeps tests of this fixture apart when they run at the same time in
        // separate processes.
        root = std::filesystem::temp_directory_path() /
               ("saltfire-doc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "templates");
        registry.Register<Sailor>("Sailor");
        // Lists crew.json before any test has written it, and a flag.png that is not created at
        // all. The catalog therefore has to load from its entries alone, without the files they
        // point to.
        Write("catalog.json", R"({"assets": [
            {"key": "Templates/Crew", "path": "templates/crew.json", "type": "Template"},
            {"key": "Templates/Dinghy", "path": "templates/dinghy.json", "type": "Template"},
            {"key": "Sprites/Flag", "path": "sprites/flag.png", "type": "Sprite"}]})");
        Write("templates/dinghy.json", R"({"objects": [{"name": "Dinghy", "components": [{"type": "Sailor"}]}]})");
        // Has to follow the write of catalog.json, since the constructor reads the folder.
        catalog = AssetCatalog(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it. An existing file is replaced. The parent folder must exist already,
    // because ofstream creates none and a failed open passes silently here.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

    std::filesystem::path root;
    TypeRegistry registry;
    AssetCatalog catalog;
    World world;
};

TEST_F(DocumentLoaderTest, TemplateInstantiatesWithReferencesResolvedBeforeAwake)
{
    // The captain names a bosun that appears later, and the bosun names the captain back. No
    // single reading order could resolve both, so the objects must exist before their references
    // are filled in. The boat comes from another template and overrides its name, "Dinghy", with
    // "Jolly".
    Write("templates/crew.json", R"({"objects": [{
        "id": "captain", "name": "Captain", "position": [1, 2, 3],
        "components": [{"type": "Sailor", "speed": 4.5, "mood": "Angry", "mate": "bosun", "boat": "boat",
                        "sprite": "Sprites/Flag",
                        "onHail": [{"target": "bosun", "component": "Sailor", "method": "Hail"},
                                   {"target": "bosun", "component": "Sailor", "method": "Cheer"}]}],
        "children": [
            {"id": "bosun", "name": "Bosun", "components": [{"type": "Sailor", "mate": "captain"}]},
            {"id": "boat", "template": "Templates/Dinghy", "name": "Jolly", "position": [0, 0, -2]}
        ]}]})");
    DocumentLoader loader(world, registry, catalog);
    GameObject* crew = loader.InstantiateTemplate("Templates/Crew", nullptr);

    auto* captain = crew->GetComponent<Sailor>();
    ASSERT_NE(captain, nullptr);
    EXPECT_FLOAT_EQ(captain->speed(), 4.5f);
    EXPECT_EQ(captain->mood(), eMood::Angry);
    EXPECT_EQ(crew->transform().position(), glm::vec3(1, 2, 3));
    // Looked up by name, "Bosun", and not by the id "bosun" that the references use.
    GameObject* bosun = crew->FindChild("Bosun");
    ASSERT_NE(bosun, nullptr);
    EXPECT_EQ(captain->mate(), bosun->GetComponent<Sailor>());
    EXPECT_EQ(bosun->GetComponent<Sailor>()->mate(), captain);
    EXPECT_TRUE(captain->awokeWithMate()) << "references are resolved before any Awake";
    EXPECT_TRUE(bosun->GetComponent<Sailor>()->awokeWithMate());
    ASSERT_NE(captain->boat(), nullptr);
    EXPECT_EQ(captain->boat()->name(), "Jolly") << "a placed template can be renamed";
    EXPECT_EQ(captain->boat()->transform().localPosition(), glm::vec3(0, 0, -2));

    captain->RaiseHail();
    EXPECT_FLOAT_EQ(bosun->GetComponent<Sailor>()->hailed, 2.5f) << "the raised argument reaches the bound method";
    EXPECT_EQ(bosun->GetComponent<Sailor>()->cheers, 1);

    GameObject* second = loader.InstantiateTemplate("Templates/Crew", nullptr);
    EXPECT_NE(second->GetComponent<Sailor>()->mate(), bosun->GetComponent<Sailor>())
        << "each instance references its own objects";
}

TEST_F(DocumentLoaderTest, AReferenceNamesTheNthComponentOfItsKindOnAnObject)
{
    // The speeds 1 to 4 just tell the four components apart to a reader. With the index counted
    // from 0, "deck#0" is the first Sailor and "deck#1" the second. The fourth says plain "deck"
    // and must get the first, not itself.
    Write("templates/crew.json", R"({"objects": [{"id": "deck", "name": "Deck", "components": [
        {"type": "Sailor", "speed": 1}, {"type": "Sailor", "speed": 2, "mate": "deck#0"},
        {"type": "Sailor", "speed": 3, "mate": "deck#1"}, {"type": "Sailor", "speed": 4, "mate": "deck"}]}]})");
    DocumentLoader loader(world, registry, catalog);
    // The call returns the root objects. at(0) throws if there are none, where [0] would be
    // undefined behaviour.
    GameObject* deck =
        loader.Instantiate(loader.Document("Templates/Crew"), "templates/crew.json", nullptr, nullptr).at(0);
    std::vector<Sailor*> sailors;
    deck->GetComponents(sailors);
    ASSERT_EQ(sailors.size(), 4u);
    EXPECT_EQ(sailors[1]->mate(), sailors[0]);
    EXPECT_EQ(sailors[2]->mate(), sailors[1]);
    EXPECT_EQ(sailors[3]->mate(), sailors[0]) << "a plain id is the first";
}

TEST_F(DocumentLoaderTest, ErrorsNameTheFileTheObjectAndWhatIsWrong)
{
    // One bad document and a piece of text that its error message must contain. A piece is enough,
    // so the message may have more before or after it.
    struct Case
    {
        const char* document;
        const char* expected;
    };
    // Each document has one mistake. Nested objects are named by their path, as in 'Ship/Mast'.
    // For "s#2" the object has two Sailors, so the valid indexes are 0 and 1 and 2 is the first
    // one past the end. The last document is cut off in the middle and fails as JSON before any
    // object is looked at.
    const Case cases[] = {
        {R"({"objects": [{"name": "Ship", "components": [{"type": "Cannon"}]}]})",
         "crew.json: object 'Ship': component 'Cannon': unknown component kind"},
        {R"({"objects": [{"name": "Ship", "components": [{"type": "Sailor", "sped": 1}]}]})",
         "crew.json: object 'Ship': component 'Sailor': unknown key \"sped\" (did you mean \"speed\"?)"},
        {R"({"objects": [{"name": "Ship", "components": [{"type": "Sailor", "speed": "fast"}]}]})",
         "crew.json: object 'Ship': component 'Sailor': field 'speed': expected a number, found a string"},
        {R"({"objects": [{"name": "Ship", "children": [{"name": "Mast", "components": [{"type": "Sailor", "mate": "ghost"}]}]}]})",
         "crew.json: object 'Ship/Mast': component 'Sailor': field 'mate': no object has the id \"ghost\""},
        {R"({"objects": [{"name": "Ship", "components": [{"type": "Sailor", "mood": "Sleepy"}]}]})",
         "field 'mood': unknown value \"Sleepy\""},
        {R"({"objects": [{"name": "Ship", "components": [{"type": "Sailor", "sprite": "Sprites/Nope"}]}]})",
         "field 'sprite': no asset has the key \"Sprites/Nope\""},
        {R"({"objects": [{"name": "Ship", "colour": 1}]})", "crew.json: object 'Ship': unknown key \"colour\""},
        {R"({"objects": [{"name": "Ship", "components": [{"type": "Sailor", "onHail": [{"target": "x", "component": "Sailor", "method": "Sing"}]}]}]})",
         "Sailor has no bindable method \"Sing\""},
        {R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})", "the id \"a\" is used twice"},
        {R"({"objects": [{"id": "s", "name": "S", "components": [{"type": "Sailor"}, {"type": "Sailor", "mate": "s#2"}]}]})",
         "field 'mate': object \"s\" has no component 2 of the referenced kind"},
        {R"({"objects": [{"id": "s", "name": "S", "components": [{"type": "Sailor", "mate": "s#x"}]}]})",
         "\"id\" or \"id#N\" with N a component index"},
        {R"({"objects": [ {"name": )", "crew.json: not valid JSON"},
    };
    for (const Case& c : cases)
    {
        Write("templates/crew.json", c.document);
        // A new loader for each case, so nothing that a loader may keep from the previous
        // crew.json can reach this one. The world is shared by all the cases.
        DocumentLoader loader(world, registry, catalog);
        try
        {
            // Document and Instantiate are both inside the try, because a syntax error and a
            // content error may come from different calls.
            loader.Instantiate(loader.Document("Templates/Crew"), "templates/crew.json", nullptr, nullptr);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.document;
        }
        catch (const ContentError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.expected;
        }
    }
}

TEST_F(DocumentLoaderTest, FailedLoadLeavesNothingBehind)
{
    // Ship is valid and the mistake sits in its child, so the load fails with part of the tree
    // already described correctly.
    Write("templates/crew.json", R"({"objects": [{"name": "Ship", "components": [{"type": "Sailor"}],
        "children": [{"name": "Broken", "components": [{"type": "Sailor", "mate": "ghost"}]}]}]})");
    DocumentLoader loader(world, registry, catalog);
    Scene& scene = world.CreateScene("Main");
    EXPECT_THROW(loader.InstantiateTemplate("Templates/Crew", nullptr, &scene), ContentError);
    // Run before counting, so that any removal put off until the destruction pass is finished by
    // then.
    world.RunDestructionPass();
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(world.runningComponentCount(), 0u) << "nothing half-built was ever enabled";
}

TEST_F(DocumentLoaderTest, ObjectsTakeTheirLayerByName)
{
    // A stand-alone name table that knows one layer: "Target" gives 3 and other names give
    // nullopt.
    struct Names final : LayerNames
    {
        std::optional<int> IndexOf(std::string_view name) const override
        {
            return name == "Target" ? std::optional<int>(3) : std::nullopt;
        }
    } names;
    DocumentLoader loader(world, registry, catalog);
    Write("templates/crew.json", R"({"objects": [{"name": "Ship", "layer": "Target"}]})");
    // No LayerNames service is set yet, so the very document that loads below is refused here.
    EXPECT_THROW(loader.InstantiateTemplate("Templates/Crew", nullptr), ContentError) << "no names are loaded";

    world.SetService<LayerNames>(&names);
    EXPECT_EQ(DocumentLoader(world, registry, catalog).InstantiateTemplate("Templates/Crew", nullptr)->layer(), 3);
    // An unknown name, a number and a boolean. The raw string keeps its quotes, so "Clouds" lands
    // in the JSON as a string while 40 and true land as bare values.
    for (const char* layer : {R"("Clouds")", "40", "true"})
    {
        Write("templates/crew.json", std::string(R"({"objects": [{"name": "Ship", "layer": )") + layer + "}]}");
        try
        {
            DocumentLoader(world, registry, catalog).InstantiateTemplate("Templates/Crew", nullptr);
            ADD_FAILURE() << layer;
        }
        catch (const ContentError& e)
        {
            EXPECT_NE(std::string(e.what()).find("object 'Ship'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("layer"), std::string::npos) << e.what();
        }
    }
    // The world belongs to the fixture and outlives the local names, so its pointer must be
    // cleared before this function returns.
    world.SetService<LayerNames>(nullptr);
}

TEST_F(DocumentLoaderTest, SelfNestingTemplateIsRefused)
{
    // Crew contains Crew, so expanding it without a check would go on without end.
    Write("templates/crew.json", R"({"objects": [{"name": "Ship", "children": [{"template": "Templates/Crew"}]}]})");
    DocumentLoader loader(world, registry, catalog);
    EXPECT_THROW(loader.InstantiateTemplate("Templates/Crew", nullptr), ContentError);
}

TEST(AssetCatalogTest, RejectsDuplicateKeysAndPathsLeavingTheFolder)
{
    const auto root = testing::TestTempFolder("saltfire-catalog-test");
    std::filesystem::create_directories(root);
    // Pairs of catalog text and a piece of the expected message. A path with ".." is refused for
    // assets and for included catalogs alike, and a catalog that includes itself would otherwise
    // be read again and again.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"assets": [{"key": "A", "path": "a.json"}, {"key": "A", "path": "b.json"}]})", "listed twice"},
        {R"({"assets": [{"key": "A", "path": "../outside.json"}]})", "inside the assets folder"},
        {R"({"assets": [{"path": "a.json"}]})", "needs a \"key\""},
        {R"({"assets": [], "includes": ["catalog.json"]})", "includes itself"},
        {R"({"assets": [], "includes": ["../elsewhere/catalog.json"]})", "inside the assets folder"},
    };
    for (const auto& [text, expected] : cases)
    {
        std::ofstream(root / "catalog.json") << text;
        try
        {
            // Loading happens in the constructor, so this declaration is what throws.
            AssetCatalog catalog(root);
            ADD_FAILURE() << text;
        }
        catch (const ContentError& e)
        {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

TEST(AssetCatalogTest, IncludedCatalogsResolvePathsFromTheirOwnFolder)
{
    const auto root = testing::TestTempFolder("saltfire-catalog-include-test");
    std::filesystem::create_directories(root / "texts");
    std::ofstream(root / "catalog.json") << R"({"assets": [{"key": "Root", "path": "root.json"}],
                                               "includes": ["texts/catalog.json"]})";
    std::ofstream(root / "texts" / "catalog.json")
        << R"({"assets": [{"key": "Names", "path": "names.json", "labels": ["TextInfo"]}]})";
    AssetCatalog catalog(root);
    // Stops the test on null, since the next lines read through the pointer. Neither root.json nor
    // names.json exists on disk.
    ASSERT_NE(catalog.Find("Names"), nullptr);
    // The entry says "names.json" inside texts/catalog.json. The stored path has the included
    // folder put in front and is relative to the top folder.
    EXPECT_EQ(catalog.Find("Names")->path, "texts/names.json");
    EXPECT_EQ(catalog.WithLabel("TextInfo").size(), 1u);
    EXPECT_EQ(catalog.Find("Root")->path, "root.json");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace sf
