#pragma once
// The ranking panel of the results screen: a fixed column of user cells, one per possible user, and the
// "collected" title that slides in after them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <vector>

namespace sf
{

class ScreenBattleResultsUIUserCell;
class ScreenElementTransition;
class UIText;

class ScreenBattleResultsUIUserList final : public Component
{
public:
    static constexpr float _kUserCellDelay = 0.2f;

    static void RegisterType(TypeBuilder<ScreenBattleResultsUIUserList>& type);

    std::vector<ScreenBattleResultsUIUserCell*> userCells() const;
    // Each cell that was set, in order, `_kUserCellDelay` apart; then the title.
    Task<> TransitionInAsync();

protected:
    void Awake() override;

private:
    Ref<UIText> _collectedTitle;
    Ref<ScreenElementTransition> _collectedTitleTransition;
    std::vector<Ref<ScreenBattleResultsUIUserCell>> _userCells;
};

} // namespace sf
