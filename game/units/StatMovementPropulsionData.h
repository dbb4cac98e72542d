/*
 * Defines a movement table kind whose records add nothing to the plain ones but are types of their
 * own, so Load refuses one kind where the other is asked for.
 */
#pragma once
// The movement table that ships use: speed and acceleration per level, shown by speed.

#include "game/units/StatMovementData.h"

#include <memory>

namespace sf
{

struct StatMovementPropulsionGeneralData : StatMovementGeneralData
{
};

class StatMovementPropulsionLevelData : public StatMovementLevelData
{
public:
    using StatMovementLevelData::StatMovementLevelData;
};

class StatMovementPropulsionData final
    : public StatMovementData<StatMovementPropulsionGeneralData, StatMovementPropulsionLevelData>
{
public:
    static constexpr const char* kTypeName = "StatMovementPropulsionData";
    using StatMovementData::StatMovementData;

    // Needed because the general StatMovementData template shows 0 for every level.
    float GetDisplayValue(int level) const override { return static_cast<float>(GetLevelData(level).speed()); }
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatMovementPropulsionData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
