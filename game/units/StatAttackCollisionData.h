#pragma once
// Damage per level of a ram: what a hull does to what it runs into.

#include "game/units/StatAttackData.h"

#include <memory>

namespace sf
{

struct StatAttackCollisionGeneralData : StatAttackGeneralData
{
};

class StatAttackCollisionLevelData : public StatAttackDamageLevelData<StatValueDamageData>
{
public:
    using StatAttackDamageLevelData::StatAttackDamageLevelData;
};

class StatAttackCollisionData final
    : public StatAttackData<StatAttackCollisionGeneralData, StatAttackCollisionLevelData>
{
public:
    static constexpr const char* kTypeName = "StatAttackCollisionData";
    using StatAttackData::StatAttackData;
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatAttackCollisionData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
