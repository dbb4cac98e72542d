/*
 * Turns an authored array of conditions into typed objects and tests them against the cached
 * server data. ReadList looks up each entry's "$type" in a table of factories, and the factory
 * found there creates the object and fills it through the fields its DeclareFields registers.
 * AreAllRequirementsMet later asks the objects in list order, and each reads the cache afresh
 * without storing a result. Data may be absent from the cache, so the checks that depend on
 * optional data settle what absence means before they compare.
 */
#include "game/progression/RequirementInfo.h"

#include "engine/core/EnumNames.h"
#include "game/progression/ServerCachedData.h"

#include <functional>
#include <map>

namespace sf
{
namespace
{

// Both tables are indexed by the enum's value, so their order must follow the enumerators; a name
// out of place would read and write as another comparison.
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
    // Reached only by a value outside the four enumerators, which then fulfils nothing.
    return false;
}

// The caller passes the outcome of its own test and NotEqual inverts it. Absent data passed as
// false therefore fulfils NotEqual, and a caller that doesn't want this must return before
// calling.
bool Matches(eEqualType type, bool equal)
{
    return type == eEqualType::Equal ? equal : !equal;
}

using EntryFactory = std::function<std::shared_ptr<const IRequirementInfo>(const Json&, LoadContext&)>;

// Pairs a "$type" name with a function that builds a T. The object is filled while still mutable
// and only then handed out as a pointer to const, so a requirement can't be changed through the
// list that holds it.
template <typename T> std::pair<std::string, EntryFactory> Entry(std::string name)
{
    return {std::move(name), [](const Json& entry, LoadContext& ctx)
            {
                auto info = std::make_shared<T>();
                RecordFields<T>::Of().Read(*info, entry, ctx);
                return std::shared_ptr<const IRequirementInfo>(std::move(info));
            }};
}

// Built once, on the first call. A new requirement kind needs an entry here as well as its class,
// or ReadList rejects its name.
const std::map<std::string, EntryFactory, std::less<>>& Factories()
{
    static const std::map<std::string, EntryFactory, std::less<>> factories = {
        Entry<RequirementActiveLoadoutEquipedUnitComponentInfo>("RequirementActiveLoadoutEquipedUnitComponentInfo"),
        Entry<RequirementBattleCompleteCountInfo>("RequirementBattleCompleteCountInfo"),
        Entry<RequirementBattleNextInfo>("RequirementBattleNextInfo"),
        Entry<RequirementReputationLevelClaimedInfo>("RequirementReputationLevelClaimedInfo"),
        Entry<RequirementReputationLevelInfo>("RequirementReputationLevelInfo"),
        Entry<RequirementStarSystemSlotInfo>("RequirementStarSystemSlotInfo"),
        Entry<RequirementUnitComponentLevelInfo>("RequirementUnitComponentLevelInfo"),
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
    // With no cached loadouts or no active one, the component counts as not equipped, so NotEqual
    // is fulfilled.
    const UnitLoadout* active = cache.unitLoadouts() ? cache.unitLoadouts()->GetActive() : nullptr;
    return Matches(equalType, active != nullptr && active->components.IsComponentEquipped(id));
}

bool RequirementBattleCompleteCountInfo::IsFulfilled(const ServerCachedData& cache) const
{
    // Absent battle data counts as zero completed battles: LessThan 3 is then fulfilled and
    // GreaterThan 0 is not.
    const std::int32_t completed = cache.battleSelectData() ? cache.battleSelectData()->battlesCompleteCount : 0;
    return Compare(_equalType, completed, count);
}

bool RequirementBattleNextInfo::IsFulfilled(const ServerCachedData& cache) const
{
    const BattleModeServerData* next =
        cache.battleSelectData() ? cache.battleSelectData()->GetBattleForLand(landId) : nullptr;
    // Must return before Matches, which would turn a missing battle into a fulfilled NotEqual.
    if (next == nullptr)
        return false;
    return Matches(_equalType, next->battleId == battleId);
}

bool RequirementReputationLevelClaimedInfo::IsFulfilled(const ServerCachedData& cache) const
{
    // Three cases keep one rule, that a level without a road entry counts as claimed. With no road
    // every level is claimed; with a road but no user data only levels missing from the road are;
    // with both, the user's record decides.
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
    // Equal needs the slot to exist and both its state and its chest to agree. NotEqual is
    // fulfilled as soon as one of these differs, or when there is no slot. The null test comes
    // first because the later terms dereference the slot.
    const bool equal =
        slot != nullptr && slot->state(cache.starSystemInfo().get()) == slotState && slot->chestId() == chestId;
    return Matches(_equalType, equal);
}

bool RequirementUnitComponentLevelInfo::IsFulfilled(const ServerCachedData& cache) const
{
    const auto* instance = dynamic_cast<const ServerItemInstanceUnitUserComponent*>(cache.FindInventoryItem(id));
    // An item that is not in the inventory, or is no unit component, has no level at all. It ranks
    // below every target, even 0, so NotEqual and LessThan hold while Equal 0 does not.
    if (instance == nullptr)
        return _equalType == eEqualNumberType::NotEqual || _equalType == eEqualNumberType::LessThan;
    return Compare(_equalType, instance->level(), level);
}

bool RequirementInfo::AreAllRequirementsMet(const RequirementInfoList& requirementInfos, const ServerCachedData& cache)
{
    // Null entries are skipped and so count as met.
    for (const auto& info : requirementInfos)
        if (info != nullptr && !info->IsFulfilled(cache))
            return false;
    return true;
}

// Every field of a kind may be left out; the two spellings of the comparison key are the authored ones.
void RequirementActiveLoadoutEquipedUnitComponentInfo::DeclareFields(
    RecordFields<RequirementActiveLoadoutEquipedUnitComponentInfo>& fields)
{
    using T = RequirementActiveLoadoutEquipedUnitComponentInfo;
    fields.Optional("equalType", &T::equalType).Optional("id", &T::id);
}

void RequirementBattleCompleteCountInfo::DeclareFields(RecordFields<RequirementBattleCompleteCountInfo>& fields)
{
    using T = RequirementBattleCompleteCountInfo;
    fields.Optional("_equalType", &T::_equalType).Optional("count", &T::count);
}

void RequirementBattleNextInfo::DeclareFields(RecordFields<RequirementBattleNextInfo>& fields)
{
    using T = RequirementBattleNextInfo;
    fields.Optional("_equalType", &T::_equalType).Optional("landId", &T::landId).Optional("battleId", &T::battleId);
}

void RequirementReputationLevelClaimedInfo::DeclareFields(RecordFields<RequirementReputationLevelClaimedInfo>& fields)
{
    using T = RequirementReputationLevelClaimedInfo;
    fields.Optional("equalType", &T::equalType).Optional("level", &T::level);
}

void RequirementReputationLevelInfo::DeclareFields(RecordFields<RequirementReputationLevelInfo>& fields)
{
    using T = RequirementReputationLevelInfo;
    fields.Optional("equalType", &T::equalType).Optional("level", &T::level);
}

void RequirementStarSystemSlotInfo::DeclareFields(RecordFields<RequirementStarSystemSlotInfo>& fields)
{
    using T = RequirementStarSystemSlotInfo;
    fields.Optional("_equalType", &T::_equalType)
        .Optional("slotIndex", &T::slotIndex)
        .Optional("slotState", &T::slotState)
        .Optional("chestId", &T::chestId);
}

void RequirementUnitComponentLevelInfo::DeclareFields(RecordFields<RequirementUnitComponentLevelInfo>& fields)
{
    using T = RequirementUnitComponentLevelInfo;
    // The level matters only once the item named by id is found; until then the comparison kind
    // alone decides the answer.
    fields.Optional("_equalType", &T::_equalType).Optional("id", &T::id).Optional("level", &T::level);
}

RequirementInfoList RequirementInfo::ReadList(const Json& value)
{
    LoadContext ctx({}, nullptr);
    // The path steps add the list and then the current entry's index to the context for as long as
    // they are in scope, so a failure inside a factory is reported with its place in the array.
    LoadContext::PathStep list(ctx, "requirements");
    if (!value.is_array())
        ctx.Fail("expected an array, found " + DescribeJsonType(value));
    RequirementInfoList infos;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        LoadContext::PathStep step(ctx, i);
        const Json& entry = value[i];
        // The tests run left to right, so "$type" is looked up only on an object that has it. The
        // code below relies on Fail not returning: it reads the type as a string and calls through
        // the iterator found.
        if (!entry.is_object() || !entry.contains("$type") || !entry["$type"].is_string())
            ctx.Fail("expected an object with a \"$type\"");
        const std::string type = entry["$type"].get<std::string>();
        auto factory = Factories().find(type);
        if (factory == Factories().end())
            ctx.Fail("unknown requirement kind \"" + type + "\"");
        infos.push_back(factory->second(entry, ctx));
    }
    return infos;
}

} // namespace sf
