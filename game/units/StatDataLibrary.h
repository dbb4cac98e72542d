#pragma once
// Every stat table by asset key, loaded once and shared: the shipyard's definitions and the battle
// templates' calculators point at the same table objects. A table document names its kind in "$type".

#include "game/units/StatData.h"

#include <map>
#include <memory>
#include <string>

namespace sf
{

class StatDataLibrary
{
public:
    // The table under `key`, loaded on first use. Throws ContentError naming the file and the place
    // for a missing key, an unknown "$type", bad records or a table of another kind than TTable.
    template <typename TTable = StatData<>> static std::shared_ptr<const TTable> Load(const std::string& key)
    {
        std::shared_ptr<const StatData<>> table = LoadAny(key);
        if constexpr (std::is_same_v<TTable, StatData<>>)
        {
            return table;
        }
        else
        {
            auto typed = std::dynamic_pointer_cast<const TTable>(table);
            if (typed == nullptr)
                throw ContentError("\"" + key + "\" is a " + table->typeName() + ", not a " + TTable::kTypeName);
            return typed;
        }
    }

    // Parses one table document; `key` is only recorded on the table.
    static std::shared_ptr<StatData<>> Parse(const Json& json, const std::string& key);
    static bool IsAttackTable(const StatData<>& table);
    static void Clear();

private:
    static std::shared_ptr<const StatData<>> LoadAny(const std::string& key);
    static std::map<std::string, std::shared_ptr<const StatData<>>>& Cache();
};

} // namespace sf
