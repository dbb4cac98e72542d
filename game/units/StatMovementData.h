#pragma once
// Speed and acceleration per level. StatMovementData<TGeneral, TLevel> is the base of movement tables
// with richer records and shows 0 unless a concrete table says otherwise; StatMovementData<> is the
// plain table itself.

#include "engine/core/RecordFields.h"
#include "game/units/StatData.h"

#include <memory>

namespace sf
{

struct StatMovementGeneralData : StatGeneralData
{
};

class StatMovementLevelData : public StatLevelData
{
public:
    StatMovementLevelData() = default;
    StatMovementLevelData(int speed, int acceleration) : _speed(speed), _acceleration(acceleration) {}
    int speed() const { return _speed; }
    int acceleration() const { return _acceleration; }
    static void DeclareFields(RecordFields<StatMovementLevelData>& fields);

private:
    int _speed = 0;
    int _acceleration = 0;
};

template <typename TGeneralData = StatMovementGeneralData, typename TLevelData = StatMovementLevelData>
class StatMovementData : public StatData<TGeneralData, TLevelData>
{
    static_assert(std::is_base_of_v<StatMovementLevelData, TLevelData>);

public:
    using StatData<TGeneralData, TLevelData>::StatData;
    float GetDisplayValue(int) const override { return 0.0f; }
};

template <>
class StatMovementData<StatMovementGeneralData, StatMovementLevelData> final
    : public StatData<StatMovementGeneralData, StatMovementLevelData>
{
public:
    static constexpr const char* kTypeName = "StatMovementData";
    using StatData::StatData;

    float GetDisplayValue(int level) const override { return static_cast<float>(GetLevelData(level).speed()); }
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatMovementData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
