/*
 * Reads loot tables from JSON and finds them by id. Load passes each labelled document to Read,
 * which checks the table, has ReadDrop check its drops and appends the result to the list that
 * Find searches. Read also uses Find itself, to refuse a repeated id.
 */
#include "game/world/battle/BattleItemDropTables.h"

#include "engine/assets/AssetCatalog.h"

namespace sf
{

namespace
{
ItemInfo ReadDrop(const Json& json, const std::string& where)
{
    // Each contains comes before the index, because a const Json object must not be indexed with a
    // missing key.
    if (!json.is_object() || !json.contains("id") || !json["id"].is_string() || !json.contains("worldAssetReference") ||
        !json["worldAssetReference"].is_string())
        throw ContentError(where + ": a drop must be {\"id\", \"worldAssetReference\"}");
    return ItemInfo{json["id"].get<std::string>(), AssetKey{json["worldAssetReference"].get<std::string>()}};
}
} // namespace

std::shared_ptr<const BattleItemDropTables> BattleItemDropTables::Load(const AssetCatalog& catalog)
{
    auto tables = std::make_shared<BattleItemDropTables>();
    for (const AssetEntry* entry : catalog.WithLabel(kLabel))
        tables->Read(ReadJsonFile(catalog.PathOf(*entry)), catalog.PathOf(*entry).string());
    return tables;
}

void BattleItemDropTables::Read(const Json& table, const std::string& where)
{
    if (!table.is_object() || !table.contains("id") || !table["id"].is_string())
        throw ContentError(where + ": a drop table must be an object with an \"id\"");
    const std::string id = table["id"].get<std::string>();
    const std::string at = where + ": " + id;
    if (Find(id) != nullptr)
        throw ContentError(at + ": a second drop table has this id");
    ItemDropTableInfo info;
    // Both limits share one check; out points into info, so the loop writes straight to the
    // matching field.
    for (auto [key, out] :
         {std::pair{"dropAmountMin", &info.dropAmountMin}, std::pair{"dropAmountMax", &info.dropAmountMax}})
    {
        if (!table.contains(key) || !table[key].is_number_integer())
            throw ContentError(at + ": \"" + key + "\" must be a whole number");
        *out = table[key].get<std::int32_t>();
    }
    if (!table.contains("drops") || !table["drops"].is_array())
        throw ContentError(at + ": \"drops\" must be a list");
    for (const Json& drop : table["drops"])
        info.drops.push_back(ReadDrop(drop, at));
    // Appended last, so a table that fails half-way leaves _tables as it was. Growth can move the
    // elements, so a pointer from Find should not be kept across a Read.
    _tables.emplace_back(id, std::move(info));
}

const ItemDropTableInfo* BattleItemDropTables::Find(const std::string& dropTableId) const
{
    for (const auto& [id, table] : _tables)
        if (id == dropTableId)
            return &table;
    return nullptr;
}

} // namespace sf
