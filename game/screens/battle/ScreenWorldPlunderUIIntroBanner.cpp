/*
 * Fills the opening banner's title and objective with localised text once, when the banner wakes.
 * The labels are references bound through the registered fields, and the accessors hand them out
 * as they are, so callers must expect null.
 */
#include "game/screens/battle/ScreenWorldPlunderUIIntroBanner.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"

namespace sf
{

void ScreenWorldPlunderUIIntroBanner::RegisterType(TypeBuilder<ScreenWorldPlunderUIIntroBanner>& type)
{
    type.Field("_title", &ScreenWorldPlunderUIIntroBanner::_title, "the banner's title")
        .Field("_objective", &ScreenWorldPlunderUIIntroBanner::_objective, "what the battle asks");
}

UIText* ScreenWorldPlunderUIIntroBanner::title() const
{
    return _title.Get();
}
UIText* ScreenWorldPlunderUIIntroBanner::objective() const
{
    return _objective.Get();
}

void ScreenWorldPlunderUIIntroBanner::Awake()
{
    // An unbound label is skipped. A text key with no entry gives an empty string, so a bound
    // label still loses whatever it was authored with.
    if (UIText* field = _title.Get())
        field->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorldPlunder, "IntroBannerTitle").value_or(""));
    if (UIText* field = _objective.Get())
        field->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorldPlunder, "IntroBannerObjective")
                           .value_or(""));
}

} // namespace sf
