/*
 * Shows a chest's star progress as text, holding no count of its own: the slot passes both numbers
 * when it is filled and again as stars land.
 */
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateUnacquired.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"

#include <fmt/format.h>

namespace sf
{

void ScreenHubUIStarChestRewardsSlotButtonStateUnacquired::RegisterType(
    TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateUnacquired>& type)
{
    type.Field("starCountText", &ScreenHubUIStarChestRewardsSlotButtonStateUnacquired::_starCountText,
               "shows \"{0}/{1}\": stars shown, stars required");
}

// The numbers are printed as given, without clamping: 3 and 10 read "3/10".
void ScreenHubUIStarChestRewardsSlotButtonStateUnacquired::SetStarCount(std::int32_t shownStars,
                                                                        std::int32_t requiredStars)
{
    if (UIText* text = _starCountText.Get())
        text->SetText(fmt::format("{0}/{1}", shownStars, requiredStars));
}

} // namespace sf
