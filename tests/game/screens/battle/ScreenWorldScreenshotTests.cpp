#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/perks/ScreenWorldUIPerkSelector.h"
#include "game/world/perks/ScreenWorldUIPerkSelectorEntry.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUser.h"
#include "tests/engine/render_gl/GlTestWindow.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

namespace sf
{
namespace
{

// The world screen drawn for real: a hidden window's GL context, the arena seen from the follow camera.
class ScreenWorldScreenshotTest : public testing::ScreenWorldTestOn<test::GlTestWindow>
{
protected:
    void SetUp() override
    {
        GlTestWindow::SetUp();
        // The pictures are drawn at a phone's shape, wider than the shared window.
        Display::Get().SetScreenSize({640, 360});
    }

    // The mean colour of the picture, and how much of it strays far from that mean (islands, rocks).
    struct Look
    {
        std::array<double, 3> mean{};
        double strayShare = 0.0;
    };
    static Look LookAt(const Image& image)
    {
        Look look;
        const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
        for (std::size_t i = 0; i < pixels; ++i)
            for (int c = 0; c < 3; ++c)
                look.mean[c] += image.rgba[i * 4 + c] / static_cast<double>(pixels);
        std::size_t stray = 0;
        for (std::size_t i = 0; i < pixels; ++i)
        {
            double distance = 0.0;
            for (int c = 0; c < 3; ++c)
                distance += std::abs(image.rgba[i * 4 + c] - look.mean[c]);
            stray += distance > 90.0 ? 1 : 0;
        }
        look.strayShare = static_cast<double>(stray) / static_cast<double>(pixels);
        return look;
    }

    // Draws the world once and keeps the picture in the screenshot folder; empty on failure.
    Image Capture(const std::string& fileName) { return CaptureAndKeep(world, SALTFIRE_SCREENSHOT_DIR, fileName); }
};

TEST_F(ScreenWorldScreenshotTest, TheFollowCameraShowsTheSeaAndAnIsland)
{
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->artSceneInstance().valid());
    GameObject* brig = nullptr;
    for (GameObject* root : screen->artSceneInstance().scene->roots())
        if ((brig = root->FindDescendant("SpawnPointUnitNpcBrig")) != nullptr)
            break;
    ASSERT_NE(brig, nullptr);
    screen->SetFollowCameraTarget(brig);
    Frames(100);

    const Image image = Capture("world_screen_land_joros_rest.png");
    ASSERT_FALSE(image.empty());

    // Sea is dark blue, land sandy (more red than blue), the sky light blue.
    const int sea = test::CountPixels(image, 0, image.width, 0, image.height,
                                      [](int r, int, int b) { return b > r + 40 && r < 90; });
    const int land =
        test::CountPixels(image, 0, image.width, 0, image.height, [](int r, int, int b) { return r > b + 20; });
    const int pixels = image.width * image.height;
    std::cout << "sea " << 100 * sea / pixels << "%, land " << 100 * land / pixels << "%\n";
    EXPECT_GT(sea, pixels / 3) << "the camera looks down onto the sea";
    EXPECT_GT(land, pixels / 200) << "the north island is in view";
}

TEST_F(ScreenWorldScreenshotTest, EachArenaLooksLikeItsOwnSea)
{
    // One battle per arena: the first that sails there.
    // One per land: a land's onboarding arenas share its scenery.
    std::map<std::string, std::string> battleOfArena;
    std::set<std::string> lands;
    for (const auto& definition : defs->battleDatas())
    {
        const std::string& arena = definition->arenaArtSceneAssetId();
        if (lands.insert(arena.substr(0, arena.rfind('/'))).second)
            battleOfArena.try_emplace(arena, definition->id());
    }
    ASSERT_GE(battleOfArena.size(), 3u);

    std::map<std::string, Look> looks;
    for (const auto& [arena, battleId] : battleOfArena)
    {
        SCOPED_TRACE(arena);
        UseBattle(battleId, {100, 200, 300}, {testing::TestUser(testing::kPlayerId, "Player")});
        ScreenWorldPlunder* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->artSceneInstance().valid());
        // The middle of the arena, where the fighting gathers.
        GameObject* centre = ArtObject(*screen, "Sea");
        ASSERT_NE(centre, nullptr);
        screen->SetFollowCameraTarget(centre);
        Frames(100);

        std::string name = arena.substr(arena.find("Land"));
        name = name.substr(0, name.find('/'));
        const Image image = Capture("arena_" + name + ".png");
        ASSERT_GT(image.width, 0);
        const Look look = LookAt(image);
        std::cout << "mean colour " << static_cast<int>(look.mean[0]) << ", " << static_cast<int>(look.mean[1]) << ", "
                  << static_cast<int>(look.mean[2]) << "; " << static_cast<int>(100 * look.strayShare)
                  << "% land and rock\n";
        EXPECT_GT(look.strayShare, 0.005) << "an island is in view, not an empty sea";
        looks[arena] = look;
    }
    // Two seas that average to nearly the same colour read as the same place.
    for (auto a = looks.begin(); a != looks.end(); ++a)
        for (auto b = std::next(a); b != looks.end(); ++b)
        {
            double difference = 0.0;
            for (int c = 0; c < 3; ++c)
                difference += std::abs(a->second.mean[c] - b->second.mean[c]);
            EXPECT_GT(difference, 40.0) << a->first << " and " << b->first << " look alike";
        }
}

// The battle's HUD over the sea: the star bar at the top, the countdown at the right, the ranking at the
// left and the controls at the bottom.
TEST_F(ScreenWorldScreenshotTest, TheBattleHudReadsOverTheSea)
{
    UseBattle("BattlePlunderJorosRest1Info", {100, 250, 500},
              {testing::TestUser(testing::kPlayerId, "Player"), testing::TestUser("bot1", "Marlin"),
               testing::TestUser("bot2", "Kestrel")});
    ui.SetScreenSize(glm::vec2(640, 360));
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->AddWorldStatus(eScreenWorldStatus::Playing);
    ScreenWorldUnitController& units = *screen->unitController();
    ScreenWorldItemController& items = *screen->itemController();
    const ItemInfo chest{"ItemTreasureChest", AssetKey{"World/Arenas/Items/GoldPile"}};
    for (WorldUnitUser* user : units.userUnits())
        for (int i = 0; i < (user->isLocalPlayer() ? 2 : 1); ++i)
            if (WorldItem* item = items.CreateItem(chest, user->transform().position(), glm::quat(1, 0, 0, 0)))
                items.CollectItem(*user, *item);
    Frames(100);

    const Image image = Capture("world_screen_battle_hud.png");
    ASSERT_FALSE(image.empty());

    // The bar's gold fill shows in the top middle of the picture.
    const int gold = test::CountPixels(image, image.width / 3, 2 * image.width / 3, 0, image.height / 6,
                                       [](int r, int g, int b) { return r > 200 && g > 120 && b < 90; });
    EXPECT_GT(gold, 50) << "the star bar's fill";
}

// A raider sunk away from every user ship spills its loot, which floats where it landed until a ship
// sails near: the gold of the coins and piles shows around the wreck in the middle of the picture.
TEST_F(ScreenWorldScreenshotTest, LootFloatsWhereARaiderSank)
{
    UseBattle("BattlePlunderJorosRest1Info", {100, 250, 500}, {testing::TestUser(testing::kPlayerId, "Player")});
    ui.SetScreenSize(glm::vec2(640, 360));
    ScreenWorldPlunder* screen = OpenQuiet();
    ASSERT_NE(screen, nullptr);
    screen->AddWorldStatus(eScreenWorldStatus::Playing);
    ScreenWorldUnitController& units = *screen->unitController();
    WorldUnitUser* player = units.playerUnit();
    ASSERT_NE(player, nullptr);
    const glm::vec3 wreck = player->transform().position() + glm::vec3(0.0f, 0.0f, 30.0f);
    WorldUnitNpc* raider = units.CreateNpc(UnitNpcInfo::Load("Units/Npc/Sloop"), eUnitTargetGroup::Default, 1, wreck,
                                           glm::quat(1, 0, 0, 0));
    ASSERT_NE(raider, nullptr);
    GameObject* view = world.CreateObject("WreckView");
    view->transform().SetPosition(wreck);
    screen->SetFollowCameraTarget(view);
    Kill(*raider);
    Frames(90);
    ASSERT_GT(screen->itemController()->itemCount(), 0) << "the loot is still afloat";

    const Image image = Capture("world_screen_floating_loot.png");
    ASSERT_FALSE(image.empty());
    const int gold =
        test::CountPixels(image, image.width / 4, 3 * image.width / 4, image.height / 4, 3 * image.height / 4,
                          [](int r, int g, int b) { return r > 200 && g > 150 && b < 110; });
    EXPECT_GT(gold, 20) << "gold afloat around the wreck";
}

// The perk selector open over the battle: three choices, each with its icon and name, on a panel in the
// middle of the screen.
TEST_F(ScreenWorldScreenshotTest, ThePerkSelectorShowsThreeChoicesOverTheBattle)
{
    const std::shared_ptr<const PerkDefs> perks = PerkDefs::Load();
    world.SetService(perks.get());
    struct ForgetPerks
    {
        World& world;
        ~ForgetPerks() { world.SetService<const PerkDefs>(nullptr); }
    } forgetPerks{world};
    UseBattle("BattlePlunderJorosRest1Info", {100, 250, 500},
              {testing::TestUser(testing::kPlayerId, "Player"), testing::TestUser("bot1", "Marlin")});
    ui.SetScreenSize(glm::vec2(640, 360));
    ScreenWorldPlunder* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->AddWorldStatus(eScreenWorldStatus::Playing);
    Frames(20);
    screen->playerUserData()->IncrementPerkSelectableCount();
    ASSERT_TRUE(HasAllFlags(screen->worldStatus(), eScreenWorldStatus::SelectPerk));
    ScreenWorldUIPerkSelector& selector = *screen->uiPerkSelector();
    ASSERT_EQ(selector.entries().size(), 3u);
    for (ScreenWorldUIPerkSelectorEntry* entry : selector.entries())
    {
        EXPECT_FALSE(entry->titleText().empty()) << entry->perkData()->id() << " has a name";
        EXPECT_FALSE(entry->iconSprite().empty()) << entry->perkData()->id() << " has an icon";
    }
    Frames(50);

    const Image image = Capture("world_screen_perk_selector.png");
    ASSERT_FALSE(image.empty());

    // The panel covers the middle of the picture, so the sea's blue gives way there to the panel and
    // the icons; the edges still show the sea.
    const auto blueShare = [&](int x0, int x1, int y0, int y1)
    {
        const int blue = test::CountPixels(image, x0, x1, y0, y1, [](int r, int, int b) { return b > r + 40; });
        return static_cast<double>(blue) / ((x1 - x0) * (y1 - y0));
    };
    const int w = image.width, h = image.height;
    const double middle = blueShare(2 * w / 5, 3 * w / 5, 2 * h / 5, 3 * h / 5);
    const double edge = blueShare(0, w / 10, 2 * h / 5, 3 * h / 5);
    std::cout << "sea blue: middle " << static_cast<int>(100 * middle) << "%, left edge "
              << static_cast<int>(100 * edge) << "%\n";
    EXPECT_LT(middle, edge - 0.3) << "the selector's panel covers the middle";
}

} // namespace
} // namespace sf
