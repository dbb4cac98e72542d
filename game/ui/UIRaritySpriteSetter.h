#pragma once
// Shows the background sprite of an item's rarity (rarities count from 1).

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace sf
{

class UIImage;

class UIRaritySpriteSetter final : public Component
{
public:
    static void RegisterType(TypeBuilder<UIRaritySpriteSetter>& type);

    // The rarity comes from server data: one without a sprite is reported and changes nothing.
    void SetRarity(int rarity);

protected:
    void Awake() override;

private:
    std::vector<std::string> _rarityBackgroundSprites;
    UIImage* _backgroundImage = nullptr;
};

} // namespace sf
