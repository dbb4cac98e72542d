/*
 * Gives the MVP tabs their title text and switches them on and off; the base does all the work,
 * and each concrete tab supplies only its text id.
 */
#include "game/screens/battle/ScreenBattleResultsUIMvpTab.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"

namespace sf
{

void ScreenBattleResultsUIMvpTab::RegisterType(TypeBuilder<ScreenBattleResultsUIMvpTab>& type)
{
    type.Field("_title", &ScreenBattleResultsUIMvpTab::_title, "the tab's title");
}

void ScreenBattleResultsUIUserCellMvpTab::RegisterType(TypeBuilder<ScreenBattleResultsUIUserCellMvpTab>& type)
{
    type.Inherits<ScreenBattleResultsUIMvpTab>();
}

void ScreenBattleResultsUIRewardCellMvpTab::RegisterType(TypeBuilder<ScreenBattleResultsUIRewardCellMvpTab>& type)
{
    type.Inherits<ScreenBattleResultsUIMvpTab>();
}

// The title is set once, on waking, and becomes blank if the text is missing.
void ScreenBattleResultsUIMvpTab::Awake()
{
    if (UIText* title = _title.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenBattleResults, titleTextId()).value_or(""));
}

// Visibility is the active flag of the tab's own object, with no separate copy kept, so isShown
// reads back that same flag.
void ScreenBattleResultsUIMvpTab::SetShown(bool value)
{
    gameObject().SetActive(value);
}

bool ScreenBattleResultsUIMvpTab::isShown() const
{
    return gameObject().activeSelf();
}

} // namespace sf
