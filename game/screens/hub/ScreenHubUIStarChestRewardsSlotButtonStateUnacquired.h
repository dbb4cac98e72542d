#pragma once
// A slot's look while its chest collects stars: the stars shown out of those the chest needs.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace sf
{

class UIText;

class ScreenHubUIStarChestRewardsSlotButtonStateUnacquired final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateUnacquired>& type);

    void SetStarCount(std::int32_t shownStars, std::int32_t requiredStars);

private:
    Ref<UIText> _starCountText;
};

} // namespace sf
