/*
 * Runs check-content and bake-nav on real asset folders. The repository's own content must pass
 * with a single line of output, and then copies of it are damaged one text edit at a time to see
 * that each fault is reported with its file and place. BrokenCopy owns the copy: SetUp makes it,
 * Replace edits it and TearDown deletes it, so the repository is never written to. The last test
 * covers help and refused command lines.
 */
#include "engine/assets/AssetCatalog.h"
#include "tests/tools/sim/SimRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace sf
{
namespace
{

namespace fs = std::filesystem;

using testing::Sim;
using testing::SimRun;

std::string RepoAssets()
{
    return AssetCatalog::FindDefaultRoot().string();
}

TEST(CheckContent, TheRepositoryContentIsClean)
{
    const SimRun run = Sim({"check-content", "--assets", RepoAssets()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // One newline means the summary is the whole output, so extra notes on standard output fail
    // the test as well.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("check-content: all good ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("9 text tables"), std::string::npos) << run.out;
}

// A copy of the repository's assets with one file changed.
class BrokenCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fresh random name for each copy keeps parallel test processes apart, and also the
        // copies made in turn by one test.
        root = fs::temp_directory_path() / ("saltfire-broken-" + std::to_string(std::random_device{}()));
        fs::copy(RepoAssets(), root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    // Swaps the first occurrence of `from` in a file of the copy. A text that is not found fails
    // the test, so an edit that no longer fits the content cannot pass unnoticed. The fatal
    // assertion leaves only this method, though: the calling test carries on.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const
    {
        // Both streams are binary so that the bytes around the edit, line endings included, stay
        // as they were.
        std::ifstream in(root / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const auto at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << file;
        content.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before a command reads it.
        std::ofstream(root / file, std::ios::binary | std::ios::trunc) << content;
    }

    fs::path root;
};

TEST_F(BrokenCopy, EachFaultIsNamedWithItsFileAndPlace)
{
    struct Case
    {
        std::string file, from, to;
        std::string expected;
    };
    // Each row is a file, the text to find, its replacement and a fragment of the expected error.
    // The error may name something other than the edited text: misspelling the Gunner captain's id
    // in the backend catalog is reported as the correct id missing there, and renaming a chest
    // sprite as its reward icon key having no sprite. Since only the first match is edited, `from`
    // must be long enough to hit the intended place, as with the name and position of RockNorth.
    const std::vector<Case> cases{
        {"texts/GeneralTextInfo.json", R"("Title": "Settings",)", R"("Title": "Settings", "Title": "Again",)",
         "texts/GeneralTextInfo.json: at /ScreenSettings: \"Title\" appears twice"},
        {"texts/GeneralTextInfo.json", R"("ScreenDialogue": {)", R"("ScreenDialog": {)",
         "GeneralTextInfo: no group \"ScreenDialogue\""},
        {"texts/catalog.json", R"("Texts/PerkTextInfo", "path": "PerkTextInfo.json")",
         R"("Texts/PerkTextInfo", "path": "PerksTextInfo.json")", "PerksTextInfo.json: missing"},
        {"characters/CharacterFirstMate.json", R"("id": "CharacterFirstMate",)",
         R"("id": "CharacterFirstMate", "mood": "grim",)",
         "CharacterFirstMate.json: unknown key \"mood\" for a CharacterInfo"},
        {"characters/CharacterCaptainIsolde.json", "Characters/CharacterCaptainIsoldePortrait\"", "Characters/Nobody\"",
         "character 'CharacterCaptainIsolde': the portrait \"Sprites/Characters/Nobody\" is not a sprite of the "
         "catalog"},
        {"characters/CharacterCaptainIsolde.json", R"("id": "CharacterCaptainIsolde")", R"("id": "CharacterFirstMate")",
         "two characters have the id \"CharacterFirstMate\""},
        {"bots/BotLoadoutNames.json", "[\n", "[\n  \"Tide Drake\",\n", "\"Tide Drake\" appears twice"},
        {"scenes/App.json", R"({"type": "FPSTracker"})", R"({"type": "FPSTracker", "speed": 3})",
         "scenes/App.json: object 'App': component 'FPSTracker'"},
        {"backend/catalog/Main.json", R"("itemId": "UnitUserWeaponHarpoon")", R"("itemId": "UnitUserWeaponHarpooon")",
         "UnitUserWeaponHarpooon: the backend grants a Weapon the game does not define"},
        {"backend/catalog/Main.json", R"("itemId": "UnitUserCaptainGunner")", R"("itemId": "UnitUserCaptainGunnr")",
         "UnitUserCaptainGunner: no Captain of this id in the backend's catalog"},
        {"render/Meshes/Parts/SingleMast.json", R"("shape": "Cylinder")", R"("shape": "Cylindre")",
         "SingleMast.json: part 0"},
        {"battles/definitions/BattlePlunderFireLands1Info.json", R"("_userCount")", R"("_userCont")",
         "battles/definitions/BattlePlunderFireLands1Info.json: unknown key \"_userCont\" (did you mean "
         "\"_userCount\"?)"},
        {"battles/definitions/BattlePlunderFireLands1Info.json", R"("CollectedAllStars")", R"("CollectedAllStar")",
         "BattlePlunderFireLands1Info.json: /_endCondition/0: unknown end condition flag \"CollectedAllStar\""},
        {"battles/rulesets/BattleRulesetPlunder.json", R"("_itemScoreValues")", R"("_itemScoreValue")",
         "battles/rulesets/BattleRulesetPlunder.json: unknown key \"_itemScoreValue\""},
        {"battles/BattleDefs.json", R"("_reviveAreaPercentPerSecond")", R"("_reviveAreaPercentPerSec")",
         "battles/BattleDefs.json: unknown key"},
        {"ui/Rewards.json", R"({"name":"IconStarSmall","size":[48,48],"shapes":[{"shape":"polygon")",
         R"({"name":"IconStarSmall","size":[48,48],"shapes":[{"shape":"hexagon")",
         "ui/Rewards.json: sprite atlas '', sprite 'IconStarSmall': sprite shape: unknown shape \"hexagon\""},
        {"ui/Rewards.json", R"("name":"ChestSilverClosedSmallSprite")", R"("name":"ChestSilverClosedTinySprite")",
         "no sprite has the reward icon key \"ChestSilverClosedSmallSprite\""},
        {"world/user/CaravelUiRender.json", R"("RenderScope")", R"("Animator")",
         "hull UnitUserHullCaravel: \"Units/Templates/Hulls/CaravelUiRender\" has no RenderScope at its root"},
        {"world/user/MortarDisplay.json", R"("UnitUserWeaponDisplay")", R"("Animator")",
         "\"Units/Templates/Weapons/MortarDisplay\" has no UnitUserWeaponDisplay at its root"},
        {"units/stats/HullGalleonHealth.json", R"("hp")", R"("hpp")",
         "units/stats/HullGalleonHealth.json: /levelDatas/0: unknown key \"hpp\" (did you mean \"hp\"?)"},
        {"screens/ScreenSceneLinkInfo.json", R"("AppLoading": "Screens/AppLoading",)", "",
         "Scenes/App: the starting screen AppLoading has no scene link in ScreenSceneLinkInfo"},
        {"screens/ScreenSceneLinkInfo.json", R"("Screens/Debug")", R"("Screens/Debgu")",
         "ScreenSceneLinkInfo.json: /sceneLinkReferences/Debug: no asset has the key \"Screens/Debgu\""},
        {"screens/ScreenSceneLinkInfo.json", R"("Screens/Debug")", R"("Scenes/App")",
         "the link of Debug names \"Scenes/App\", which is no catalogued scene labelled Screen"},
        {"world/arenas/LandFireLandsScenery.json", R"("name": "RockNorth", "position": [-14, 0, 58])",
         R"("name": "RockNorth", "position": [-14, 0, 40])",
         "the stored navigation mesh \"World/Arenas/LandFireLands/NavMesh\" is not what the land bakes to"},
        {"world/arenas/navmesh/LandJorosRestNavMesh.json", R"({"data":")", R"({"data":"!)",
         "LandJorosRestArt/Scenery/Navigation: the navigation mesh has no triangle"},
        {"world/arenas/navmesh/LandFrostReachNavMesh.json", R"({"data":")", R"({"mesh":")",
         "LandFrostReachNavMesh.json: a baked navigation mesh needs a \"data\" string"},
        {"screens/templates/ScreenShipyardComponentUIPopupWeapon.json", R"("upgradeVfx": [)",
         R"("upgradeVfx": [], "unusedVfx": [)",
         "ScreenShipyardComponentUIPopupWeapon: the panel has no upgrade effect"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Every case starts from an undamaged copy, so faults do not pile up and an expected
        // message can come only from its own edit. The first pass also discards the copy that the
        // fixture made before the test began.
        TearDown();
        SetUp();
        Replace(c.file, c.from, c.to);
        const SimRun run = Sim({"check-content", "--assets", root.string()});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        // The leading newline requires the closing check-content line to follow at least one other
        // line, which is where the fault stands.
        EXPECT_NE(run.err.find("\ncheck-content: "), std::string::npos) << run.err;
    }
}

TEST_F(BrokenCopy, BakeNavRestoresAMeshTheLandNoLongerBakesTo)
{
    // Moving the rock from z 58 to z 40 changes what the land bakes to, while the stored mesh
    // still describes the old place.
    Replace("world/arenas/LandFireLandsScenery.json", R"("name": "RockNorth", "position": [-14, 0, 58])",
            R"("name": "RockNorth", "position": [-14, 0, 40])");
    // Without this failure first, the success after baking would prove nothing.
    ASSERT_EQ(Sim({"check-content", "--assets", root.string()}).code, 1);

    const SimRun bake = Sim({"bake-nav", "--assets", root.string()});
    EXPECT_EQ(bake.code, 0) << bake.err;
    // The exact text shows that only the changed land is written, and that the other two are
    // compared and left alone.
    EXPECT_EQ(bake.out,
              "World/Arenas/LandFireLands/NavMesh: baked into world/arenas/navmesh/LandFireLandsNavMesh.json\n"
              "World/Arenas/LandFrostReach/NavMesh: up to date\n"
              "World/Arenas/LandJorosRest/NavMesh: up to date\n");
    // The moved rock is still there, so the check passes because the mesh now follows the scenery
    // and not because the edit was undone.
    const SimRun check = Sim({"check-content", "--assets", root.string()});
    EXPECT_EQ(check.code, 0) << check.err;
    // The arenas of one land share its mesh; a second bake has nothing to write.
    EXPECT_EQ(Sim({"bake-nav", "--assets", root.string()}).out.find("baked into"), std::string::npos);
}

TEST(SimCommandLine, HelpAndUsageMistakes)
{
    // Asking for help succeeds, with or without a command. An unknown command, an unknown option,
    // no arguments at all and an asset folder that does not exist all give 2, unlike the 1 for
    // faults in content.
    const SimRun help = Sim({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("check-content"), std::string::npos);
    EXPECT_EQ(Sim({"check-content", "--help"}).code, 0);

    const SimRun unknown = Sim({"sail"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("unknown command \"sail\""), std::string::npos);
    const SimRun flag = Sim({"check-content", "--fast"});
    EXPECT_EQ(flag.code, 2);
    EXPECT_NE(flag.err.find("unknown option \"--fast\""), std::string::npos);
    EXPECT_EQ(Sim({}).code, 2);
    EXPECT_EQ(Sim({"check-content", "--assets", "/nonexistent/assets"}).code, 2);
}

} // namespace
} // namespace sf
