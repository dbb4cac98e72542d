/*
 * Checks the game's own unit content through the content check, the loaders and the units command.
 * The base fixture opens the catalog at the default root and binds it to the thread, so tests can
 * load definitions and tables by key or run the command into string streams. The derived fixture
 * works on a copy in a temporary folder: it edits a JSON file there, builds a new catalog over the
 * copy and looks for a fault with the right file, place and message.
 */
#include "engine/assets/AssetCatalog.h"
#include "game/units/StatDataLibrary.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitContentCheck.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitNpcInfo.h"
#include "game/units/UnitsCommand.h"
#include "tests/game/TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sf
{
namespace
{

// The game's own unit content, read as the game reads it.
class UnitContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalog comes first because the scope is built over a reference to it.
        catalog = std::make_unique<AssetCatalog>(AssetCatalog::FindDefaultRoot());
        unitScope.emplace(*catalog);
    }
    // Ends the binding while the catalog it refers to is still alive.
    void TearDown() override { unitScope.reset(); }

    // Pending faults, those for keys that no asset has yet, are dropped unless asked for, so an
    // empty list here doesn't mean that every key resolves.
    static std::vector<UnitContentFault> Faults(const AssetCatalog& catalog, bool includePending = false)
    {
        std::vector<UnitContentFault> faults;
        CheckUnitContent(catalog, faults);
        std::erase_if(faults, [&](const UnitContentFault& f) { return f.pending && !includePending; });
        return faults;
    }
    static std::string Describe(const std::vector<UnitContentFault>& faults)
    {
        std::string text;
        for (const auto& fault : faults)
            text += ToText(fault) + "\n";
        return text;
    }

    // Declared before the scope so that it is destroyed after it, even if TearDown doesn't run.
    std::unique_ptr<AssetCatalog> catalog;
    // Unit content is read through the world bound to the thread; this binds one over the catalog.
    std::optional<UnitCatalogScope> unitScope;
};

TEST_F(UnitContentTest, TheShippedContentPassesItsCheck)
{
    const auto faults = Faults(*catalog);
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

TEST_F(UnitContentTest, TheRosterIsBigEnoughAndHasTheNamedComponents)
{
    // The definitions have to be loaded before info() is dereferenced on the next line.
    UnitDefs::LoadInfos();
    const UnitDefsInfo& info = *UnitDefs::info();
    // These are lower bounds, so the roster can grow without a change here. The units command test
    // below counts the hulls exactly.
    EXPECT_GE(info.user().hull().infos().size(), 6u);
    EXPECT_GE(info.user().weapon().infos().size(), 6u);
    EXPECT_GE(info.user().captain().infos().size(), 6u);
    // The starter kit and the onboarding name these.
    for (const char* id :
         {"UnitUserHullVikingLongship", "UnitUserWeaponCannon", "UnitUserWeaponFlamethrower", "UnitUserCaptainBosun"})
        EXPECT_NE(info.user().GetComponentInfo(id), nullptr) << id;

    const auto npcs = UnitAssets::WithLabel(UnitNpcInfo::kLabel);
    EXPECT_GE(npcs.size(), 8u);
    for (const AssetEntry* entry : npcs)
        EXPECT_GT(UnitNpcInfo::Load(entry->key)->rateOfFire(), 0.0f) << entry->key;

    // Level lookup clamps to the last row, so a table that is too short would quietly repeat its
    // last numbers in play. Counting the rows makes that visible.
    for (const AssetEntry* entry : UnitAssets::WithLabel("StatData"))
        EXPECT_GE(StatDataLibrary::Load(entry->key)->levelCount(), 10) << entry->key;
    // The loaded definitions are shared through static calls and would carry over into later
    // tests. The checks above are EXPECTs, which go on after a failure, so a failed one doesn't
    // skip this reset.
    UnitDefs::SetInfo(nullptr);
}

TEST_F(UnitContentTest, UnitsCommandPrintsRisingNumbersAsJson)
{
    std::ostringstream out, err;
    const std::vector<std::string> args{"--json"};
    // An ASSERT, because there is no point in parsing the output of a failed run; its error text
    // is printed instead.
    ASSERT_EQ(RunUnitsCommand(*catalog, args, out, err), 0) << err.str();
    const Json json = Json::parse(out.str());

    // Stops the test here if a list is absent, since the lines below index these keys without
    // looking.
    ASSERT_TRUE(json.contains("hulls") && json.contains("weapons") && json.contains("captains"));
    // An exact count: adding a seventh hull to the content means changing this number.
    EXPECT_EQ(json["hulls"].size(), 6u);
    // Wants three numbers, the first above 0 and each next one strictly higher, so 10, 10, 12
    // fails. The size is tested first, which keeps the indexing within the array.
    const auto rises = [](const Json& levels)
    {
        return levels.size() == 3 && levels[0].get<double>() > 0 && levels[0].get<double>() < levels[1].get<double>() &&
               levels[1].get<double>() < levels[2].get<double>();
    };
    for (const auto& hull : json["hulls"])
    {
        EXPECT_TRUE(rises(hull["health"])) << hull.dump();
        EXPECT_TRUE(rises(hull["speed"])) << hull.dump();
    }
    for (const auto& weapon : json["weapons"])
        EXPECT_TRUE(rises(weapon["dps"])) << weapon.dump();
    for (const auto& captain : json["captains"])
        EXPECT_TRUE(rises(captain["damage"])) << captain.dump();

    // The cannon fires 40 damage every 0.8 s.
    EXPECT_EQ(json["weapons"][0]["id"], "UnitUserWeaponCannon");
    EXPECT_EQ(json["weapons"][0]["dps"][0], 50.0);
}

TEST_F(UnitContentTest, UnitsCommandPrintsATableAndRefusesUnknownArguments)
{
    std::ostringstream out, err;
    ASSERT_EQ(RunUnitsCommand(*catalog, {}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("UnitUserHullVikingLongship"), std::string::npos);
    EXPECT_NE(out.str().find("damage per second"), std::string::npos);

    const std::vector<std::string> bad{"--yaml"};
    // An unknown argument gives exit code 2 and is named in the error text, while both successful
    // runs above give 0.
    EXPECT_EQ(RunUnitsCommand(*catalog, bad, out, err), 2);
    EXPECT_NE(err.str().find("--yaml"), std::string::npos);
}

// Breaks a copy of the shipped content one way at a time and expects the check to name the place.
class UnitContentFaultTest : public UnitContentTest
{
protected:
    // Paths are relative to the temporary root, for Write as well, so the shipped files are not
    // touched.
    Json Read(const std::string& relative) { return ReadJsonFile(assets.root() / relative); }
    void Write(const std::string& relative, const Json& json) { assets.Write(relative, json.dump(2)); }

    // Builds a new catalog at each call, after the edit. The copy is passed in directly and is
    // what gets checked, although the base fixture's scope is still bound over the shipped
    // content.
    std::vector<UnitContentFault> Check()
    {
        auto broken = assets.Catalog();
        return Faults(*broken);
    }
    // File and place must match exactly, the message only in part. Other faults are ignored, since
    // one break may cause several.
    static bool Has(const std::vector<UnitContentFault>& faults, const std::string& file, const std::string& where,
                    const std::string& fragment)
    {
        for (const auto& fault : faults)
            if (fault.file == file && fault.where == where && fault.message.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    TempAssets assets;
};

TEST_F(UnitContentFaultTest, NamesEachFaultByFileAndPlace)
{
    struct Case
    {
        const char* what;
        // Runs after the content has been copied afresh, so it can rely on the shipped numbers and
        // change just one thing.
        std::function<void()> breakIt;
        const char* file;
        const char* where;
        const char* fragment;
    };
    // The expected places come in two forms. A rule broken by content that can be read is written
    // like levelDatas[6].hp, while a failure to read the JSON gives a slash path such as
    // /levelDatas/2/speed.
    const std::vector<Case> cases{
        {"a gap in the balancing",
         [&]
         {
             Json defs = Read("units/UnitDefsInfo.json");
             // Takes out the pair at index 3, and the message is expected to name the reputation
             // level 3, which then has no pair.
             defs["npc"]["npcLevelBalancing"].erase(3);
             Write("units/UnitDefsInfo.json", defs);
         },
         "units/UnitDefsInfo.json", "npc.npcLevelBalancing", "3 is missing"},
        {"a repeated reputation level",
         [&]
         {
             Json defs = Read("units/UnitDefsInfo.json");
             defs["npc"]["npcLevelBalancing"].push_back({{"key", 2}, {"value", 9}});
             Write("units/UnitDefsInfo.json", defs);
         },
         "units/UnitDefsInfo.json", "npc.npcLevelBalancing", "appears twice"},
        {"a weapon that never fires",
         [&]
         {
             Json defs = Read("units/UnitDefsInfo.json");
             defs["user"]["weapon"]["infos"][1]["rateOfFire"] = 0;
             Write("units/UnitDefsInfo.json", defs);
         },
         "units/UnitDefsInfo.json", "user.weapon.infos[1].rateOfFire", "above 0"},
        {"a missing name",
         [&]
         {
             Json texts = Read("texts/ItemTextInfo.json");
             // The text goes from one file, but the fault is placed at the id in the definitions
             // that needs it.
             texts.erase("UnitUserCaptainAdmiral");
             Write("texts/ItemTextInfo.json", texts);
         },
         "units/UnitDefsInfo.json", "user.captain.infos[2].id", "no Name"},
        {"an upgrade that loses hit points",
         [&]
         {
             Json table = Read("units/stats/HullGalleonHealth.json");
             // Index 6 is level 7. A single hit point there is less than level 6 gives, and the
             // check compares each level with the one before.
             table["levelDatas"][6]["hp"] = 1;
             Write("units/stats/HullGalleonHealth.json", table);
         },
         "units/stats/HullGalleonHealth.json", "levelDatas[6].hp", "lower than the level before"},
        {"a table of the wrong type of number",
         [&]
         {
             Json table = Read("units/stats/NpcBrigMovement.json");
             table["levelDatas"][2]["speed"] = "fast";
             Write("units/stats/NpcBrigMovement.json", table);
         },
         "units/stats/NpcBrigMovement.json", "/levelDatas/2/speed", "expected an integer"},
        {"a duplicate id",
         [&]
         {
             Json defs = Read("units/UnitDefsInfo.json");
             defs["user"]["captain"]["infos"][0]["id"] = "UnitUserHullCaravel";
             // The bot pool lists captains by id, so it is renamed along with the captain. A pool
             // entry that matches no captain is refused on loading, which would hide the
             // duplicate. The borrowed id belongs to a hull, so ids must be unique across the
             // kinds and not just within one.
             defs["npc"]["captainInfos"][0] = "UnitUserHullCaravel";
             Write("units/UnitDefsInfo.json", defs);
         },
         "units/UnitDefsInfo.json", "user.captain.infos[0].id", "already the id of another component"},
    };
    for (const auto& c : cases)
    {
        // Both folders the cases write to are cleared and copied again, otherwise the break of one
        // case would still be there in the next.
        std::filesystem::remove_all(assets.root() / "units");
        std::filesystem::remove_all(assets.root() / "texts");
        assets.CopyUnitContent();
        c.breakIt();
        const auto faults = Check();
        EXPECT_TRUE(Has(faults, c.file, c.where, c.fragment)) << c.what << ":\n" << Describe(faults);
    }
}

TEST_F(UnitContentFaultTest, KeysOfOtherWorkArePendingAndTheRestAreFaults)
{
    assets.CopyUnitContent();
    std::vector<UnitContentFault> faults;
    // Calls the check directly because Faults would drop the pending entries this loop is about.
    CheckUnitContent(*assets.Catalog(), faults);
    for (const auto& fault : faults) // ship templates may not be authored yet
        EXPECT_TRUE(fault.pending && fault.message.find("no asset has the key") == 0) << ToText(fault);

    // The check treats a missing sprite as a real fault and not as pending, so it survives the
    // filter in Check.
    Json cards = Read("units/UnitDefsInfo.json");
    cards["user"]["captain"]["infos"][0]["attackIconReference"] = "Sprites/Units/NoSuchIcon";
    Write("units/UnitDefsInfo.json", cards);
    EXPECT_TRUE(Has(Check(), "units/UnitDefsInfo.json", "user.captain.infos[0].attackIconReference",
                    "no sprite has the key \"Sprites/Units/NoSuchIcon\""));

    // Reads the file as edited above, so the bad icon is still in it. The missing table is a
    // failure to read the definitions, hence the slash path.
    Json defs = Read("units/UnitDefsInfo.json");
    defs["user"]["hull"]["infos"][0]["healthData"] = "Units/Stats/NoSuchTable";
    Write("units/UnitDefsInfo.json", defs);
    EXPECT_TRUE(Has(Check(), "units/UnitDefsInfo.json", "/user/hull/infos/0/healthData", "NoSuchTable"));
}

} // namespace
} // namespace sf
