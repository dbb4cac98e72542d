/*
 * Registers the three components as JSON fields and formats them as text.
 */
#include "game/content/SerializableVector3.h"

#include "engine/core/LogValue.h"

namespace sf
{

void SerializableVector3::RegisterInfoType(InfoTypeBuilder<SerializableVector3>& type)
{
    // A component missing from the JSON keeps the value it had, 0 in a new record.
    type.Field("x", &SerializableVector3::x).Field("y", &SerializableVector3::y).Field("z", &SerializableVector3::z);
}

std::string SerializableVector3::ToString() const
{
    return "Vector3Obj (x: " + FloatToText(x) + ", y: " + FloatToText(y) + ", z: " + FloatToText(z) + ")";
}

} // namespace sf
