#pragma once
// The loot tables NPC ships drop from, by id (the plunder ruleset names one per NPC). Content: the data
// assets labelled "ItemDropTableInfo", each one table {id, dropAmountMin, dropAmountMax, drops}.

#include "engine/core/Json.h"
#include "game/progression/ItemDropTableInfo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

class AssetCatalog;

class BattleItemDropTables
{
public:
    static constexpr const char* kLabel = "ItemDropTableInfo";

    // Every table of the catalog; throws ContentError naming the file and table on a bad or repeated one.
    static std::shared_ptr<const BattleItemDropTables> Load(const AssetCatalog& catalog);
    // The table of one document; throws ContentError naming `where` and the table.
    void Read(const Json& json, const std::string& where);

    // Null when no table has the id.
    const ItemDropTableInfo* Find(const std::string& dropTableId) const;
    const std::vector<std::pair<std::string, ItemDropTableInfo>>& tables() const { return _tables; }

private:
    std::vector<std::pair<std::string, ItemDropTableInfo>> _tables;
};

} // namespace sf
