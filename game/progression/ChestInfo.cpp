/*
 * Fills the chest table and its chests from JSON, checking for an object before reading the fields
 * by name.
 */
#include "game/progression/ChestInfo.h"

namespace sf
{

void ReadServerValue(const Json& value, Chest& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "assetId", out.assetId);
    ServerJson::Read(value, "rewards", out.rewards);
}

void ReadServerValue(const Json& value, ChestInfo& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "chests", out.chests);
}

} // namespace sf
