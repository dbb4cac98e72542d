#pragma once
// The battle's own drop tables (content, not server data): which collectable items a drop spills, as a run
// of consecutive entries from a random start.

#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sf
{

class Random;

struct ItemInfo
{
    std::string id;
    // The item's world template.
    AssetKey worldAssetReference;
};

struct ItemDropTableInfo
{
    std::int32_t dropAmountMin = 0;
    std::int32_t dropAmountMax = 0;
    std::vector<ItemInfo> drops;

    // dropAmountMin <= count < dropAmountMax items (count = min when the bounds agree), wrapping around
    // the table. Empty for an empty table; reversed bounds are swapped with a warning.
    std::vector<ItemInfo> GenerateDrop(Random& random) const;
};

} // namespace sf
