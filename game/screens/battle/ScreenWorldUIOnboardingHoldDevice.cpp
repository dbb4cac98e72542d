/*
 * Fills the hint's text field once, when the component starts; an unset field is skipped, and a
 * text without a definition falls back to a default instead of failing.
 */
#include "game/screens/battle/ScreenWorldUIOnboardingHoldDevice.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"

namespace sf
{

void ScreenWorldUIOnboardingHoldDevice::RegisterType(TypeBuilder<ScreenWorldUIOnboardingHoldDevice>& type)
{
    type.Field("_text", &ScreenWorldUIOnboardingHoldDevice::_text, "the hint");
}

UIText* ScreenWorldUIOnboardingHoldDevice::text() const
{
    return _text.Get();
}

void ScreenWorldUIOnboardingHoldDevice::Start()
{
    if (UIText* field = _text.Get())
        field->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, "HoldDeviceTitle").value_or(""));
}

} // namespace sf
