#pragma once
// The rewards panel of the results screen: one cell per granted reward, in the order the server granted
// them, in a scroll view. The cells belong to the list: reloading or destroying it releases them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/Reward.h"

#include <memory>
#include <vector>

namespace sf
{

class ScreenBattleResultsRewardCell;
class ScreenElementTransition;
class ServerCachedData;
class UIScrollRect;
class UIText;

class ScreenBattleResultsRewardList final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsRewardList>& type);

    // Kinds without a cell are skipped.
    void LoadCells(const std::vector<std::shared_ptr<const RewardResult>>& rewards, const ServerCachedData& cache);
    std::vector<ScreenBattleResultsRewardCell*> cells() const;
    ScreenElementTransition* transition() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleaseCells();

    Ref<UIText> _title;
    Ref<UIScrollRect> _scrollRect;
    Ref<ScreenElementTransition> _transition;
    std::vector<Ref<ScreenBattleResultsRewardCell>> _cells;
};

} // namespace sf
