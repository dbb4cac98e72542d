/*
 * Defines the health table kind: whole-number hit points per level, an empty general record, and
 * the hit points as display number. StatDataLibrary finds the kind by kTypeName.
 */
#pragma once
// Hit points per level of a hull or an NPC ship.

#include "engine/core/RecordFields.h"
#include "game/units/StatData.h"

#include <memory>

namespace sf
{

struct StatHealthGeneralData : StatGeneralData
{
};

class StatHealthLevelData : public StatLevelData
{
public:
    StatHealthLevelData() = default;
    explicit StatHealthLevelData(int hp) : _hp(hp) {}
    int hp() const { return _hp; }
    static void DeclareFields(RecordFields<StatHealthLevelData>& fields);

private:
    int _hp = 0;
};

class StatHealthData final : public StatData<StatHealthGeneralData, StatHealthLevelData>
{
public:
    static constexpr const char* kTypeName = "StatHealthData";
    using StatData::StatData;

    // Out-of-range levels are clamped by GetLevelData: with three records, level 5 shows the third
    // and level 0 the first.
    float GetDisplayValue(int level) const override { return static_cast<float>(GetLevelData(level).hp()); }
    const char* typeName() const override { return kTypeName; }
    static std::shared_ptr<StatHealthData> FromJson(const Json& json, LoadContext& ctx);
};

} // namespace sf
