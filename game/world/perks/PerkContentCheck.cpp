/*
 * Checks the perk content of an asset catalog and reports each problem as a fault, so one run can
 * list many. A first pass reads every perk asset, checks its id, limit, name text, sprites and
 * templates, and collects the ids. A second pass holds the starting perks of the user's hulls,
 * weapons and captains against those ids, so it has to come after the first. The registration
 * function at the end hooks this check and the two data kinds into the registry.
 */
#include "game/world/perks/PerkContentCheck.h"

#include "engine/ui/SpriteLibrary.h"
#include "game/content/ContentCheck.h"
#include "game/content/TextDefs.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitDefsInfo.h"
#include "game/world/perks/PerkDatas.h"
#include "game/world/perks/PerkDefs.h"

#include <set>

namespace sf
{

namespace
{

void CheckSprite(ContentCheckContext& ctx, const std::set<std::string>& sprites, const std::string& where,
                 const char* field, const std::string& key)
{
    if (key.empty())
        ctx.Fault(where, std::string(field) + " is empty");
    else if (!sprites.contains(key))
        ctx.Fault(where, std::string(field) + " \"" + key + "\" is no sprite of the catalog's atlases");
}

// A key that exists but belongs to another type of asset is a fault as well, with the same
// message.
void CheckTemplate(ContentCheckContext& ctx, const std::string& where, const char* field, const AssetKey& key)
{
    const AssetEntry* entry = ctx.catalog().Find(key.key);
    if (entry == nullptr || entry->type != "Template")
        ctx.Fault(where, std::string(field) + " \"" + key.key + "\" is no template of the catalog");
}

// A template because it is called with the hull, weapon and captain lists; it needs only elements
// that point to something with id() and startingPerks().
template <typename TInfos>
void CheckStartingPerks(ContentCheckContext& ctx, const TInfos& infos, const std::set<std::string>& perkIds)
{
    for (const auto& info : infos)
        for (const std::string& perk : info->startingPerks())
        {
            if (!perkIds.contains(perk))
                ctx.Fault("UnitDefsInfo: " + info->id(), "the starting perk \"" + perk + "\" is no perk");
            // Counts references, faulty ones included: a perk named by two infos counts twice.
            ctx.Count("starting perks");
        }
}

} // namespace

void CheckPerkContent(ContentCheckContext& ctx)
{
    const AssetCatalog& catalog = ctx.catalog();
    const TextTables texts = TextDefs::ParseTables(AssetLoader::LoadAssets<TextAsset>(TextDefs::kTextInfoLabel));
    // Points into `texts`, which must outlive it. Without a Perk table it is null, and every perk
    // below then gets the missing name fault.
    const TextTable* perkTexts = texts.contains(eTextType::Perk) ? &texts.at(eTextType::Perk) : nullptr;
    const std::set<std::string> sprites = CatalogSpriteKeys(catalog);

    if (catalog.Find(PerkDefs::kKey) == nullptr)
        ctx.Fault(PerkDefs::kKey, "no asset has the key \"PerkDefs\"");
    std::set<std::string> ids;
    for (const AssetEntry* entry : catalog.WithLabel(PerkDefs::kPerkDataLabel))
    {
        const std::string where = catalog.PathOf(*entry).string();
        // A throw from here is not caught in this function, so it ends the check before the
        // remaining perks are looked at.
        std::shared_ptr<const PerkData> perk = AssetLoader::ReadOrThrow<PerkData>(*entry);
        ctx.Count("perks");
        // The empty test comes first, so an empty id never enters the set. When two assets share
        // an id, the first inserts it and the second gets the fault.
        if (perk->id().empty() || !ids.insert(perk->id()).second)
            ctx.Fault(where, "the perk id \"" + perk->id() + "\" is empty or taken");
        if (perk->activeMaxCount() < 1)
            ctx.Fault(where, "activeMaxCount must be at least 1");
        const bool named =
            perkTexts != nullptr && perkTexts->contains(perk->id()) && perkTexts->at(perk->id()).contains("Name");
        if (!named)
            ctx.Fault(where, "the Perk text table has no \"Name\" for \"" + perk->id() + "\"");
        CheckSprite(ctx, sprites, where, "buttonSpriteReference", perk->buttonSpriteReference());
        CheckSprite(ctx, sprites, where, "activeIconSpriteReference", perk->activeIconSpriteReference());
        // Only these two perk kinds have a template checked; for any other kind both casts give
        // null.
        if (auto* spiked = dynamic_cast<const PerkSpikedHullData*>(perk.get()))
            CheckTemplate(ctx, where, "attackCollisionTemplateReference", spiked->attackCollisionTemplateReference());
        if (auto* wisp = dynamic_cast<const PerkFireWispData*>(perk.get()))
            CheckTemplate(ctx, where, "fireWispTemplateReference", wisp->fireWispTemplateReference());
    }

    // The unit definitions are read from the checked catalog unless the program has them already.
    std::shared_ptr<const UnitDefsInfo> loaded;
    // Stays a plain pointer because the definitions may belong to the program or to `loaded`,
    // which is declared outside the block below to keep them alive after the scope ends.
    const UnitDefsInfo* units = UnitDefs::info();
    if (units == nullptr)
    {
        UnitCatalogScope scope(catalog);
        loaded = UnitDefs::Load();
        units = loaded.get();
    }
    // With no definitions from either source, the starting perks go unchecked and no fault is
    // raised here.
    if (units != nullptr)
    {
        CheckStartingPerks(ctx, units->user().hull().infos(), ids);
        CheckStartingPerks(ctx, units->user().weapon().infos(), ids);
        CheckStartingPerks(ctx, units->user().captain().infos(), ids);
    }
}

void RegisterPerkContentChecks(ContentCheckRegistry& registry)
{
    registry.AddDataKind<PerkData>(PerkDefs::kPerkDataLabel);
    registry.AddDataKind<PerkDefs>(PerkDefs::kKey);
    registry.Add("perks", CheckPerkContent);
}

} // namespace sf
