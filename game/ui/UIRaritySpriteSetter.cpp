/*
 * Swaps the image on its own object for the sprite that matches a rarity, using the image found in
 * Awake.
 */
#include "game/ui/UIRaritySpriteSetter.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

namespace sf
{

void UIRaritySpriteSetter::RegisterType(TypeBuilder<UIRaritySpriteSetter>& type)
{
    type.Field("rarityBackgroundSprites", &UIRaritySpriteSetter::_rarityBackgroundSprites,
               "one sprite per rarity, rarity 1 first");
}

void UIRaritySpriteSetter::Awake()
{
    _backgroundImage = gameObject().GetComponent<UIImage>();
}

void UIRaritySpriteSetter::SetRarity(int rarity)
{
    // Both ends are checked because rarity 0 would pass the size test and then index before the
    // start. With five sprites, 1 to 5 are accepted and 5 reads index 4; an empty list rejects
    // every rarity.
    if (rarity < 1 || static_cast<std::size_t>(rarity) > _rarityBackgroundSprites.size())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("UIRaritySpriteSetter: no sprite for rarity {} (there are {})", rarity,
                                        _rarityBackgroundSprites.size()));
        return;
    }
    // An object without an image ignores a valid rarity silently.
    if (_backgroundImage != nullptr)
        _backgroundImage->SetSprite(_rarityBackgroundSprites[static_cast<std::size_t>(rarity - 1)]);
}

} // namespace sf
