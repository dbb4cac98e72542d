#pragma once
// Damage per level of an attack that hits every unit in an area (a flamethrower's cone, a blast).

#include "game/units/StatAttackData.h"

#include <memory>

namespace sf
{

struct StatAttackAreaGeneralData : StatAttackGeneralData
{
};

class StatAttackAreaLevelData : public StatAttackDamageLevelData<StatValueDamageData>
{
public:
    using StatAttackDamageLevelData::StatAttackDamageLevelData;
};

class StatAttackAreaData final : public StatAttackData<StatAttackAreaGeneralData, StatAttackAreaLevelData>
{
public:
    static constexpr const char* kTypeName = "StatAttackAreaData";
    using StatAttackData::StatAttackData;
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatAttackAreaData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
