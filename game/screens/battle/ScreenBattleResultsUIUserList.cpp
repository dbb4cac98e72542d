/*
 * Fills in the title of the results ranking and plays the entrance of its rows. TransitionInAsync
 * walks the cells in ranking order and starts the transition of each one that has a user, then
 * starts the title's. Users have to be set on the cells beforehand, because a cell without one is
 * passed over.
 */
#include "game/screens/battle/ScreenBattleResultsUIUserList.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/screens/battle/ScreenBattleResultsUIUserCell.h"
#include "game/screens/framework/ScreenElementTransition.h"

namespace sf
{

void ScreenBattleResultsUIUserList::RegisterType(TypeBuilder<ScreenBattleResultsUIUserList>& type)
{
    type.Field("_collectedTitle", &ScreenBattleResultsUIUserList::_collectedTitle, "the title under the ranking")
        .Field("_collectedTitleTransition", &ScreenBattleResultsUIUserList::_collectedTitleTransition,
               "slides the title in after the cells")
        .Field("_userCells", &ScreenBattleResultsUIUserList::_userCells, "one per possible user, best first");
}

void ScreenBattleResultsUIUserList::Awake()
{
    if (UIText* title = _collectedTitle.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenBattleResults, "UserListCollectedTitle")
                .value_or(""));
}

std::vector<ScreenBattleResultsUIUserCell*> ScreenBattleResultsUIUserList::userCells() const
{
    std::vector<ScreenBattleResultsUIUserCell*> cells;
    // References that resolve to nothing are dropped, so an index in the result can differ from
    // the index in `_userCells`.
    for (const auto& cell : _userCells)
        if (ScreenBattleResultsUIUserCell* found = cell.Get())
            cells.push_back(found);
    return cells;
}

Task<> ScreenBattleResultsUIUserList::TransitionInAsync()
{
    bool first = true;
    for (ScreenBattleResultsUIUserCell* cell : userCells())
    {
        if (!cell->isUserSet() || cell->transition() == nullptr)
            continue;
        // Waiting before each shown cell except the first means skipped cells cost no time: three
        // set cells start at about 0, 0.2 and 0.4 seconds. The title's transition starts right
        // after the last cell's, with no wait between.
        if (!first)
            co_await WaitSeconds(_kUserCellDelay);
        first = false;
        cell->transition()->TransitionIn();
    }
    if (ScreenElementTransition* title = _collectedTitleTransition.Get())
        title->TransitionIn();
}

} // namespace sf
