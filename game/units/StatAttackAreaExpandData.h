#pragma once
// An area that grows from the attacker (a shockwave): its template, reach and push, and per level the
// damage to opponents, to friends and to the attacker itself.

#include "engine/core/FieldCodec.h"
#include "engine/core/RecordFields.h"
#include "game/units/StatAttackData.h"

#include <memory>

namespace sf
{

class StatAttackAreaExpandGeneralData : public StatAttackGeneralData
{
public:
    const AssetKey& battleTemplateReference() const { return _battleTemplateReference; }
    // World units.
    int radius() const { return _radius; }
    float separationForce() const { return _separationForce; }
    static void DeclareFields(RecordFields<StatAttackAreaExpandGeneralData>& fields);

private:
    AssetKey _battleTemplateReference;
    int _radius = 0;
    float _separationForce = 0.0f;
};

class StatAttackAreaExpandLevelData : public StatAttackDamageLevelData<StatValueDamageExpandedData>
{
public:
    using StatAttackDamageLevelData::StatAttackDamageLevelData;
};

class StatAttackAreaExpandData final
    : public StatAttackData<StatAttackAreaExpandGeneralData, StatAttackAreaExpandLevelData>
{
public:
    static constexpr const char* kTypeName = "StatAttackAreaExpandData";
    using StatAttackData::StatAttackData;
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatAttackAreaExpandData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
