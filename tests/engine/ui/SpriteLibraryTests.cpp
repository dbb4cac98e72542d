/*
 * Runs a sprite library against a small catalog written to a temp folder, to pin down which key
 * finds which sprite. The fixture writes the asset files and then the catalog that lists them;
 * each test reads the catalog only after the files are in place. The same catalog is also asked
 * for its full set of sprite keys, which must agree with what the library finds and must reject a
 * name that two atlases claim.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/core/World.h"
#include "engine/platform/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UITextureStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sf::testing
{
namespace
{

// A catalog on disk with an atlas of each kind and a picture, as the game's content has them.
class SpriteCatalogTest : public ::testing::Test
{
protected:
    SpriteCatalogTest() : _root(TestTempFolder("sprites"))
    {
        std::filesystem::create_directories(_root);
        Write("Icons.json", R"({"sprites": [{"name": "Coin", "size": [16, 16],
            "shapes": [{"shape": "circle", "center": [8, 8], "radius": 6, "fill": "#F6C453"}]}]})");
        Write("Rewards.json", R"({"sprites": [{"name": "IconStarLarge", "size": [24, 20],
            "shapes": [{"shape": "roundRect", "rect": [0, 0, 24, 20], "radius": 4, "fill": "#FFE27A"}]}]})");
        Image picture{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 200)};
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(WritePng(_root / "Portrait.png", picture, error)) << error;
        WriteCatalog(
            R"({"key": "UI/Rewards", "path": "Rewards.json", "type": "Data", "labels": ["SpriteAtlasByName"]})");
    }
    ~SpriteCatalogTest() override { std::filesystem::remove_all(_root); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight after. Writing a name again replaces the file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / name) << text; }
    void WriteCatalog(const std::string& byNameAtlases)
    {
        // The argument is pasted in after a comma as the last entries of the array, so it must
        // hold at least one entry and no trailing comma.
        Write("catalog.json", R"({"assets": [
            {"key": "UI/Icons", "path": "Icons.json", "type": "Data", "labels": ["SpriteAtlas"]},
            {"key": "Sprites/Portrait", "path": "Portrait.png", "type": "Sprite", "labels": []},
            )" + byNameAtlases + "]}");
    }

    std::filesystem::path _root;
    UITextureStore _textures;
};

TEST_F(SpriteCatalogTest, AtlasSpritesIconIdsAndPicturesAreFoundByTheirKeys)
{
    const AssetCatalog catalog(_root);
    SpriteLibrary sprites(_textures, &catalog);
    struct Case
    {
        const char* key;
        glm::vec2 size;
    };
    // The label decides the key: a SpriteAtlas prefixes its own key (UI/Icons plus Coin), a
    // SpriteAtlasByName uses the bare sprite name, and a picture goes by its catalog key with its
    // pixel size.
    for (const Case& c :
         {Case{"UI/Icons/Coin", {16, 16}}, Case{"IconStarLarge", {24, 20}}, Case{"Sprites/Portrait", {8, 4}}})
    {
        const Sprite* found = sprites.Find(c.key);
        ASSERT_NE(found, nullptr) << c.key;
        EXPECT_EQ(found->size, c.size) << c.key;
        EXPECT_TRUE(found->slot.valid()) << c.key;
    }
    // Starts after the successful lookups, so the two entries expected below come from the two
    // misses.
    LogCapture capture;
    EXPECT_EQ(sprites.Find("UI/Rewards/IconStarLarge"), nullptr) << "a by-name atlas is no folder";
    EXPECT_EQ(sprites.Find("IconStarHuge"), nullptr);
    EXPECT_EQ(capture.entries.size(), 2u);

    EXPECT_EQ(CatalogSpriteKeys(catalog),
              (std::set<std::string>{"IconStarLarge", "Sprites/Portrait", "UI/Icons/Coin"}));
}

TEST_F(SpriteCatalogTest, AnIconIdTakenTwiceIsAContentFault)
{
    Write("More.json", R"({"sprites": [{"name": "IconStarLarge", "size": [8, 8], "shapes": []}]})");
    WriteCatalog(R"({"key": "UI/Rewards", "path": "Rewards.json", "type": "Data", "labels": ["SpriteAtlasByName"]},
                    {"key": "UI/More", "path": "More.json", "type": "Data", "labels": ["SpriteAtlasByName"]})");
    const AssetCatalog catalog(_root);
    try
    {
        CatalogSpriteKeys(catalog);
        // Reached only if no exception was thrown; without it the test would pass silently.
        ADD_FAILURE() << "two by-name atlases name one icon";
    }
    catch (const ContentError& e)
    {
        EXPECT_NE(std::string(e.what()).find("\"IconStarLarge\" is taken twice"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace sf::testing
