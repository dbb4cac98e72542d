#include "game/world/battle/BattleItemDropTables.h"

#include "engine/assets/AssetCatalog.h"

namespace sf
{

namespace
{
ItemInfo ReadDrop(const Json& json, const std::string& where)
{
    if (!json.is_object() || !json.contains("id") || !json["id"].is_string() ||
        !json.contains("worldAssetReference") || !json["worldAssetReference"].is_string())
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

void BattleItemDropTables::Read(const Json& json, const std::string& where)
{
    if (!json.is_object())
        throw ContentError(where + ": the drop tables must be an object of table id to table");
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        const std::string at = where + ": " + it.key();
        if (Find(it.key()) != nullptr)
            throw ContentError(at + ": a second drop table has this id");
        const Json& table = it.value();
        if (!table.is_object())
            throw ContentError(at + ": a drop table must be an object");
        ItemDropTableInfo info;
        for (auto [key, out] : {std::pair{"dropAmountMin", &info.dropAmountMin}, std::pair{"dropAmountMax", &info.dropAmountMax}})
        {
            if (!table.contains(key) || !table[key].is_number_integer())
                throw ContentError(at + ": \"" + key + "\" must be a whole number");
            *out = table[key].get<std::int32_t>();
        }
        if (!table.contains("drops") || !table["drops"].is_array())
            throw ContentError(at + ": \"drops\" must be a list");
        for (const Json& drop : table["drops"])
            info.drops.push_back(ReadDrop(drop, at));
        _tables.emplace_back(it.key(), std::move(info));
    }
}

const ItemDropTableInfo* BattleItemDropTables::Find(const std::string& dropTableId) const
{
    for (const auto& [id, table] : _tables)
        if (id == dropTableId)
            return &table;
    return nullptr;
}

} // namespace sf
