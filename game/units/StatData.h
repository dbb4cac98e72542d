#pragma once
// Stat tables: one general record and the per-level records of a unit part (hit points, speed, the
// damage of an attack). Levels are 1-based and clamped to the table, which always holds a record: a
// table is refused at construction when it has none.

#include "engine/core/Json.h"
#include "engine/core/RecordFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sf
{

// Kinds without general values read {}.
struct StatGeneralData
{
    static void DeclareFields(RecordFields<StatGeneralData>&) {}
};

struct StatLevelData
{
    // A label for people reading the table; set to "Level N" whenever a table is built, never authored.
    std::string name;

    static void DeclareFields(RecordFields<StatLevelData>&) {}
};

template <typename TGeneralData, typename TLevelData> class IStatData
{
public:
    virtual ~IStatData() = default;
    virtual const TGeneralData& generalData() const = 0;
    virtual const TLevelData& GetLevelData(int level) const = 0;
};

template <typename TGeneralData = void, typename TLevelData = void> class StatData;

// The base of every table, what the shipyard reads: one display number per level.
template <> class StatData<void, void>
{
public:
    virtual ~StatData() = default;
    virtual float GetDisplayValue(int level) const = 0;
    virtual int levelCount() const = 0;
    // The registered kind ("StatHealthData") and the key it was loaded from, for messages.
    virtual const char* typeName() const = 0;
    const std::string& key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

private:
    std::string _key;
};

template <typename TGeneralData, typename TLevelData>
class StatData : public StatData<>, public IStatData<TGeneralData, TLevelData>
{
public:
    using GeneralData = TGeneralData;
    using LevelData = TLevelData;

    // Throws ContentError for a table without level records.
    StatData(TGeneralData generalData, std::vector<TLevelData> levelDatas)
        : _generalData(std::move(generalData)), _levelDatas(std::move(levelDatas))
    {
        if (_levelDatas.empty())
            throw ContentError("levelDatas: a stat table needs at least one level record");
        for (std::size_t i = 0; i < _levelDatas.size(); ++i)
            _levelDatas[i].name = fmt::format("Level {}", i + 1);
    }

    const TGeneralData& generalData() const override { return _generalData; }
    const TLevelData& GetLevelData(int level) const override
    {
        const int last = static_cast<int>(_levelDatas.size()) - 1;
        return _levelDatas[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
    }
    const std::vector<TLevelData>& levelDatas() const { return _levelDatas; }
    int levelCount() const override { return static_cast<int>(_levelDatas.size()); }

    // {"$type": ..., "generalData": {...}, "levelDatas": [{...}, ...]}; a general record without fields is
    // written as {}.
    static std::pair<TGeneralData, std::vector<TLevelData>> ReadRecords(const Json& json, LoadContext& ctx)
    {
        Records records;
        RecordFields<Records>::Of().Read(records, json, ctx);
        if (records.levels.empty())
        {
            LoadContext::PathStep step(ctx, "levelDatas");
            ctx.Fail("a stat table needs at least one level record");
        }
        return {std::move(records.general), std::move(records.levels)};
    }

    struct Records
    {
        TGeneralData general{};
        std::vector<TLevelData> levels;

        static void DeclareFields(RecordFields<Records>& fields)
        {
            fields.Required("generalData", &Records::general).Required("levelDatas", &Records::levels);
        }
    };

private:
    TGeneralData _generalData;
    std::vector<TLevelData> _levelDatas;
};

// Damage of one hit of an attack, by who is hit.
class StatValueDamageData
{
public:
    StatValueDamageData() = default;
    explicit StatValueDamageData(float opponent) : _opponent(opponent) {}
    // To a unit of another target group.
    float opponent() const { return _opponent; }
    static void DeclareFields(RecordFields<StatValueDamageData>& fields);

protected:
    float _opponent = 0.0f;
};

class StatValueDamageExpandedData : public StatValueDamageData
{
public:
    StatValueDamageExpandedData() = default;
    StatValueDamageExpandedData(float opponent, float friendly, float self)
        : StatValueDamageData(opponent), _friendly(friendly), _self(self)
    {
    }
    // To another unit of the attacker's own group, and to the attacking unit itself.
    float friendly() const { return _friendly; }
    float self() const { return _self; }
    static void DeclareFields(RecordFields<StatValueDamageExpandedData>& fields);

private:
    float _friendly = 0.0f;
    float _self = 0.0f;
};

} // namespace sf
