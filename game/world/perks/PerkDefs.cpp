/*
 * Gathers the perk definitions into one list with unique, non-empty ids and finds them by id. Load
 * copies the loaded asset and lets Setup fill the copy from the labelled assets, while Make takes
 * a ready list. Both check the ids before storing the list, so a ContentError from that check
 * never leaves a bad list behind.
 */
#include "game/world/perks/PerkDefs.h"

#include "engine/core/Json.h"
#include "game/content/AssetLoader.h"

#include <set>

namespace sf
{

void PerkDefs::RegisterInfoType(InfoTypeBuilder<PerkDefs>&) {}

std::shared_ptr<const PerkDefs> PerkDefs::Load()
{
    std::shared_ptr<const PerkDefs> loaded = AssetLoader::LoadAsset<PerkDefs>(kKey);
    if (loaded == nullptr)
        throw ContentError(std::string("no asset has the key \"") + kKey + "\"");
    // The loaded asset is const and goes back to the loader, so the list is filled in a copy that
    // the caller then shares.
    auto defs = std::make_shared<PerkDefs>(*loaded);
    AssetLoader::Release(loaded);
    defs->Setup();
    return defs;
}

std::shared_ptr<PerkDefs> PerkDefs::Make(std::vector<std::shared_ptr<const PerkData>> perkDatas)
{
    CheckUniqueIds(perkDatas);
    auto defs = std::make_shared<PerkDefs>();
    defs->_perkDatas = std::move(perkDatas);
    return defs;
}

void PerkDefs::Setup()
{
    std::vector<std::shared_ptr<const PerkData>> perkDatas;
    for (std::shared_ptr<const PerkData>& perk : AssetLoader::LoadAssets<PerkData>(kPerkDataLabel))
        perkDatas.push_back(std::move(perk));
    CheckUniqueIds(perkDatas);
    _perkDatas = std::move(perkDatas);
}

std::shared_ptr<const PerkData> PerkDefs::GetPerkData(const std::string& id) const
{
    for (const auto& perk : _perkDatas)
        if (perk->id() == id)
            return perk;
    return nullptr;
}

void PerkDefs::CheckUniqueIds(const std::vector<std::shared_ptr<const PerkData>>& perkDatas)
{
    std::set<std::string> seen;
    for (const auto& perk : perkDatas)
    {
        if (perk->id().empty())
            throw ContentError("a perk has no id");
        // insert gives false for an id already in the set: with ids a, b, a the third perk throws.
        if (!seen.insert(perk->id()).second)
            throw ContentError("two perks have the id \"" + perk->id() + "\"");
    }
}

} // namespace sf
