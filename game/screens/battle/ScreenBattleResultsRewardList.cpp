/*
 * Builds the reward cells of the results panel and keeps references to them, so that they can be
 * released before the next load and when the list is destroyed. LoadCells makes and fills each
 * cell in the order of the rewards it is given, and cells() hands out those still alive.
 */
#include "game/screens/battle/ScreenBattleResultsRewardList.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScrollRect.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/screens/battle/ScreenBattleResultsRewardCell.h"
#include "game/screens/framework/ScreenElementTransition.h"

namespace sf
{

void ScreenBattleResultsRewardList::RegisterType(TypeBuilder<ScreenBattleResultsRewardList>& type)
{
    type.Field("_title", &ScreenBattleResultsRewardList::_title, "the panel's title")
        .Field("_scrollRect", &ScreenBattleResultsRewardList::_scrollRect, "the cells go into its content")
        .Field("_transition", &ScreenBattleResultsRewardList::_transition, "slides the panel in");
}

void ScreenBattleResultsRewardList::Awake()
{
    if (UIText* title = _title.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenBattleResults, "RewardListTitle").value_or(""));
}

ScreenElementTransition* ScreenBattleResultsRewardList::transition() const
{
    return _transition.Get();
}

// The old cells are released first, so a second call replaces the list instead of adding to it.
void ScreenBattleResultsRewardList::LoadCells(const std::vector<std::shared_ptr<const RewardResult>>& rewards,
                                              const ServerCachedData& cache)
{
    ReleaseCells();
    UIScrollRect* scroll = _scrollRect.Get();
    // Without a scroll view or its content, the cells go directly under the list's own object.
    GameObject& parent =
        scroll != nullptr && scroll->content() != nullptr ? scroll->content()->gameObject() : gameObject();
    for (const auto& reward : rewards)
    {
        if (!reward)
            continue;
        // A skipped reward leaves no gap, so positions in _cells can differ from those in the
        // rewards: a star, a kind without a cell and a currency give two cells, with the currency
        // at index 1.
        if (ScreenBattleResultsRewardCell* cell = ScreenBattleResultsRewardCell::LoadEntry(reward->type, parent))
        {
            cell->SetRewardData(*reward, cache);
            _cells.emplace_back(cell);
        }
    }
}

// A cell may already have been destroyed elsewhere, so each reference is resolved before its
// object is released. Clearing the list afterwards makes a repeated call do nothing.
void ScreenBattleResultsRewardList::ReleaseCells()
{
    for (const auto& cell : _cells)
        if (ScreenBattleResultsRewardCell* live = cell.Get())
            AssetLoader::ReleaseInstantiate(&live->gameObject());
    _cells.clear();
}

std::vector<ScreenBattleResultsRewardCell*> ScreenBattleResultsRewardList::cells() const
{
    std::vector<ScreenBattleResultsRewardCell*> cells;
    for (const auto& cell : _cells)
        if (ScreenBattleResultsRewardCell* live = cell.Get())
            cells.push_back(live);
    return cells;
}

void ScreenBattleResultsRewardList::OnDestroy()
{
    // With the list the cells go too; only the loader's records of them are left to release.
    ReleaseCells();
}

} // namespace sf
