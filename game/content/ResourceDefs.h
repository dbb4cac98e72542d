#pragma once
// The fixed fragments icon and template keys are built from.

#include <string>

namespace sf
{

struct ResourceDefs
{
    static constexpr const char* kDeactiveAppendId = "Deactive";
    static constexpr const char* kFontSpriteStatIncreaseArrowIconId = "IconStatIncreaseArrow";
    static constexpr const char* kFontSpriteStatDecreaseArrowIconId = "IconStatDecreaseArrow";
    static constexpr const char* kAssetIdScreenWorldUnitUserReviveArea = "UnitUserReviveAreaTemplate";

    // "Small", "Medium", "Large", "ExtraLarge" for the sizes 1 to 4; empty for anything else.
    static std::string GetSizePathName(int size);
    // Empty for an active icon, "Deactive" for its inactive look.
    static std::string GetIconResourceActivatedAppend(bool value);
};

} // namespace sf
