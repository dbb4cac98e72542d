#pragma once
// Stat calculators: the part of a unit that turns its level into modifiable values from a stat table.
// A calculator makes its values when it is made and keeps them for life; health, movement and perks
// hold references to them and subscribe to their events, so a level change only resets their bases.
//
// In a template a calculator is written {"statData": "<key of a stat table>"}; the table is loaded and
// its kind checked while the document loads, so a wrong key names the file, object and field.

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "game/units/StatAttackData.h"
#include "game/units/StatDataLibrary.h"
#include "game/units/StatMovementData.h"

#include <memory>
#include <string>

namespace sf
{

template <typename TStatData> class IStatCalculator
{
public:
    virtual ~IStatCalculator() = default;
    virtual const TStatData* statData() const = 0;
    virtual void SetLevel(int level) = 0;
};

template <typename TStatData, typename TGeneralData, typename TLevelData>
class StatCalculator : public IStatCalculator<TStatData>
{
public:
    using StatDataType = TStatData;

    StatCalculator() = default;
    StatCalculator(const StatCalculator&) = delete;
    StatCalculator& operator=(const StatCalculator&) = delete;

    const TStatData* statData() const override { return _statData.get(); }
    void SetStatData(std::shared_ptr<const TStatData> statData) { _statData = std::move(statData); }
    int level() const { return _level; }

    // Stores the level; the concrete calculators then reset their values' bases from the table.
    void SetLevel(int level) override { _level = level; }

protected:
    // A calculator whose table content forgot keeps its values and says so.
    bool HasStatDataOrWarn() const;

    std::shared_ptr<const TStatData> _statData;
    int _level = 0;
};

void WarnStatCalculatorWithoutTable(int level);

template <typename TStatData, typename TGeneralData, typename TLevelData>
bool StatCalculator<TStatData, TGeneralData, TLevelData>::HasStatDataOrWarn() const
{
    if (_statData != nullptr)
        return true;
    WarnStatCalculatorWithoutTable(_level);
    return false;
}

template <typename TStatData>
class StatAttackCalculator : public StatCalculator<TStatData, StatAttackGeneralData, StatAttackLevelData>
{
};

template <typename TStatData>
class StatMovementCalculator : public StatCalculator<TStatData, StatMovementGeneralData, StatMovementLevelData>
{
};

template <typename T>
concept StatCalculatorKind = requires
{
    typename T::StatDataType;
}
&&std::is_base_of_v<IStatCalculator<typename T::StatDataType>, T>;

template <StatCalculatorKind T> struct FieldCodec<T>
{
    static void Read(T& out, const Json& value, LoadContext& ctx)
    {
        if (!value.is_object())
            ctx.Fail("expected {\"statData\": \"<stat table key>\"}, found " + DescribeJsonType(value));
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "statData")
                detail::FailUnknownKey(ctx, it.key(), {"statData"}, "stat calculator");
        auto key = value.find("statData");
        if (key == value.end())
            ctx.Fail("missing key \"statData\"");
        LoadContext::PathStep step(ctx, "statData");
        if (!key->is_string() || key->template get<std::string>().empty())
            ctx.Fail("a stat calculator needs the key of its table");
        try
        {
            out.SetStatData(StatDataLibrary::Load<typename T::StatDataType>(key->template get<std::string>()));
        }
        catch (const ContentError& error)
        {
            ctx.Fail(error.what());
        }
    }
};

} // namespace sf
