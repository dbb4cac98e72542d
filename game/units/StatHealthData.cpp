/*
 * Reads a health table: ReadRecords refuses a document without levels, then the constructor takes
 * the records over; "hp" is required per level.
 */
#include "game/units/StatHealthData.h"

namespace sf
{

void StatHealthLevelData::DeclareFields(RecordFields<StatHealthLevelData>& fields)
{
    fields.Required("hp", &StatHealthLevelData::_hp);
}

std::shared_ptr<StatHealthData> StatHealthData::FromJson(const Json& json, LoadContext& ctx)
{
    auto [general, levels] = ReadRecords(json, ctx);
    return std::make_shared<StatHealthData>(std::move(general), std::move(levels));
}

} // namespace sf
