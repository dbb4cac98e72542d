/*
 * Writes the two texts of the respawn prompt: the title once on Awake, the description each time
 * SetType is told the respawn rule. Both go through one helper that looks a text up by its sub-id.
 * The prompt does not show or hide itself; it only hands its transition to callers.
 */
#include "game/screens/battle/ScreenWorldUIPromptRespawn.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/screens/framework/ScreenElementTransition.h"

namespace sf
{

namespace
{
// Takes a null field, so callers can pass on an unset reference without a check of their own.
void SetWorldText(UIText* field, const char* subId)
{
    if (field != nullptr)
        field->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, subId).value_or(""));
}
} // namespace

void ScreenWorldUIPromptRespawn::RegisterType(TypeBuilder<ScreenWorldUIPromptRespawn>& type)
{
    type.Field("_title", &ScreenWorldUIPromptRespawn::_title, "the prompt's title")
        .Field("_description", &ScreenWorldUIPromptRespawn::_description, "how the ship comes back")
        .Field("_transition", &ScreenWorldUIPromptRespawn::_transition, "shows and hides the prompt");
}

UIText* ScreenWorldUIPromptRespawn::title() const
{
    return _title.Get();
}
UIText* ScreenWorldUIPromptRespawn::description() const
{
    return _description.Get();
}
ScreenElementTransition* ScreenWorldUIPromptRespawn::transition() const
{
    return _transition.Get();
}

void ScreenWorldUIPromptRespawn::Awake()
{
    SetWorldText(_title.Get(), "RespawnTitle");
}

void ScreenWorldUIPromptRespawn::SetType(eUserRespawnType type)
{
    // The two rules are tested one by one because only they have a text.
    if (type == eUserRespawnType::UnitRevive)
        SetWorldText(_description.Get(), "RespawnUserReviveDescription");
    else if (type == eUserRespawnType::Countdown)
        SetWorldText(_description.Get(), "RespawnCountdownDescription");
}

} // namespace sf
