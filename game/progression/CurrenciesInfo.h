#pragma once
// The title data's currencies ("CurrenciesInfo"): the game's currency ids and the service's short codes the
// inventory balances are keyed by.

#include "game/progression/ServerJson.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf
{

struct InventoryDefs
{
    static constexpr const char* kCurrencyGoldId = "CurrencyGold";
    // The id of reputation-XP rewards.
    static constexpr const char* kReputationXpId = "ReputationXp";
};

struct CurrencyInfo
{
    std::string id;
    std::string code;
    std::int32_t hardCap = 0;

    friend void ReadServerValue(const Json& value, CurrencyInfo& out)
    {
        ServerJson::ExpectObject(value);
        ServerJson::Read(value, "id", out.id);
        ServerJson::Read(value, "code", out.code);
        ServerJson::Read(value, "hardCap", out.hardCap);
    }
};

struct CurrenciesInfo
{
    std::vector<CurrencyInfo> virtualCurrencies;

    // The first entry with exactly this code, or null.
    const CurrencyInfo* GetCurrencyInfoByCode(const std::string& code) const
    {
        for (const CurrencyInfo& info : virtualCurrencies)
            if (info.code == code)
                return &info;
        return nullptr;
    }

    friend void ReadServerValue(const Json& value, CurrenciesInfo& out)
    {
        ServerJson::ExpectObject(value);
        ServerJson::Read(value, "virtualCurrencies", out.virtualCurrencies);
    }
};

} // namespace sf
