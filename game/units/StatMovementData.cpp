/*
 * Declares the JSON fields of a movement level and builds both movement tables, moving the records
 * that ReadRecords returns into the new table. The propulsion level record adds no fields, so
 * "speed" and "acceleration" are declared once for both kinds.
 */
#include "game/units/StatMovementData.h"

#include "game/units/StatMovementPropulsionData.h"

namespace sf
{

void StatMovementLevelData::DeclareFields(RecordFields<StatMovementLevelData>& fields)
{
    fields.Required("speed", &StatMovementLevelData::_speed)
        .Required("acceleration", &StatMovementLevelData::_acceleration);
}

std::shared_ptr<StatMovementData<>> StatMovementData<>::FromJson(const Json& json, LoadContext& ctx)
{
    auto [general, levels] = ReadRecords(json, ctx);
    return std::make_shared<StatMovementData<>>(std::move(general), std::move(levels));
}

std::shared_ptr<StatMovementPropulsionData> StatMovementPropulsionData::FromJson(const Json& json, LoadContext& ctx)
{
    auto [general, levels] = ReadRecords(json, ctx);
    return std::make_shared<StatMovementPropulsionData>(std::move(general), std::move(levels));
}

} // namespace sf
