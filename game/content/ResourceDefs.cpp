/*
 * Maps a size number and an active flag to fragments of resource keys.
 */
#include "game/content/ResourceDefs.h"

#include <array>

namespace sf
{

std::string ResourceDefs::GetSizePathName(int size)
{
    static constexpr std::array<const char*, 4> kSizeNames{"Small", "Medium", "Large", "ExtraLarge"};
    if (size < 1 || size > static_cast<int>(kSizeNames.size()))
        return {};
    // Sizes count from 1 and the array from 0, so size 3 reads index 2.
    return kSizeNames[static_cast<std::size_t>(size - 1)];
}

std::string ResourceDefs::GetIconResourceActivatedAppend(bool value)
{
    return value ? std::string() : std::string(kDeactiveAppendId);
}

} // namespace sf
