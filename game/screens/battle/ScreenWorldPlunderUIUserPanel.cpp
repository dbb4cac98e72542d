/*
 * Keeps the ranking of users as a list of cells whose order is the display order: index 0 sits at
 * the top and each later one a cell height lower. AddUser makes a cell from the template, grows
 * the panel and puts the cell at the bottom; SetUserCount re-sorts the list and slides the cells
 * to their new places. The hidden authored cell supplies the row height and the parent for the
 * copies. Unknown user ids are ignored.
 */
#include "game/screens/battle/ScreenWorldPlunderUIUserPanel.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/ScreenWorldPlunderUIUserCell.h"
#include "game/world/battle/BattleData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sf
{

void ScreenWorldPlunderUIUserPanel::RegisterType(TypeBuilder<ScreenWorldPlunderUIUserPanel>& type)
{
    type.Field("_userContentRectTransform", &ScreenWorldPlunderUIUserPanel::_userContentRectTransform,
               "the cells' area; its top and bottom offsets pad the panel")
        .Field("_cellInstance", &ScreenWorldPlunderUIUserPanel::_cellInstance,
               "the authored cell: its size and place for the copies, hidden once the panel starts")
        .Field("_cellTemplate", &ScreenWorldPlunderUIUserPanel::_cellTemplate, "what each user's cell is made from");
}

void ScreenWorldPlunderUIUserPanel::Awake()
{
    // Kept for AddUser, which skips resizing the panel while this is null.
    _rectTransform = gameObject().GetComponent<RectTransform>();
    // The copies go under the same parent, so the authored cell would otherwise show as an extra
    // row. It stays in place because cellHeight still measures it.
    if (ScreenWorldPlunderUIUserCell* authored = _cellInstance.Get())
        authored->gameObject().SetActive(false);
}

float ScreenWorldPlunderUIUserPanel::cellHeight() const
{
    const ScreenWorldPlunderUIUserCell* authored = _cellInstance.Get();
    return authored ? authored->height() : 0.0f;
}

std::vector<ScreenWorldPlunderUIUserCell*> ScreenWorldPlunderUIUserPanel::cells() const
{
    std::vector<ScreenWorldPlunderUIUserCell*> result;
    // Cells that no longer exist are left out, so an index here can differ from the one in the
    // stored list.
    for (const auto& cell : _cells)
        if (ScreenWorldPlunderUIUserCell* found = cell.Get())
            result.push_back(found);
    return result;
}

ScreenWorldPlunderUIUserCell* ScreenWorldPlunderUIUserPanel::GetCell(const std::string& userId) const
{
    for (const auto& cell : _cells)
        if (ScreenWorldPlunderUIUserCell* found = cell.Get(); found && found->userId() == userId)
            return found;
    return nullptr;
}

void ScreenWorldPlunderUIUserPanel::AddUser(const BattleUserData& userData)
{
    ScreenWorldPlunderUIUserCell* authored = _cellInstance.Get();
    // Copies become siblings of the authored cell and so share its layout space; without one they
    // hang directly under the panel.
    GameObject* parent = authored ? authored->gameObject().parent() : &gameObject();
    auto* cell = AssetLoader::InstantiateObject<ScreenWorldPlunderUIUserCell>(_cellTemplate, parent);
    if (cell == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, fmt::format("{}: the cell template \"{}\" made no cell",
                                                                      gameObject().Path(), _cellTemplate.key));
        return;
    }
    // The copy is switched on whatever state its template was saved in.
    cell->gameObject().SetActive(true);
    cell->SetUp(userData.userId(), userData.loadoutName());
    _cells.emplace_back(cell);

    // Read after the new cell is in the list, so the count includes it. With a height of 40 and 20
    // of padding, the third user makes the panel 140 high and gets a cell at y -80.
    const float height = cellHeight();
    const auto count = static_cast<float>(_cells.size());
    if (_rectTransform != nullptr)
    {
        float padding = 0.0f;
        if (const RectTransform* content = _userContentRectTransform.Get())
        {
            // Offsets of the content area from its anchors: bottom = offsetMin.y, top = offsetMax.y.
            const float bottom = content->anchoredPosition().y - content->sizeDelta().y * content->pivot().y;
            // Insets from the top are negative and those from the bottom positive, hence the
            // absolute values: a bottom of 8 and a top of -12 give 20 of padding.
            const float top = content->anchoredPosition().y + content->sizeDelta().y * (1.0f - content->pivot().y);
            padding = std::abs(top) + std::abs(bottom);
        }
        _rectTransform->SetSizeWithCurrentAnchors(1, height * count + padding);
    }
    cell->PlaceAt(-height * (count - 1.0f));
    // A lone user has nobody to be ranked against, so the panel appears with the second cell.
    gameObject().SetActive(_cells.size() > 1);
}

void ScreenWorldPlunderUIUserPanel::SetUserCount(const std::string& userId, int count)
{
    ScreenWorldPlunderUIUserCell* cell = GetCell(userId);
    if (cell == nullptr)
        return;
    cell->SetCount(count);
    // The sort must be stable so that equal scores don't swap rows. A reference whose cell is gone
    // counts as 0.
    std::stable_sort(_cells.begin(), _cells.end(),
                     [](const auto& a, const auto& b)
                     {
                         const int left = a.Get() ? a.Get()->countValue() : 0;
                         const int right = b.Get() ? b.Get()->countValue() : 0;
                         return left > right;
                     });
    const float height = cellHeight();
    // Every cell is sent to its place, since one new score can shift several. With rows 40 high
    // and scores A 5, B 3, raising B to 8 sends B to 0 and A to -40.
    for (std::size_t i = 0; i < _cells.size(); ++i)
        if (ScreenWorldPlunderUIUserCell* ranked = _cells[i].Get())
            ranked->MoveTo(-height * static_cast<float>(i));
}

void ScreenWorldPlunderUIUserPanel::SetUserAlive(const std::string& userId, bool isAlive)
{
    if (ScreenWorldPlunderUIUserCell* cell = GetCell(userId))
        cell->SetAlive(isAlive);
}

} // namespace sf
