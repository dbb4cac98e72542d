/*
 * Picks a run of neighbouring table entries: one random draw sets how many, a second sets where
 * the run starts.
 */
#include "game/progression/ItemDropTableInfo.h"

#include "engine/core/DebugEx.h"
#include "engine/core/Random.h"
#include "game/log/DebugLoggerChannels.h"

#include <algorithm>
#include <cmath>

namespace sf
{

std::vector<ItemInfo> ItemDropTableInfo::GenerateDrop(Random& random) const
{
    std::vector<ItemInfo> result;
    if (drops.empty())
        return result;
    std::int32_t low = dropAmountMin;
    std::int32_t high = dropAmountMax;
    if (high < low)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, "ItemDropTableInfo: dropAmountMax is below dropAmountMin; "
                                                           "the bounds are swapped");
        std::swap(low, high);
    }
    const int count = std::max(0, random.Range(low, high));
    const auto size = static_cast<int>(drops.size());
    // The min keeps the start a valid index even if Value() returns 1: with 4 entries, 0.6 gives
    // 2, while 1.0 would give 4 and becomes 3.
    const int start = std::min(size - 1, static_cast<int>(std::floor(random.Value() * static_cast<float>(size))));
    result.reserve(static_cast<std::size_t>(count));
    // With 4 entries, start 2 and count 3 give entries 2, 3 and 0; a count above the table's size
    // repeats entries.
    for (int i = 0; i < count; ++i)
        result.push_back(drops[static_cast<std::size_t>((start + i) % size)]);
    return result;
}

} // namespace sf
