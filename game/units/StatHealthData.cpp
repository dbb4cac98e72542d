/*
 * Builds a shared health table from its JSON document; the StatHealthData constructor then refuses
 * an empty level list.
 */
#include "game/units/StatHealthData.h"

namespace sf
{

void from_json(const Json& json, StatHealthLevelData& out)
{
    UnitJsonReader reader(json);
    reader.Required("hp", out._hp);
    reader.Finish();
}

std::shared_ptr<StatHealthData> StatHealthData::FromJson(const Json& json)
{
    auto [general, levels] = ReadRecords(json);
    return std::make_shared<StatHealthData>(std::move(general), std::move(levels));
}

} // namespace sf
