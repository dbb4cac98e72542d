/*
 * Fills the popup's state views and passes their button presses on. SetUp puts the current values
 * into a view, while the locked and open views listen to their button only between OnEnable and
 * OnDisable and raise their own event for each press. The unlocking view adds just its field
 * registration here, as its countdown is inherited.
 */
#include "game/screens/hub/ScreenStarSlotStates.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/screens/shared/ScreenSharedUIDateTimeCountdown.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/FillBarUI.h"

namespace sf
{
namespace
{
// A missing text becomes an empty string, so the label goes blank.
std::string StarSlotText(const char* id)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::ScreenStarSlot, id).value_or("");
}
} // namespace

void ScreenStarSlotStateUnacquired::RegisterType(TypeBuilder<ScreenStarSlotStateUnacquired>& type)
{
    type.Field("_title", &ScreenStarSlotStateUnacquired::_title, "what the player does to fill the chest")
        .Field("_fillBar", &ScreenStarSlotStateUnacquired::_fillBar, "stars in out of the chest's");
}

// The title does not depend on the slot, so it is set once here and SetUp touches only the bar.
void ScreenStarSlotStateUnacquired::Awake()
{
    if (UIText* title = _title.Get())
        title->SetText(StarSlotText("StateUnacquiredTitle"));
}

void ScreenStarSlotStateUnacquired::SetUp(std::int32_t stars, std::int32_t requiredStars)
{
    // Passes the counts themselves, not a ratio: 3 stars of 10 arrive as 3.0 and 10.0.
    if (FillBarWithTextUI* bar = _fillBar.Get())
        bar->SetFill(static_cast<float>(stars), static_cast<float>(requiredStars));
}

void ScreenStarSlotStateLocked::RegisterType(TypeBuilder<ScreenStarSlotStateLocked>& type)
{
    type.Field("_countdown", &ScreenStarSlotStateLocked::_countdown, "how long the unlock takes")
        .Field("_button", &ScreenStarSlotStateLocked::_button, "starts the unlock");
}

void ScreenStarSlotStateLocked::OnEnable()
{
    // The listener captures this, so its connection is kept in a member and cannot be left behind
    // by the component.
    if (ButtonGenericImageAndText* button = _button.Get())
        _pressed = button->AddListener([this] { _buttonPressedEvent.Raise(); });
}

void ScreenStarSlotStateLocked::OnDisable()
{
    _pressed = {};
}

// Takes a duration, not a moment: the timer has not started, so the text is written once and does
// not tick.
void ScreenStarSlotStateLocked::SetUp(std::int32_t unlockTimeSeconds)
{
    if (ButtonGenericImageAndText* button = _button.Get())
        button->SetText(StarSlotText("StateLockedButtonTitle"));
    if (UIText* countdown = _countdown.Get())
        countdown->SetText(TextDefs::GetCountdownText(unlockTimeSeconds));
}

void ScreenStarSlotStateUnlocking::RegisterType(TypeBuilder<ScreenStarSlotStateUnlocking>& type)
{
    // The field type is spelled out because _countdown belongs to the base class. A pointer to it
    // has the base's member type, which would not match this class if the compiler had to deduce
    // it.
    type.Field<Ref<ScreenSharedUIDateTimeCountdown>>("_countdown", &ScreenStarSlotStateUnlocking::_countdown,
                                                     "counts down to the unlock time");
}

void ScreenStarSlotStateOpen::RegisterType(TypeBuilder<ScreenStarSlotStateOpen>& type)
{
    type.Field("_button", &ScreenStarSlotStateOpen::_button, "opens the chest");
}

void ScreenStarSlotStateOpen::SetUp()
{
    // This title comes from the ScreenHub texts, so StarSlotText, which is tied to the
    // ScreenStarSlot group, cannot fetch it.
    if (ButtonGenericImageAndText* button = _button.Get())
        button->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenHub, "StarChestRewardsSlotButtonStateOpenTitle")
                .value_or(""));
}

void ScreenStarSlotStateOpen::OnEnable()
{
    if (ButtonGenericImageAndText* button = _button.Get())
        _pressed = button->AddListener([this] { _buttonPressedEvent.Raise(); });
}

void ScreenStarSlotStateOpen::OnDisable()
{
    _pressed = {};
}

} // namespace sf
