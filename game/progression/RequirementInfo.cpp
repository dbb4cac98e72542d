#include "game/progression/RequirementInfo.h"

#include "game/progression/EnumNames.h"
#include "game/progression/ServerCachedData.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

namespace sf
{
namespace
{

constexpr const char* kEqualTypeNames[] = {"Equal", "NotEqual"};
constexpr const char* kEqualNumberTypeNames[] = {"Equal", "NotEqual", "LessThan", "GreaterThan"};

bool Compare(eEqualNumberType type, std::int32_t value, std::int32_t target)
{
    switch (type)
    {
    case eEqualNumberType::Equal:
        return value == target;
    case eEqualNumberType::NotEqual:
        return value != target;
    case eEqualNumberType::LessThan:
        return value < target;
    case eEqualNumberType::GreaterThan:
        return value > target;
    }
    return false;
}

bool Matches(eEqualType type, bool equal)
{
    return type == eEqualType::Equal ? equal : !equal;
}

// Strict reading of authored entries: every key must be a known field of the kind.
class EntryReader
{
public:
    EntryReader(const Json& entry, std::string where) : _entry(entry), _where(std::move(where)) {}

    template <typename T> void Field(const char* key, T& out)
    {
        _known.push_back(key);
        auto it = _entry.find(key);
        if (it == _entry.end())
            return;
        if constexpr (std::is_same_v<T, std::string>)
        {
            if (!it->is_string())
                Fail(key, "a string");
            out = it->template get<std::string>();
        }
        else if constexpr (std::is_same_v<T, std::int32_t>)
        {
            if (!it->is_number_integer())
                Fail(key, "a whole number");
            out = it->template get<std::int32_t>();
        }
        else
        {
            if (!it->is_string() || !EnumFromText(it->template get<std::string>(), out))
                Fail(key, "a value name");
        }
    }

    void CheckNoUnknownKeys() const
    {
        for (const auto& [key, value] : _entry.items())
            if (key != "$type" && std::find(_known.begin(), _known.end(), key) == _known.end())
                throw ContentError(fmt::format("{}: unknown field '{}'", _where, key));
    }

private:
    [[noreturn]] void Fail(const char* key, const char* expected) const
    {
        throw ContentError(fmt::format("{}.{}: expected {}", _where, key, expected));
    }

    const Json& _entry;
    std::string _where;
    std::vector<std::string> _known;
};

using EntryFactory = std::function<std::shared_ptr<const IRequirementInfo>(EntryReader&)>;

template <typename T, typename Fill> EntryFactory Make(Fill fill)
{
    return [fill](EntryReader& reader)
    {
        auto info = std::make_shared<T>();
        fill(reader, *info);
        return info;
    };
}

const std::map<std::string, EntryFactory, std::less<>>& Factories()
{
    static const std::map<std::string, EntryFactory, std::less<>> factories = {
        {"RequirementActiveLoadoutEquipedUnitComponentInfo", Make<RequirementActiveLoadoutEquipedUnitComponentInfo>(
                                                                 [](EntryReader& r, auto& i)
                                                                 {
                                                                     r.Field("equalType", i.equalType);
                                                                     r.Field("id", i.id);
                                                                 })},
        {"RequirementBattleCompleteCountInfo", Make<RequirementBattleCompleteCountInfo>(
                                                   [](EntryReader& r, auto& i)
                                                   {
                                                       r.Field("_equalType", i._equalType);
                                                       r.Field("count", i.count);
                                                   })},
        {"RequirementBattleNextInfo", Make<RequirementBattleNextInfo>(
                                          [](EntryReader& r, auto& i)
                                          {
                                              r.Field("_equalType", i._equalType);
                                              r.Field("landId", i.landId);
                                              r.Field("battleId", i.battleId);
                                          })},
        {"RequirementReputationLevelClaimedInfo", Make<RequirementReputationLevelClaimedInfo>(
                                                      [](EntryReader& r, auto& i)
                                                      {
                                                          r.Field("equalType", i.equalType);
                                                          r.Field("level", i.level);
                                                      })},
        {"RequirementReputationLevelInfo", Make<RequirementReputationLevelInfo>(
                                               [](EntryReader& r, auto& i)
                                               {
                                                   r.Field("equalType", i.equalType);
                                                   r.Field("level", i.level);
                                               })},
        {"RequirementStarSystemSlotInfo", Make<RequirementStarSystemSlotInfo>(
                                              [](EntryReader& r, auto& i)
                                              {
                                                  r.Field("_equalType", i._equalType);
                                                  r.Field("slotIndex", i.slotIndex);
                                                  r.Field("slotState", i.slotState);
                                                  r.Field("chestId", i.chestId);
                                              })},
        {"RequirementUnitComponentLevelInfo", Make<RequirementUnitComponentLevelInfo>(
                                                  [](EntryReader& r, auto& i)
                                                  {
                                                      r.Field("_equalType", i._equalType);
                                                      r.Field("id", i.id);
                                                      r.Field("level", i.level);
                                                  })},
    };
    return factories;
}

} // namespace

std::string_view ToText(eEqualType type)
{
    return NameOfEnum(kEqualTypeNames, type);
}

bool EnumFromText(std::string_view text, eEqualType& out)
{
    return EnumOfName(kEqualTypeNames, text, out);
}

std::string_view ToText(eEqualNumberType type)
{
    return NameOfEnum(kEqualNumberTypeNames, type);
}

bool EnumFromText(std::string_view text, eEqualNumberType& out)
{
    return EnumOfName(kEqualNumberTypeNames, text, out);
}

bool RequirementActiveLoadoutEquipedUnitComponentInfo::IsFulfilled(const ServerCachedData& cache) const
{
    const UnitLoadout* active = cache.unitLoadouts() ? cache.unitLoadouts()->GetActive() : nullptr;
    return Matches(equalType, active != nullptr && active->components.IsComponentEquipped(id));
}

bool RequirementBattleCompleteCountInfo::IsFulfilled(const ServerCachedData& cache) const
{
    const std::int32_t completed = cache.battleSelectData() ? cache.battleSelectData()->battlesCompleteCount : 0;
    return Compare(_equalType, completed, count);
}

bool RequirementBattleNextInfo::IsFulfilled(const ServerCachedData& cache) const
{
    const BattleModeServerData* next =
        cache.battleSelectData() ? cache.battleSelectData()->GetBattleForLand(landId) : nullptr;
    if (next == nullptr)
        return false;
    return Matches(_equalType, next->battleId == battleId);
}

bool RequirementReputationLevelClaimedInfo::IsFulfilled(const ServerCachedData& cache) const
{
    bool claimed = false;
    if (cache.reputationRoadInfo() == nullptr)
        claimed = true; // no road: no entry for any level
    else if (cache.userReputationRoad() != nullptr)
        claimed = cache.userReputationRoad()->IsLevelClaimed(*cache.reputationRoadInfo(), level);
    else
        claimed = cache.reputationRoadInfo()->GetLevelInfo(level) == nullptr;
    return Matches(equalType, claimed);
}

bool RequirementReputationLevelInfo::IsFulfilled(const ServerCachedData& cache) const
{
    return Compare(equalType, cache.currentReputationLevel(), level);
}

bool RequirementStarSystemSlotInfo::IsFulfilled(const ServerCachedData& cache) const
{
    const UserStarSystemSlot* slot =
        cache.userStarSystemData() ? cache.userStarSystemData()->GetSlot(slotIndex) : nullptr;
    const bool equal =
        slot != nullptr && slot->state(cache.starSystemInfo().get()) == slotState && slot->chestId() == chestId;
    return Matches(_equalType, equal);
}

bool RequirementUnitComponentLevelInfo::IsFulfilled(const ServerCachedData& cache) const
{
    const auto* instance = dynamic_cast<const ServerItemInstanceUnitUserComponent*>(cache.FindInventoryItem(id));
    if (instance == nullptr)
        return _equalType == eEqualNumberType::NotEqual || _equalType == eEqualNumberType::LessThan;
    return Compare(_equalType, instance->level(), level);
}

bool RequirementInfo::AreAllRequirementsMet(const RequirementInfoList& requirementInfos, const ServerCachedData& cache)
{
    for (const auto& info : requirementInfos)
        if (info != nullptr && !info->IsFulfilled(cache))
            return false;
    return true;
}

RequirementInfoList RequirementInfo::ReadList(const Json& value)
{
    if (!value.is_array())
        throw ContentError("requirements: expected an array");
    RequirementInfoList list;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        const Json& entry = value[i];
        const std::string where = fmt::format("requirements[{}]", i);
        if (!entry.is_object() || !entry.contains("$type") || !entry["$type"].is_string())
            throw ContentError(where + ": expected an object with a \"$type\"");
        const std::string type = entry["$type"].get<std::string>();
        auto factory = Factories().find(type);
        if (factory == Factories().end())
            throw ContentError(fmt::format("{}: unknown requirement kind '{}'", where, type));
        EntryReader reader(entry, where);
        list.push_back(factory->second(reader));
        reader.CheckNoUnknownKeys();
    }
    return list;
}

} // namespace sf
