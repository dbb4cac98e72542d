/*
 * Builds the plain and the propulsion movement tables from JSON. Both go through ReadRecords and
 * differ in the table type they create.
 */
#include "game/units/StatMovementData.h"

#include "game/units/StatMovementPropulsionData.h"

namespace sf
{

// Also serves propulsion levels: they derive from this record, add no fields and have no reader of
// their own here.
void from_json(const Json& json, StatMovementLevelData& out)
{
    UnitJsonReader reader(json);
    reader.Required("speed", out._speed);
    reader.Required("acceleration", out._acceleration);
    reader.Finish();
}

std::shared_ptr<StatMovementData<>> StatMovementData<>::FromJson(const Json& json)
{
    auto [general, levels] = ReadRecords(json);
    return std::make_shared<StatMovementData<>>(std::move(general), std::move(levels));
}

std::shared_ptr<StatMovementPropulsionData> StatMovementPropulsionData::FromJson(const Json& json)
{
    auto [general, levels] = ReadRecords(json);
    return std::make_shared<StatMovementPropulsionData>(std::move(general), std::move(levels));
}

} // namespace sf
