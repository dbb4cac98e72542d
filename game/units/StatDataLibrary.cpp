/*
 * Turns an asset key into a shared stat table. LoadAny looks in the bound world's cache first,
 * then reads the JSON through UnitAssets and hands it to Parse, which picks the reader by "$type"
 * and records the key on the table. Load in the header then narrows the result to the kind asked
 * for. A new kind needs an entry in Factories, and an attack kind also a line in IsAttackTable.
 */
#include "game/units/StatDataLibrary.h"

#include "engine/core/World.h"
#include "game/units/StatAttackAreaData.h"
#include "game/units/StatAttackAreaExpandData.h"
#include "game/units/StatAttackBoostData.h"
#include "game/units/StatAttackCollisionData.h"
#include "game/units/StatAttackProjectileData.h"
#include "game/units/StatHealthData.h"
#include "game/units/StatMovementPropulsionData.h"
#include "game/units/UnitAssets.h"

#include <functional>

namespace sf
{

namespace
{
using Factory = std::function<std::shared_ptr<StatData<>>(const Json&, LoadContext&)>;

template <typename TTable> std::pair<std::string, Factory> Entry()
{
    // The lambda converts the concrete pointer from FromJson to the common base, so tables of
    // different kinds fit one map.
    return {TTable::kTypeName, [](const Json& json, LoadContext& ctx)
            { return std::shared_ptr<StatData<>>(TTable::FromJson(json, ctx)); }};
}

const std::map<std::string, Factory>& Factories()
{
    static const std::map<std::string, Factory> factories{
        Entry<StatHealthData>(),          Entry<StatMovementData<>>(),       Entry<StatMovementPropulsionData>(),
        Entry<StatAttackAreaData>(),      Entry<StatAttackAreaExpandData>(), Entry<StatAttackBoostData>(),
        Entry<StatAttackCollisionData>(), Entry<StatAttackProjectileData>(),
    };
    return factories;
}
} // namespace

std::shared_ptr<StatData<>> StatDataLibrary::Parse(const Json& json, const std::string& key)
{
    // No file: the loader puts it in front, and the content check splits the path off the message.
    LoadContext ctx({}, nullptr);
    // The order matters: the key is looked up only in an object, and its type is read only when it
    // is present.
    if (!json.is_object() || !json.contains("$type") || !json["$type"].is_string())
    {
        LoadContext::PathStep step(ctx, "$type");
        ctx.Fail("a stat table names its kind in \"$type\"");
    }
    const std::string type = json["$type"].get<std::string>();
    auto it = Factories().find(type);
    if (it == Factories().end())
    {
        LoadContext::PathStep step(ctx, "$type");
        ctx.Fail("unknown stat table kind \"" + type + "\"");
    }
    auto table = it->second(json, ctx);
    table->SetKey(key);
    return table;
}

bool StatDataLibrary::IsAttackTable(const StatData<>& table)
{
    return dynamic_cast<const StatAttackAreaData*>(&table) != nullptr ||
           dynamic_cast<const StatAttackAreaExpandData*>(&table) != nullptr ||
           dynamic_cast<const StatAttackBoostData*>(&table) != nullptr ||
           dynamic_cast<const StatAttackCollisionData*>(&table) != nullptr ||
           dynamic_cast<const StatAttackProjectileData*>(&table) != nullptr;
}

// Drops the bound world's tables from the cache; a table that a calculator still holds lives on
// through its shared pointer.
void StatDataLibrary::Clear()
{
    Cache().clear();
}

std::shared_ptr<const StatData<>> StatDataLibrary::LoadAny(const std::string& key)
{
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    // Stays outside the try block because its errors already name the key or the file.
    const Json json = UnitAssets::LoadJson(key);
    std::shared_ptr<const StatData<>> table;
    try
    {
        table = Parse(json, key);
    }
    catch (const ContentError& error)
    {
        throw ContentError(UnitAssets::FileOf(key) + ": " + error.what());
    }
    // Reached only after a successful parse, so a key that failed is not remembered and the next
    // request reads its file again.
    cache.emplace(key, table);
    return table;
}

std::map<std::string, std::shared_ptr<const StatData<>>>& StatDataLibrary::Cache()
{
    // One per world: tables read from one catalog never answer for another world's.
    struct Tables
    {
        std::map<std::string, std::shared_ptr<const StatData<>>> byKey;
    };
    return World::boundLocal<Tables>().byKey;
}

} // namespace sf
