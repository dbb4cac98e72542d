/*
 * Writes the caption of a chest that is ready to open; the text is the same for any chest, so it
 * is set in Awake and the slot merely has to activate this look.
 */
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateOpen.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"

namespace sf
{

void ScreenHubUIStarChestRewardsSlotButtonStateOpen::RegisterType(
    TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateOpen>& type)
{
    type.Field("openText", &ScreenHubUIStarChestRewardsSlotButtonStateOpen::_openText, "the open call");
}

void ScreenHubUIStarChestRewardsSlotButtonStateOpen::Awake()
{
    // A missing text entry leaves the caption blank instead of failing.
    if (UIText* text = _openText.Get())
        text->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenHub, "StarChestRewardsSlotButtonStateOpenTitle")
                .value_or(""));
}

} // namespace sf
