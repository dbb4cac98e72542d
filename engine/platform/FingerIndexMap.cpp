/*
 * Gives device finger ids small indices by searching for the lowest free one at each new press;
 * nothing is renumbered when a finger lifts.
 */
#include "engine/platform/FingerIndexMap.h"

#include <set>

namespace sf
{

int FingerIndexMap::Press(std::int64_t deviceFingerId)
{
    if (const int known = Find(deviceFingerId); known >= 0)
        return known;
    // The map is ordered by device id, not by index, so the indices in use are gathered first:
    // with 0 and 2 taken, the next finger gets 1.
    std::set<int> taken;
    for (const auto& [id, index] : _indices)
        taken.insert(index);
    int index = 0;
    while (taken.contains(index))
        ++index;
    _indices.emplace(deviceFingerId, index);
    return index;
}

int FingerIndexMap::Find(std::int64_t deviceFingerId) const
{
    const auto found = _indices.find(deviceFingerId);
    return found == _indices.end() ? -1 : found->second;
}

int FingerIndexMap::Release(std::int64_t deviceFingerId)
{
    const auto found = _indices.find(deviceFingerId);
    if (found == _indices.end())
        return -1;
    const int index = found->second;
    _indices.erase(found);
    return index;
}

} // namespace sf
