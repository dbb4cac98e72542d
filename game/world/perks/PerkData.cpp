/*
 * Turns a perk's JSON file into a shared record of its own kind through the type registry, and
 * supplies the world perk of the base kind.
 */
#include "game/world/perks/PerkData.h"

#include "engine/assets/AssetCatalog.h"
#include "game/world/perks/WorldPerk.h"

namespace sf
{

void PerkData::RegisterInfoType(InfoTypeBuilder<PerkData>& type)
{
    type.Field("id", &PerkData::_id, "the perk id, also its text id in the Perk table (\"Name\")")
        .Field("buttonSpriteReference", &PerkData::_buttonSpriteReference, "the icon on the perk selector")
        .Field("activeIconSpriteReference", &PerkData::_activeIconSpriteReference, "the icon in the active perks")
        .Field("activeMaxCount", &PerkData::_activeMaxCount, "how many copies one user may hold");
}

std::shared_ptr<IWorldPerk> PerkData::GenerateWorldPerk() const
{
    // A definition that no shared pointer owns makes shared_from_this throw std::bad_weak_ptr.
    return std::make_shared<WorldPerk<PerkData>>(shared_from_this());
}

std::shared_ptr<PerkData> AssetTraits<PerkData>::Read(const std::filesystem::path& file)
{
    const Json document = ReadJsonFile(file);
    LoadContext ctx(file.string(), nullptr);
    // Lets the reader ask whether a referenced key exists. The catalog is looked up at each call,
    // and without one every key counts as present, so records can be read with no catalog set.
    ctx.assetExists = [](const std::string& key)
    {
        const AssetCatalog* assets = AssetLoader::catalog();
        return assets == nullptr || assets->Contains(key);
    };
    auto record = InfoTypeRegistry::shared().ReadShared<PerkData>(document, ctx);
    if (record == nullptr)
        ctx.Fail("a perk definition cannot be null");
    return record;
}

} // namespace sf
