#include "game/units/StatAttackData.h"

#include "game/units/StatAttackAreaData.h"
#include "game/units/StatAttackAreaExpandData.h"
#include "game/units/StatAttackBoostData.h"
#include "game/units/StatAttackCollisionData.h"
#include "game/units/StatAttackProjectileData.h"

namespace sf
{

namespace
{
template <typename TTable> std::shared_ptr<TTable> ReadTable(const Json& json)
{
    auto [general, levels] = TTable::ReadRecords(json);
    return std::make_shared<TTable>(std::move(general), std::move(levels));
}
} // namespace

void from_json(const Json& json, StatAttackProjectileGeneralData& out)
{
    UnitJsonReader reader(json);
    reader.Required("battleTemplateReference", out._battleTemplateReference);
    reader.Finish();
}

void from_json(const Json& json, StatAttackAreaExpandGeneralData& out)
{
    UnitJsonReader reader(json);
    reader.Required("battleTemplateReference", out._battleTemplateReference);
    reader.Required("radius", out._radius);
    reader.Required("separationForce", out._separationForce);
    reader.Finish();
}

void from_json(const Json& json, StatAttackBoostGeneralData& out)
{
    UnitJsonReader reader(json);
    reader.Required("battleTemplateReference", out._battleTemplateReference);
    reader.Required("massMultiplier", out._massMultiplier);
    reader.Required("maxSpeedMultiplier", out._maxSpeedMultiplier);
    reader.Required("maxRotationSpeedMultiplier", out._maxRotationSpeedMultiplier);
    reader.Finish();
}

void from_json(const Json& json, StatAttackBoostLevelData& out)
{
    UnitJsonReader reader(json);
    reader.Required("damageData", out._damageData);
    reader.Required("duration", out._duration);
    reader.Finish();
}

std::shared_ptr<StatAttackAreaData> StatAttackAreaData::FromJson(const Json& json)
{
    return ReadTable<StatAttackAreaData>(json);
}
std::shared_ptr<StatAttackAreaExpandData> StatAttackAreaExpandData::FromJson(const Json& json)
{
    return ReadTable<StatAttackAreaExpandData>(json);
}
std::shared_ptr<StatAttackBoostData> StatAttackBoostData::FromJson(const Json& json)
{
    return ReadTable<StatAttackBoostData>(json);
}
std::shared_ptr<StatAttackCollisionData> StatAttackCollisionData::FromJson(const Json& json)
{
    return ReadTable<StatAttackCollisionData>(json);
}
std::shared_ptr<StatAttackProjectileData> StatAttackProjectileData::FromJson(const Json& json)
{
    return ReadTable<StatAttackProjectileData>(json);
}

} // namespace sf
