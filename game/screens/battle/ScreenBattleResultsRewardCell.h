#pragma once
// One granted reward on the results screen: its icon, title and amount. A cell is made from the asset of
// its reward kind; only stars, reputation XP and currencies have one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/RewardTypes.h"

#include <string>

namespace sf
{

class GameObject;
class RewardResult;
class ScreenBattleResultsUIRewardCellMvpTab;
class ServerCachedData;
class UIImage;
class UIText;

class ScreenBattleResultsRewardCell : public Component
{
public:
    static constexpr const char* kStarAssetKey = "ScreenBattleResultsRewardCellStar";
    static constexpr const char* kReputationXpAssetKey = "ScreenBattleResultsRewardCellReputationXp";
    static constexpr const char* kCurrencyAssetKey = "ScreenBattleResultsRewardCellCurrency";

    static void RegisterType(TypeBuilder<ScreenBattleResultsRewardCell>& type);

    // The asset of the kind's cell; empty for a kind that has none.
    static std::string AssetKeyFor(eRewardType rewardType);
    // A new cell under `parent`; null (and a warning) for a kind without a cell.
    static ScreenBattleResultsRewardCell* LoadEntry(eRewardType rewardType, GameObject& parent);

    // Icons are read from the cache's reward icon ids.
    virtual void SetRewardData(const RewardResult& rewardResult, const ServerCachedData& cache);

    UIImage* icon() const;
    UIText* title() const;
    UIText* count() const;

protected:
    virtual std::string TitleFor(const RewardResult& rewardResult) const = 0;

private:
    Ref<UIImage> _icon;
    Ref<UIText> _title;
    Ref<UIText> _count;
    // The atlas the reward icons are drawn from, and what shows while an icon is missing from it.
    std::string _iconAtlas;
    std::string _fallbackIconSprite;
};

class ScreenBattleResultsRewardCellStar final : public ScreenBattleResultsRewardCell
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsRewardCellStar>& type);

protected:
    std::string TitleFor(const RewardResult& rewardResult) const override;
};

class ScreenBattleResultsRewardCellReputationXp final : public ScreenBattleResultsRewardCell
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsRewardCellReputationXp>& type);

protected:
    std::string TitleFor(const RewardResult& rewardResult) const override;
};

class ScreenBattleResultsRewardCellCurrency final : public ScreenBattleResultsRewardCell
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsRewardCellCurrency>& type);

    void SetRewardData(const RewardResult& rewardResult, const ServerCachedData& cache) override;
    ScreenBattleResultsUIRewardCellMvpTab* mvpTab() const;

protected:
    std::string TitleFor(const RewardResult& rewardResult) const override;

private:
    Ref<ScreenBattleResultsUIRewardCellMvpTab> _mvpTab;
};

} // namespace sf
