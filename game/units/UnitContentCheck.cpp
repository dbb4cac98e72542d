/*
 * Reads the unit assets of a catalog and turns each problem into an entry of a fault list, going
 * on after a broken file so that one run shows as much as it can. A checker object carries the
 * catalog, the caller's list and the known sprite keys through three passes: stat tables, unit
 * definitions with their item texts, and NPC kinds. Each pass first parses a file, where a thrown
 * content error becomes one fault, and then tests the values that parsing let through. A key
 * missing from the catalog is marked pending; other faults are not.
 */
#include "game/units/UnitContentCheck.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/units/StatAttackAreaData.h"
#include "game/units/StatAttackAreaExpandData.h"
#include "game/units/StatAttackBoostData.h"
#include "game/units/StatAttackCollisionData.h"
#include "game/units/StatAttackProjectileData.h"
#include "game/units/StatDataLibrary.h"
#include "game/units/StatHealthData.h"
#include "game/units/StatMovementPropulsionData.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefsInfo.h"
#include "game/units/UnitNpcInfo.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>

namespace sf
{

namespace
{

constexpr const char* kStatDataLabel = "StatData";
// Used twice: as the catalog label that finds the text tables, and as the piece cut out of their
// names before they are compared with the table name below.
constexpr const char* kTextInfoLabel = "TextInfo";
constexpr const char* kItemTextTable = "Item";

// Collects the faults of one run. It holds references to the catalog and to the caller's list, so
// both must outlive it, and it only appends to that list.
class Checker
{
public:
    Checker(const AssetCatalog& catalog, std::vector<UnitContentFault>& faults) : _catalog(catalog), _faults(faults)
    {
        // Sprite keys are gathered once, up front. If that throws, the set stays empty and the run
        // goes on, so each later check of a filled-in sprite key fails too; those faults may be
        // mere echoes of this first one.
        try
        {
            _spriteKeys = CatalogSpriteKeys(catalog);
        }
        catch (const ContentError& e)
        {
            Fault("sprite atlases", {}, e.what());
        }
    }

    void Fault(const std::string& file, const std::string& where, const std::string& message)
    {
        _faults.push_back({file, where, message, false});
    }

    // Splits "path: message" as thrown by the readers.
    void FaultFromError(const std::string& file, const ContentError& error)
    {
        // Cuts at the first colon and space, so later ones stay in the message: "user.hull: bad
        // value: 3" gives the place "user.hull" and the message "bad value: 3". Text without a
        // separator becomes a fault of the file as a whole.
        const std::string text = error.what();
        const auto colon = text.find(": ");
        if (colon == std::string::npos)
            Fault(file, {}, text);
        else
            Fault(file, text.substr(0, colon), text.substr(colon + 2));
    }

    // Keys of kinds that other work authors are pending until they exist; the rest must exist now.
    void ExpectKey(const std::string& file, const std::string& where, const std::string& key, bool allowEmpty = false)
    {
        if (key.empty())
        {
            // An empty key is a plain fault and not a pending one, as it names nothing that could
            // still be authored. With allowEmpty it passes, but a key that is filled in is looked
            // up all the same.
            if (!allowEmpty)
                Fault(file, where, "needs an asset key");
            return;
        }
        // Pushed directly because Fault always sets the pending flag to false.
        if (!_catalog.Contains(key))
            _faults.push_back({file, where, "no asset has the key \"" + key + "\"", true});
    }

    // A sprite an image shows: an atlas sprite or a picture of the catalog (see SpriteLibrary).
    void ExpectSprite(const std::string& file, const std::string& where, const std::string& key)
    {
        // An empty key stops at the first branch, so it yields one fault and not two. Unlike a
        // missing template key, a missing sprite is never pending.
        if (key.empty())
            Fault(file, where, "needs a sprite key");
        else if (!_spriteKeys.contains(key))
            Fault(file, where, "no sprite has the key \"" + key + "\"");
    }

    // Callers build the place and the message before the test runs, so both must be valid to
    // compute even when `ok` is true.
    void Expect(bool ok, const std::string& file, const std::string& where, const std::string& message)
    {
        if (!ok)
            Fault(file, where, message);
    }

    const AssetCatalog& catalog() const { return _catalog; }

private:
    const AssetCatalog& _catalog;
    std::vector<UnitContentFault>& _faults;
    std::set<std::string> _spriteKeys;
};

// The index counts from 0: index 2 with the field "hp" gives "levelDatas[2].hp", which is the
// third level.
std::string LevelPath(std::size_t index, const char* field)
{
    return fmt::format("levelDatas[{}].{}", index, field);
}

// Each level's number at least the one before, so an upgrade never makes a part worse.
template <typename TTable, typename Fn>
void CheckRising(Checker& check, const std::string& file, const TTable& table, const char* field, Fn value)
{
    // Compares direct neighbours only, and equal values pass. Speeds 5, 3, 4 give one fault, at
    // index 1, because 4 is tested against 3 and not against 5. Tables with no level or one level
    // have nothing to compare. `field` is just the label in the fault, so it must name the number
    // that `value` reads.
    const auto& levels = table.levelDatas();
    for (std::size_t i = 1; i < levels.size(); ++i)
        check.Expect(value(levels[i]) >= value(levels[i - 1]), file, LevelPath(i, field),
                     "lower than the level before; an upgrade would make the part worse");
}

// Covers damage to the opponent, which the attack tables share: no level may be negative, and no
// level may fall below the one before. Damage to friends and to oneself is tested in the one
// branch below that looks at it.
template <typename TTable> void CheckDamageLevels(Checker& check, const std::string& file, const TTable& table)
{
    const auto& levels = table.levelDatas();
    for (std::size_t i = 0; i < levels.size(); ++i)
        check.Expect(levels[i].damageData().opponent() >= 0.0f, file, LevelPath(i, "damageData.opponent"),
                     "damage cannot be negative");
    CheckRising(check, file, table, "damageData.opponent", [](const auto& l) { return l.damageData().opponent(); });
}

// Tries the known table types in turn; the first cast that succeeds runs its checks and the rest
// are skipped. A table of a type outside this chain adds no fault, so a new stat type stays
// unchecked until it gets a branch here.
void CheckTable(Checker& check, const std::string& file, const StatData<>& table)
{
    if (const auto* health = dynamic_cast<const StatHealthData*>(&table))
    {
        const auto& levels = health->levelDatas();
        for (std::size_t i = 0; i < levels.size(); ++i)
            check.Expect(levels[i].hp() > 0, file, LevelPath(i, "hp"), "a ship needs more than 0 hit points");
        CheckRising(check, file, *health, "hp", [](const auto& l) { return l.hp(); });
    }
    else if (const auto* movement = dynamic_cast<const StatMovementPropulsionData*>(&table))
    {
        const auto& levels = movement->levelDatas();
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            check.Expect(levels[i].speed() > 0, file, LevelPath(i, "speed"), "must be above 0");
            check.Expect(levels[i].acceleration() > 0, file, LevelPath(i, "acceleration"), "must be above 0");
        }
        // The two numbers are compared separately, so a gain in one does not make up for a loss in
        // the other: going from speed 5 and acceleration 2 to speed 6 and acceleration 1 is a
        // fault of the acceleration.
        CheckRising(check, file, *movement, "speed", [](const auto& l) { return l.speed(); });
        CheckRising(check, file, *movement, "acceleration", [](const auto& l) { return l.acceleration(); });
    }
    else if (const auto* area = dynamic_cast<const StatAttackAreaData*>(&table))
    {
        CheckDamageLevels(check, file, *area);
    }
    else if (const auto* collision = dynamic_cast<const StatAttackCollisionData*>(&table))
    {
        CheckDamageLevels(check, file, *collision);
    }
    else if (const auto* projectile = dynamic_cast<const StatAttackProjectileData*>(&table))
    {
        check.ExpectKey(file, "generalData.battleTemplateReference",
                        projectile->generalData().battleTemplateReference().key);
        CheckDamageLevels(check, file, *projectile);
    }
    else if (const auto* expand = dynamic_cast<const StatAttackAreaExpandData*>(&table))
    {
        const auto& general = expand->generalData();
        check.ExpectKey(file, "generalData.battleTemplateReference", general.battleTemplateReference().key);
        check.Expect(general.radius() > 0, file, "generalData.radius", "must be above 0");
        check.Expect(general.separationForce() >= 0.0f, file, "generalData.separationForce", "cannot be negative");
        const auto& levels = expand->levelDatas();
        // Friendly and self damage are tested for their sign only and may fall from level to
        // level; the rule that numbers must not drop applies to opponent damage, in the call after
        // this loop.
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            check.Expect(levels[i].damageData().friendly() >= 0.0f, file, LevelPath(i, "damageData.friendly"),
                         "damage cannot be negative");
            check.Expect(levels[i].damageData().self() >= 0.0f, file, LevelPath(i, "damageData.self"),
                         "damage cannot be negative");
        }
        CheckDamageLevels(check, file, *expand);
    }
    else if (const auto* boost = dynamic_cast<const StatAttackBoostData*>(&table))
    {
        const auto& general = boost->generalData();
        check.ExpectKey(file, "generalData.battleTemplateReference", general.battleTemplateReference().key);
        // Multipliers below 1 are allowed, so 0.5 passes and halves the value; only 0 and negative
        // numbers are faults.
        check.Expect(general.massMultiplier() > 0.0f, file, "generalData.massMultiplier", "must be above 0");
        check.Expect(general.maxSpeedMultiplier() > 0.0f, file, "generalData.maxSpeedMultiplier", "must be above 0");
        check.Expect(general.maxRotationSpeedMultiplier() > 0.0f, file, "generalData.maxRotationSpeedMultiplier",
                     "must be above 0");
        const auto& levels = boost->levelDatas();
        for (std::size_t i = 0; i < levels.size(); ++i)
            check.Expect(levels[i].duration() > 0.0f, file, LevelPath(i, "duration"), "must be above 0 seconds");
        CheckDamageLevels(check, file, *boost);
    }
}

void CheckStatTables(Checker& check)
{
    for (const AssetEntry* entry : check.catalog().WithLabel(kStatDataLabel))
    {
        // The try sits inside the loop, so a table that cannot be read costs one fault and the
        // next table is still checked.
        try
        {
            const auto table = StatDataLibrary::Parse(ReadJsonFile(check.catalog().PathOf(*entry)), entry->key);
            CheckTable(check, entry->path, *table);
        }
        catch (const ContentError& error)
        {
            check.FaultFromError(entry->path, error);
        }
    }
}

// id -> sub-id -> text of the Item table, or nothing when there is no such table.
std::optional<std::map<std::string, std::map<std::string, std::string>>> LoadItemTexts(Checker& check)
{
    // The first table whose name matches ends the search, whether or not it could be read; later
    // ones of the same name are not opened.
    for (const AssetEntry* entry : check.catalog().WithLabel(kTextInfoLabel))
    {
        // Keeps what follows the last slash. Without a slash, rfind returns npos, adding 1 wraps
        // to 0 and the whole key is used. The loop then removes each occurrence of the label:
        // "texts/ItemTextInfo" becomes "ItemTextInfo" and then "Item".
        std::string name = entry->key.substr(entry->key.rfind('/') + 1);
        for (auto at = name.find(kTextInfoLabel); at != std::string::npos; at = name.find(kTextInfoLabel))
            name.erase(at, std::string(kTextInfoLabel).size());
        if (name != kItemTextTable)
            continue;
        std::map<std::string, std::map<std::string, std::string>> texts;
        try
        {
            const Json json = ReadJsonFile(check.catalog().PathOf(*entry));
            if (!json.is_object())
                throw ContentError("expected an object of text ids, found " + DescribeJsonType(json));
            for (auto id = json.begin(); id != json.end(); ++id)
            {
                // A malformed entry is reported and skipped while the rest still load. If a
                // component needs that text, it is reported a second time there, as missing.
                if (!id.value().is_object())
                {
                    check.Fault(entry->path, id.key(), "expected an object of sub-ids");
                    continue;
                }
                for (auto sub = id.value().begin(); sub != id.value().end(); ++sub)
                {
                    if (sub.value().is_string())
                        texts[id.key()][sub.key()] = sub.value().get<std::string>();
                    else
                        check.Fault(entry->path, id.key() + "." + sub.key(), "expected a string");
                }
            }
        }
        catch (const ContentError& error)
        {
            // Goes on to return the map, which is empty if the file could not be read. The caller
            // then sees a table that exists but holds no texts, and each component is reported as
            // lacking its name and description.
            check.FaultFromError(entry->path, error);
        }
        return texts;
    }
    // Differs from an empty map: the caller reports the missing table once and the text checks of
    // the components are skipped.
    return std::nullopt;
}

// Checks what hulls, weapons and captains have in common. `where` is the place of the component,
// such as "user.hull.infos[3]", to which each check adds its field.
void CheckComponentCommon(Checker& check, const std::string& file, const std::string& where,
                          const ClientItemUnitUserComponent& info, bool needsDisplayTemplate,
                          const std::optional<std::map<std::string, std::map<std::string, std::string>>>& texts)
{
    check.ExpectSprite(file, where + ".cardIconReference", info.cardIconReference().key);
    check.ExpectKey(file, where + ".battleTemplateReference", info.battleTemplateReference().key);
    // The flag is turned round here, since ExpectKey asks whether an empty key is allowed. Hulls
    // and weapons must name a display template; a captain may leave it empty.
    check.ExpectKey(file, where + ".displayTemplateReference", info.displayTemplateReference().key,
                    !needsDisplayTemplate);
    for (std::size_t i = 0; i < info.startingPerks().size(); ++i)
        check.Expect(!info.startingPerks()[i].empty(), file, fmt::format("{}.startingPerks[{}]", where, i),
                     "a perk id cannot be empty");
    if (texts)
    {
        auto group = texts->find(info.id());
        // The order of the three tests matters: `group` may be followed only once it is known to
        // be found, and `at` throws for a sub-id that is not there, so the count comes before it.
        for (const char* subId : {"Name", "Description"})
            check.Expect(group != texts->end() && group->second.count(subId) != 0 && !group->second.at(subId).empty(),
                         file, where + ".id", fmt::format("\"{}\" has no {} in the Item texts", info.id(), subId));
    }
}

// Tests one catalog for being filled and for unique ids and display orders. `allIds` is passed
// from kind to kind, because a component can be looked up by its id alone, without its kind.
// Display orders start afresh with each call, so a hull and a weapon may both have order 1.
template <typename TInfo>
void CheckCatalogIds(Checker& check, const std::string& file, const std::string& where,
                     const std::vector<std::shared_ptr<const TInfo>>& infos, std::set<std::string>& allIds)
{
    check.Expect(!infos.empty(), file, where, "the catalog is empty");
    std::set<int> orders;
    for (std::size_t i = 0; i < infos.size(); ++i)
    {
        const std::string at = fmt::format("{}[{}]", where, i);
        check.Expect(!infos[i]->id().empty(), file, at + ".id", "a component needs an id");
        // An insert that finds the value already present returns false, so the first holder of an
        // id passes and each later one is at fault: ids A, B, A give one fault, at index 2.
        check.Expect(allIds.insert(infos[i]->id()).second, file, at + ".id",
                     "\"" + infos[i]->id() + "\" is already the id of another component");
        check.Expect(orders.insert(infos[i]->displayOrder()).second, file, at + ".displayOrder",
                     "another component of this kind has the same display order");
    }
}

void CheckUnitDefs(Checker& check)
{
    const AssetEntry* entry = check.catalog().Find(UnitDefsInfo::kAssetKey);
    if (entry == nullptr)
    {
        // Without an entry there is no asset path to blame, so the fault names the catalog file.
        check.Fault("units/catalog.json", {}, std::string("no asset has the key \"") + UnitDefsInfo::kAssetKey + "\"");
        return;
    }
    const std::string file = entry->path;
    std::shared_ptr<UnitDefsInfo> info;
    try
    {
        info = UnitDefsInfo::FromJson(ReadJsonFile(check.catalog().PathOf(*entry)));
    }
    catch (const ContentError& error)
    {
        // With no parsed record there is nothing left to test. The pass ends here, before the item
        // texts are loaded, so faults in those stay unreported until the definitions can be read.
        check.FaultFromError(file, error);
        return;
    }

    const auto texts = LoadItemTexts(check);
    check.Expect(texts.has_value(), file, {}, "there is no Item text table (a \"TextInfo\" asset named ItemTextInfo)");

    const glm::vec4& flash = info->takenDamageFlashColor();
    for (int i = 0; i < 4; ++i)
        check.Expect(flash[i] >= 0.0f && flash[i] <= 1.0f, file, fmt::format("takenDamageFlashColor[{}]", i),
                     "a colour channel lies between 0 and 1");
    check.Expect(info->takenDamageFlashDuration() >= 0.0f, file, "takenDamageFlashDuration", "cannot be negative");

    // One set for all three catalogs below, so that an id used by a hull cannot come back as a
    // weapon or a captain.
    std::set<std::string> ids;
    const auto& hulls = info->user().hull();
    // The minimum must be strictly lower, because the stat bar divides by the difference: a range
    // from 10 to 10 has no width to measure against. The same holds for the health, damage and
    // level ranges below.
    check.Expect(hulls.displayStatSpeedMin() < hulls.displayStatSpeedMax(), file, "user.hull.displayStatSpeedMax",
                 "must be above displayStatSpeedMin");
    check.Expect(hulls.displayStatHealthMin() < hulls.displayStatHealthMax(), file, "user.hull.displayStatHealthMax",
                 "must be above displayStatHealthMin");
    check.ExpectSprite(file, "user.hull.displayStatSpeedIconReference", hulls.displayStatSpeedIconReference().key);
    check.ExpectSprite(file, "user.hull.displayStatHealthIconReference", hulls.displayStatHealthIconReference().key);
    CheckCatalogIds(check, file, "user.hull.infos", hulls.infos(), ids);
    for (std::size_t i = 0; i < hulls.infos().size(); ++i)
    {
        const auto& hull = *hulls.infos()[i];
        const std::string at = fmt::format("user.hull.infos[{}]", i);
        CheckComponentCommon(check, file, at, hull, true, texts);
        check.ExpectKey(file, at + ".wreckageTemplateReference", hull.wreckageTemplateReference().key);
        check.ExpectKey(file, at + ".uiRenderTemplateReference", hull.uiRenderTemplateReference().key);
        check.ExpectSprite(file, at + ".portraitSpriteReference", hull.portraitSpriteReference().key);
    }

    const auto& weapons = info->user().weapon();
    check.Expect(weapons.displayStatDpsMin() < weapons.displayStatDpsMax(), file, "user.weapon.displayStatDpsMax",
                 "must be above displayStatDpsMin");
    check.ExpectSprite(file, "user.weapon.displayStatDamageIconReference",
                       weapons.DisplayStatDamageIconReference().key);
    CheckCatalogIds(check, file, "user.weapon.infos", weapons.infos(), ids);
    for (std::size_t i = 0; i < weapons.infos().size(); ++i)
    {
        const auto& weapon = *weapons.infos()[i];
        const std::string at = fmt::format("user.weapon.infos[{}]", i);
        CheckComponentCommon(check, file, at, weapon, true, texts);
        check.ExpectSprite(file, at + ".portraitSpriteReference", weapon.portraitSpriteReference().key);
        // This is a time in seconds, not a count of shots: the weapon's damage per second is
        // computed by dividing by it, so 0 cannot be allowed. The deplete delay further down is
        // not bound in this way and may be 0.
        check.Expect(weapon.rateOfFire() > 0.0f, file, at + ".rateOfFire", "must be above 0 seconds");
        check.Expect(weapon.ammoCount() >= 1, file, at + ".ammoCount", "a weapon needs at least 1 round");
        check.Expect(weapon.reloadRate() > 0.0f, file, at + ".reloadRate", "must be above 0 seconds");
        check.Expect(weapon.depleteDelay() >= 0.0f, file, at + ".depleteDelay", "cannot be negative");
    }

    const auto& captains = info->user().captain();
    check.Expect(captains.displayStatLevelMin() < captains.displayStatLevelMax(), file,
                 "user.captain.displayStatLevelMax", "must be above displayStatLevelMin");
    CheckCatalogIds(check, file, "user.captain.infos", captains.infos(), ids);
    for (std::size_t i = 0; i < captains.infos().size(); ++i)
    {
        const auto& captain = *captains.infos()[i];
        const std::string at = fmt::format("user.captain.infos[{}]", i);
        CheckComponentCommon(check, file, at, captain, false, texts);
        check.ExpectSprite(file, at + ".attackIconReference", captain.attackIconReference().key);
        check.Expect(captain.rechargeRate() > 0.0f, file, at + ".rechargeRate", "must be above 0 seconds");
        check.Expect(!captain.characterInfo().empty(), file, at + ".characterInfo", "a captain needs a character");
    }

    const auto& npc = info->npc();
    const auto& balancing = npc.npcLevelBalancing();
    check.Expect(!balancing.empty(), file, "npc.npcLevelBalancing", "the NPC level balancing is empty");
    // Compares the number of distinct levels with the number of stored pairs; a repeated level
    // makes the two differ.
    check.Expect(balancing.Count() == balancing.pairs().size(), file, "npc.npcLevelBalancing",
                 "a reputation level appears twice; only its first value is used");
    // Walks the keys in ascending order and restarts the count from each key found, so a gap gives
    // one fault and not one for each later key. Keys 0, 1, 4, 5 report only that 2 is missing,
    // since after 4 the next expected key is 5. If the first key is 1, level 0 is reported.
    int expectedKey = 0;
    for (const auto& [key, value] : balancing.SortedByKey())
    {
        check.Expect(key == expectedKey, file, "npc.npcLevelBalancing",
                     fmt::format("reputation levels run from 0 without gaps; {} is missing", expectedKey));
        expectedKey = key + 1;
        check.Expect(value >= 1, file, fmt::format("npc.npcLevelBalancing (key {})", key), "NPC levels start at 1");
    }
    // Only emptiness is left to test: the ids in these pools were matched with the user catalogs
    // during parsing, where an unknown one counts as a read error.
    check.Expect(!npc.hullInfos().empty(), file, "npc.hullInfos", "bot users need at least one hull");
    check.Expect(!npc.weaponInfos().empty(), file, "npc.weaponInfos", "bot users need at least one weapon");
    check.Expect(!npc.captainInfos().empty(), file, "npc.captainInfos", "bot users need at least one captain");
}

void CheckNpcInfos(Checker& check)
{
    // Kept apart from the component ids of the unit definitions, so an NPC kind may share an id
    // with a hull.
    std::set<std::string> ids;
    const auto entries = check.catalog().WithLabel(UnitNpcInfo::kLabel);
    check.Expect(!entries.empty(), "units/catalog.json", {}, "there are no NPC kinds (assets labelled UnitNpcInfo)");
    for (const AssetEntry* entry : entries)
    {
        UnitNpcInfo info;
        try
        {
            // The context is given no file name, so an error text starts with the path inside the
            // record, which is the part FaultFromError splits off as the place.
            LoadContext ctx({}, nullptr);
            RecordFields<UnitNpcInfo>::Of().Read(info, ReadJsonFile(check.catalog().PathOf(*entry)), ctx);
        }
        catch (const ContentError& error)
        {
            check.FaultFromError(entry->path, error);
            // The record may be only partly filled after an error, so its values are not tested.
            continue;
        }
        check.Expect(!info.id().empty(), entry->path, "id", "an NPC kind needs an id");
        check.Expect(ids.insert(info.id()).second, entry->path, "id",
                     "\"" + info.id() + "\" is already another NPC kind's id");
        check.Expect(info.rateOfFire() > 0.0f, entry->path, "rateOfFire", "must be above 0 seconds");
        check.ExpectKey(entry->path, "worldTemplateReference", info.WorldTemplateReference().key);
    }
}

} // namespace

void CheckUnitContent(const AssetCatalog& catalog, std::vector<UnitContentFault>& outFaults)
{
    // Declared first, so it lasts through all three passes and ends after the checker. The order
    // below is also the order of the faults in the list, after any sprite atlas fault from the
    // checker's constructor. Faults already in the list are kept.
    UnitCatalogScope scope(catalog);
    Checker check(catalog, outFaults);
    CheckStatTables(check);
    CheckUnitDefs(check);
    CheckNpcInfos(check);
}

std::string ToText(const UnitContentFault& fault)
{
    // Joins the parts with a colon and a space, leaving out an empty place. A pending fault in
    // "a.json" at "id" with the message "no key" reads "a.json: id: no key (not authored yet)".
    std::string text = fault.file;
    if (!fault.where.empty())
        text += ": " + fault.where;
    text += ": " + fault.message;
    if (fault.pending)
        text += " (not authored yet)";
    return text;
}

} // namespace sf
