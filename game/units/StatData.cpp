/*
 * Binds the JSON keys of the damage records to their members; the expanded record takes over the
 * base's field, so it needs "opponent", "friendly" and "self".
 */
#include "game/units/StatData.h"

namespace sf
{

void StatValueDamageData::DeclareFields(RecordFields<StatValueDamageData>& fields)
{
    fields.Required("opponent", &StatValueDamageData::_opponent);
}

void StatValueDamageExpandedData::DeclareFields(RecordFields<StatValueDamageExpandedData>& fields)
{
    fields.Inherits<StatValueDamageData>()
        .Required("friendly", &StatValueDamageExpandedData::_friendly)
        .Required("self", &StatValueDamageExpandedData::_self);
}

} // namespace sf
