#pragma once
// Requirements: small conditions on the player's server-side progress that content attaches to onboarding
// steps and screen hints. Each answers IsFulfilled() from the cache at the moment of the call; a list is met
// when every entry is. Authored as a JSON array whose entries name their kind with "$type".

#include "engine/core/Json.h"
#include "engine/core/RecordFields.h"
#include "game/progression/StarSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

class ServerCachedData;

enum class eEqualType
{
    Equal = 0,
    NotEqual = 1,
};

enum class eEqualNumberType
{
    Equal = 0,
    NotEqual = 1,
    LessThan = 2,
    GreaterThan = 3,
};

std::string_view ToText(eEqualType type);
bool EnumFromText(std::string_view text, eEqualType& out);
std::string_view ToText(eEqualNumberType type);
bool EnumFromText(std::string_view text, eEqualNumberType& out);

class IRequirementInfo
{
public:
    virtual ~IRequirementInfo() = default;
    virtual bool IsFulfilled(const ServerCachedData& cache) const = 0;
};

using RequirementInfoList = std::vector<std::shared_ptr<const IRequirementInfo>>;

class RequirementActiveLoadoutEquipedUnitComponentInfo : public IRequirementInfo
{
public:
    eEqualType equalType = eEqualType::Equal;
    std::string id;
    bool IsFulfilled(const ServerCachedData& cache) const override;
    static void DeclareFields(RecordFields<RequirementActiveLoadoutEquipedUnitComponentInfo>& fields);
};

class RequirementBattleCompleteCountInfo : public IRequirementInfo
{
public:
    eEqualNumberType _equalType = eEqualNumberType::Equal;
    std::int32_t count = 0;
    bool IsFulfilled(const ServerCachedData& cache) const override;
    static void DeclareFields(RecordFields<RequirementBattleCompleteCountInfo>& fields);
};

class RequirementBattleNextInfo : public IRequirementInfo
{
public:
    eEqualType _equalType = eEqualType::Equal;
    std::string landId;
    std::string battleId;
    // A land with no next battle fulfils neither kind.
    bool IsFulfilled(const ServerCachedData& cache) const override;
    static void DeclareFields(RecordFields<RequirementBattleNextInfo>& fields);
};

class RequirementReputationLevelClaimedInfo : public IRequirementInfo
{
public:
    eEqualType equalType = eEqualType::Equal;
    std::int32_t level = 0;
    bool IsFulfilled(const ServerCachedData& cache) const override;
    static void DeclareFields(RecordFields<RequirementReputationLevelClaimedInfo>& fields);
};

class RequirementReputationLevelInfo : public IRequirementInfo
{
public:
    eEqualNumberType equalType = eEqualNumberType::Equal;
    std::int32_t level = 0;
    bool IsFulfilled(const ServerCachedData& cache) const override;
    static void DeclareFields(RecordFields<RequirementReputationLevelInfo>& fields);
};

class RequirementStarSystemSlotInfo : public IRequirementInfo
{
public:
    eEqualType _equalType = eEqualType::Equal;
    // A slot the cached array does not have counts as absent (the array grows and shrinks at run time).
    std::int32_t slotIndex = 0;
    eStarSystemSlotState slotState = eStarSystemSlotState::None;
    std::string chestId;
    bool IsFulfilled(const ServerCachedData& cache) const override;
    static void DeclareFields(RecordFields<RequirementStarSystemSlotInfo>& fields);
};

class RequirementUnitComponentLevelInfo : public IRequirementInfo
{
public:
    eEqualNumberType _equalType = eEqualNumberType::Equal;
    std::string id;
    std::int32_t level = 0;
    bool IsFulfilled(const ServerCachedData& cache) const override;
    static void DeclareFields(RecordFields<RequirementUnitComponentLevelInfo>& fields);
};

struct RequirementInfo
{
    // True for an empty list; false at the first entry not fulfilled.
    static bool AreAllRequirementsMet(const RequirementInfoList& requirementInfos, const ServerCachedData& cache);

    template <typename T> static const T* GetFirstInfoOfType(const RequirementInfoList& requirementInfos)
    {
        for (const auto& info : requirementInfos)
            if (const auto* typed = dynamic_cast<const T*>(info.get()))
                return typed;
        return nullptr;
    }

    // An authored list; throws ContentError naming the entry and field of a bad one.
    static RequirementInfoList ReadList(const Json& value);
};

} // namespace sf
