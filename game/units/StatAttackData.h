#pragma once
// The base of every attack table: general records derive from StatAttackGeneralData and level records
// from StatAttackLevelData. Every concrete attack table shows the damage to an opponent.

#include "game/units/StatData.h"

namespace sf
{

struct StatAttackGeneralData : StatGeneralData
{
};

struct StatAttackLevelData : StatLevelData
{
};

template <typename TGeneralData, typename TLevelData> class StatAttackData : public StatData<TGeneralData, TLevelData>
{
    static_assert(std::is_base_of_v<StatAttackGeneralData, TGeneralData>);
    static_assert(std::is_base_of_v<StatAttackLevelData, TLevelData>);

public:
    using StatData<TGeneralData, TLevelData>::StatData;

    float GetDisplayValue(int level) const override { return this->GetLevelData(level).damageData().opponent(); }
};

// A level record holding only the damage of one hit.
template <typename TDamageData> class StatAttackDamageLevelData : public StatAttackLevelData
{
public:
    StatAttackDamageLevelData() = default;
    explicit StatAttackDamageLevelData(TDamageData damageData) : _damageData(damageData) {}
    const TDamageData& damageData() const { return _damageData; }

    static void DeclareFields(RecordFields<StatAttackDamageLevelData>& fields)
    {
        fields.Required("damageData", &StatAttackDamageLevelData::_damageData);
    }

private:
    TDamageData _damageData;
};

} // namespace sf
