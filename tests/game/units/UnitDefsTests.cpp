/*
 * Checks the unit definitions: lookups by id, links to stat tables, bot pools, display fractions,
 * level balancing and loadouts. The fixture writes three small stat tables, binds a catalog over
 * them to the thread and keeps a definitions document with empty lists in json. A test fills or
 * bends that document and calls Load, which reads it into a new object, so an object loaded
 * earlier keeps its numbers. The last test stands apart from the fixture and reads the server's
 * loadout records straight from JSON.
 */
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitLoadouts.h"
#include "tests/game/LogCapture.h"
#include "tests/game/TempAssets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sf
{
namespace
{

// A small but complete definitions asset whose catalogs and ranges each test bends as it needs.
class UnitDefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The keys Hp, Move and Shot are the ones the builders below put into their components, so
        // renaming one here breaks those links.
        assets.Write("catalog.json", R"({"assets": [
            {"key": "Hp", "path": "hp.json", "type": "Data", "labels": ["StatData"]},
            {"key": "Move", "path": "move.json", "type": "Data", "labels": ["StatData"]},
            {"key": "Shot", "path": "shot.json", "type": "Data", "labels": ["StatData"]}]})");
        assets.Write("hp.json", R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 100}]})");
        assets.Write(
            "move.json",
            R"({"$type": "StatMovementPropulsionData", "generalData": {}, "levelDatas": [{"speed": 9, "acceleration": 3}]})");
        assets.Write("shot.json",
                     R"({"$type": "StatAttackProjectileData", "generalData": {"battleTemplateReference": ""},
                                      "levelDatas": [{"damageData": {"opponent": 10}}]})");
        // The files have to be written by now and the scope bound before any Load, because reading
        // a component looks up its tables by key.
        catalog = assets.Catalog();
        unitScope.emplace(*catalog);

        // The expected fractions below rest on these ranges: speed 10 to 30, health 0 to 1000,
        // damage per second 0 to 100 and level 1 to 11.
        json = Json::parse(R"({
          "takenDamageFlashColor": [1, 0, 0, 1], "takenDamageFlashDuration": 0.1,
          "user": {
            "hull": {"displayStatSpeedMin": 10, "displayStatSpeedMax": 30, "displayStatSpeedIconReference": "",
                     "displayStatHealthMin": 0, "displayStatHealthMax": 1000, "displayStatHealthIconReference": "",
                     "infos": []},
            "weapon": {"displayStatDpsMin": 0, "displayStatDpsMax": 100, "displayStatDamageIconReference": "", "infos": []},
            "captain": {"displayStatLevelMin": 1, "displayStatLevelMax": 11, "infos": []}
          },
          "npc": {"npcLevelBalancing": [], "hullInfos": [], "weaponInfos": [], "captainInfos": []}
        })");
    }
    void TearDown() override { unitScope.reset(); }

    // The asset references are left empty, while the two table keys point to real tables of the
    // right kind. A test can then spoil one field and know that it alone causes the error.
    static Json Hull(const std::string& id, int order)
    {
        return {{"id", id},
                {"displayOrder", order},
                {"cardIconReference", ""},
                {"battleTemplateReference", ""},
                {"displayTemplateReference", ""},
                {"wreckageTemplateReference", ""},
                {"uiRenderTemplateReference", ""},
                {"portraitSpriteReference", ""},
                {"healthData", "Hp"},
                {"movementData", "Move"}};
    }
    static Json Weapon(const std::string& id, int order)
    {
        return {{"id", id},
                {"displayOrder", order},
                {"cardIconReference", ""},
                {"battleTemplateReference", ""},
                {"displayTemplateReference", ""},
                {"portraitSpriteReference", ""},
                {"rateOfFire", 0.5},
                {"ammoCount", 3},
                {"reloadRate", 1},
                {"depleteDelay", 0.5},
                {"attackData", "Shot"}};
    }
    static Json Captain(const std::string& id)
    {
        return {{"id", id},
                {"displayOrder", 1},
                {"cardIconReference", ""},
                {"battleTemplateReference", ""},
                {"displayTemplateReference", ""},
                {"attackIconReference", ""},
                {"rechargeRate", 10},
                {"characterInfo", "CharacterX"},
                {"attackData", "Shot"}};
    }
    // Reads json as it stands at the call. A change to json afterwards needs another Load to have
    // an effect.
    std::shared_ptr<UnitDefsInfo> Load() { return UnitDefsInfo::FromJson(json); }
    // Writes a list of key and value objects in the given order. A list can hold the same key
    // twice, which the balancing test needs.
    void SetBalancing(const std::vector<std::pair<int, int>>& pairs)
    {
        Json list = Json::array();
        for (auto [key, value] : pairs)
            list.push_back({{"key", key}, {"value", value}});
        json["npc"]["npcLevelBalancing"] = list;
    }

    // Members are destroyed in reverse order: the scope first, then the catalog, then the folder
    // with the files.
    TempAssets assets;
    std::unique_ptr<AssetCatalog> catalog;
    // Unit content is read through the world bound to the thread; this binds one over the catalog.
    std::optional<UnitCatalogScope> unitScope;
    Json json;
};

TEST_F(UnitDefsTest, LookupsTakeTheFirstMatchAndHullsBeforeWeapons)
{
    // The display order is what tells the twins apart, as all three components of that name share
    // the id.
    json["user"]["hull"]["infos"] = {Hull("Twin", 1), Hull("Twin", 2), Hull("Solo", 3)};
    json["user"]["weapon"]["infos"] = {Weapon("Twin", 7)};
    json["user"]["captain"]["infos"] = {Captain("Skipper")};
    const auto info = Load();
    const auto& hulls = info->user().hull();

    // An ASSERT, since the next line dereferences the result.
    ASSERT_NE(hulls.GetInfo("Twin"), nullptr);
    EXPECT_EQ(hulls.GetInfo("Twin")->displayOrder(), 1);
    EXPECT_EQ(hulls.GetInfo("twin"), nullptr); // exact, case-sensitive
    EXPECT_FALSE(hulls.IsIdValid("Nobody"));
    // A weapon is called Twin as well, but hulls are searched first, so the weapon can't be
    // reached through this lookup.
    EXPECT_EQ(info->user().GetComponentInfo("Twin")->componentType(), eUnitUserComponentType::Hull);
    EXPECT_EQ(info->user().GetComponentInfo("Skipper")->componentType(), eUnitUserComponentType::Captain);
    EXPECT_EQ(info->user().GetComponentInfo("Nobody"), nullptr);
    // The definitions gave just the key Hp. Loading turned it into the table itself, whose first
    // level has 100 hit points.
    EXPECT_EQ(hulls.GetInfo("Solo")->healthData()->GetDisplayValue(1), 100.0f);
}

TEST_F(UnitDefsTest, ComponentsMustNameTablesOfTheRightKind)
{
    auto hull = Hull("Bad", 1);
    hull["healthData"] = "Move";
    // The sound hull goes first so that the index 1 in the message shows which entry is meant.
    json["user"]["hull"]["infos"] = {Hull("Good", 1), hull};
    try
    {
        Load();
        FAIL() << "a movement table was taken for health";
    }
    catch (const ContentError& error)
    {
        EXPECT_STREQ(error.what(),
                     "/user/hull/infos/1/healthData: \"Move\" is a StatMovementPropulsionData, not a StatHealthData");
    }

    auto weapon = Weapon("Bad", 1);
    weapon["attackData"] = "Hp";
    // The bad hull has to go, or it would throw again and the weapon's wrong table would go
    // untested.
    json["user"]["hull"]["infos"] = Json::array();
    json["user"]["weapon"]["infos"] = {weapon};
    EXPECT_THROW(Load(), ContentError);
}

TEST_F(UnitDefsTest, BotPoolsNameComponentsOfTheirCatalogs)
{
    json["user"]["hull"]["infos"] = {Hull("Longship", 1)};
    json["npc"]["hullInfos"] = {"Longship"};
    // The pool was given an id and holds the component it stands for.
    EXPECT_EQ(Load()->npc().hullInfos().front()->id(), "Longship");

    // Longship is a known id, but a pool is searched only in the catalog of its own kind, where
    // there are no weapons at all.
    json["npc"]["weaponInfos"] = {"Longship"};
    try
    {
        Load();
        FAIL() << "a hull was put in the weapon pool";
    }
    catch (const ContentError& error)
    {
        EXPECT_STREQ(error.what(), "/npc/weaponInfos/0: no component of this kind has the id \"Longship\"");
    }
}

TEST_F(UnitDefsTest, DisplayFractionsScaleUnclampedAndInFloat)
{
    const auto info = Load();
    LogCapture log;
    // The fraction is the distance from the minimum over the width of the range: (20 - 10) / (30 -
    // 10) is 0.5. A speed of 40 gives 30 / 20 = 1.5, and health of -100 gives -0.1, so callers
    // must clamp if they need 0 to 1.
    EXPECT_FLOAT_EQ(info->user().hull().GetSpeedDisplayStatPercentageAgainstMax(20.0f), 0.5f);
    EXPECT_FLOAT_EQ(info->user().hull().GetSpeedDisplayStatPercentageAgainstMax(40.0f), 1.5f);
    EXPECT_FLOAT_EQ(info->user().hull().GetHpDisplayStatPercentageAgainstMax(-100.0f), -0.1f);
    // Damage 10 every 0.5 s is 20 per second before scaling.
    EXPECT_FLOAT_EQ(info->user().weapon().GetDpsDisplayStatPercentageAgainstMax(10.0f, 0.5f), 0.2f);
    // (2 - 1) / (11 - 1) is 0.1. Dividing these as integers would give 0.
    EXPECT_FLOAT_EQ(info->user().captain().GetLevelDisplayStatPercentageAgainstMax(2), 0.1f);
    EXPECT_EQ(log.Warnings(), 0);
}

TEST_F(UnitDefsTest, DegenerateDisplayRangesGiveZeroAndAWarning)
{
    // Loaded before the ranges are changed, so it keeps its proper widths and the rate of fire is
    // the one thing wrong in the cases that use it.
    const auto normal = Load();
    // Each maximum is brought down to its minimum, so the width that the fraction divides by
    // becomes 0.
    json["user"]["hull"]["displayStatSpeedMax"] = 10;
    json["user"]["hull"]["displayStatHealthMax"] = 0;
    json["user"]["weapon"]["displayStatDpsMax"] = 0;
    json["user"]["captain"]["displayStatLevelMax"] = 1;
    const auto degenerate = Load();

    struct Case
    {
        const char* what;
        // Kept as a function so that the call, and its warning, happens inside the loop under that
        // case's own log capture.
        std::function<float()> fraction;
    };
    const std::vector<Case> cases{
        {"speed range of zero width",
         [&] { return degenerate->user().hull().GetSpeedDisplayStatPercentageAgainstMax(12); }},
        {"health range of zero width",
         [&] { return degenerate->user().hull().GetHpDisplayStatPercentageAgainstMax(5); }},
        {"dps range of zero width",
         [&] { return degenerate->user().weapon().GetDpsDisplayStatPercentageAgainstMax(10, 1); }},
        {"level range of zero width",
         [&] { return degenerate->user().captain().GetLevelDisplayStatPercentageAgainstMax(3); }},
        {"rate of fire 0", [&] { return normal->user().weapon().GetDpsDisplayStatPercentageAgainstMax(10, 0); }},
        {"negative rate of fire",
         [&] { return normal->user().weapon().GetDpsDisplayStatPercentageAgainstMax(10, -1); }},
        {"rate of fire NaN", [&] { return normal->user().weapon().GetDpsDisplayStatPercentageAgainstMax(10, NAN); }},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        // The result must be a plain 0, not infinity or NaN. A NaN rate compares false with
        // everything, so a guard that only asks whether the rate is 0 or less would let it
        // through.
        EXPECT_EQ(c.fraction(), 0.0f) << c.what;
        EXPECT_EQ(log.Warnings(), 1) << c.what;
    }
}

TEST_F(UnitDefsTest, NpcBalancedLevelFallsBackWithoutEverMissing)
{
    struct Case
    {
        std::vector<std::pair<int, int>> map;
        int reputationLevel;
        int expected;
    };
    // A full map gives the level itself where it has a key. Level 9 is past the end and takes the
    // 6 of key 5, and -2 takes the 1 of key 0.
    const std::vector<std::pair<int, int>> full{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    // Level 4 has a key and gives 5. Level 2 lies between keys 1 and 4 but takes neither
    // neighbour: any missing level above 0 goes to the highest key, 7, which gives 9.
    const std::vector<std::pair<int, int>> gaps{{1, 2}, {4, 5}, {7, 9}};
    const std::vector<Case> cases{
        {full, 0, 1},
        {full, 3, 4},
        {full, 9, 6},
        {full, -2, 1},
        // With gaps: above 0 the highest key's value, at 0 or below the lowest key's.
        {gaps, 4, 5},
        {gaps, 2, 9},
        {gaps, 30, 9},
        {gaps, 0, 2},
        {gaps, -1, 2},
        // The first pair of a key wins.
        {{{0, 3}, {0, 8}}, 0, 3},
    };
    for (const auto& c : cases)
    {
        // The map is written into json first, and the Load in the next line then reads it.
        SetBalancing(c.map);
        EXPECT_EQ(Load()->npc().GetNpcBalancedLevel(c.reputationLevel), c.expected) << "level " << c.reputationLevel;
    }

    SetBalancing({});
    const auto empty = Load();
    // Created after the load, so the one warning counted comes from the lookup. An empty map still
    // gives a usable level, 1.
    LogCapture log;
    EXPECT_EQ(empty->npc().GetNpcBalancedLevel(3), 1);
    EXPECT_EQ(log.Warnings("balancing is empty"), 1);
}

TEST_F(UnitDefsTest, LoadoutsResolveWithoutTheirMissingParts)
{
    json["user"]["hull"]["infos"] = {Hull("Longship", 1)};
    json["user"]["weapon"]["infos"] = {Weapon("Cannon", 1)};
    json["user"]["captain"]["infos"] = {Captain("Bosun")};
    const auto info = Load();

    // The ids go in the order hull, weapon, captain.
    const auto whole = info->user().ResolveLoadout({"Longship", "Cannon", "Bosun"});
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->weapon->id(), "Cannon");

    LogCapture log;
    // The hull is the one part a loadout can't do without: an unknown hull gives no loadout at
    // all, even though weapon and captain are known.
    EXPECT_FALSE(info->user().ResolveLoadout({"Raft", "Cannon", "Bosun"}).has_value());
    EXPECT_EQ(log.Warnings("no hull has the id \"Raft\""), 1);

    // An unknown weapon or captain leaves a null pointer in its place and the loadout still
    // resolves, so code that uses one has to test these two.
    const auto partial = info->user().ResolveLoadout({"Longship", "Catapult", "Nobody"});
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->hull->id(), "Longship");
    EXPECT_EQ(partial->weapon, nullptr);
    EXPECT_EQ(partial->captain, nullptr);
    // One warning for the weapon and one for the captain.
    EXPECT_EQ(log.Warnings("sails without one"), 2);
}

TEST(UnitLoadoutsTest, ReadTheServersRecordsAndAnswerByKey)
{
    // The active key is text that matches a key of the loadouts object, not a position in it.
    const Json json = Json::parse(R"({"activeLoadoutKey": "2", "loadouts": {
        "1": {"name": "Captain", "components": {"hull": "H", "weapon": "W", "captain": "C"}},
        "2": {"name": "Raider", "components": {"hull": "H2", "weapon": "W", "captain": "C2"}}}})");
    UnitLoadouts loadouts = json.get<UnitLoadouts>();

    ASSERT_NE(loadouts.GetActive(), nullptr);
    EXPECT_EQ(loadouts.GetActive()->name, "Raider");
    const UnitLoadoutComponents& components = loadouts.GetActive()->components;
    EXPECT_EQ(components.hullId(), "H2");
    EXPECT_EQ(components.GetComponentIdForType(eUnitUserComponentType::Captain), "C2");
    // None and a number outside the enum both give an empty optional, so the caller needs no check
    // of its own beforehand.
    EXPECT_EQ(components.GetComponentIdForType(eUnitUserComponentType::None), std::nullopt);
    EXPECT_EQ(components.GetComponentIdForType(static_cast<eUnitUserComponentType>(9)), std::nullopt);
    EXPECT_TRUE(components.IsComponentEquipped("W"));
    // H is equipped in the other loadout. The answer covers this set of components alone.
    EXPECT_FALSE(components.IsComponentEquipped("H"));
    // Writing the records back gives the same JSON, so a changed key name on either the reading or
    // the writing side shows up here.
    EXPECT_EQ(Json(loadouts), json);

    // The active loadout is looked up at each call, so a key without a loadout gives null at once
    // and not the previous one.
    loadouts.activeLoadoutKey = "3";
    EXPECT_EQ(loadouts.GetActive(), nullptr);

    // Weapon and captain are missing as keys here, which is refused on reading. That differs from
    // ids that are present but unknown, which are read and dealt with when the loadout is
    // resolved.
    EXPECT_THROW(
        Json::parse(R"({"activeLoadoutKey": "1", "loadouts": {"1": {"name": "X", "components": {"hull": "H"}}}})")
            .get<UnitLoadouts>(),
        ContentError);
}

} // namespace
} // namespace sf
