/*
 * Fills the two damage records from JSON. The expanded reader names "opponent" itself and does not
 * call the base reader for it.
 */
#include "game/units/StatData.h"

namespace sf
{

void from_json(const Json& json, StatValueDamageData& out)
{
    UnitJsonReader reader(json);
    reader.Required("opponent", out._opponent);
    reader.Finish();
}

void from_json(const Json& json, StatValueDamageExpandedData& out)
{
    UnitJsonReader reader(json);
    reader.Required("opponent", out._opponent);
    reader.Required("friendly", out._friendly);
    reader.Required("self", out._self);
    reader.Finish();
}

} // namespace sf
