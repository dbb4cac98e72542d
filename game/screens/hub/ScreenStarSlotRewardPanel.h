/*
 * Declares the reward panel and the entry components it fills. The panel works with its entries
 * through the base class, so the choice of asset alone decides whether a line behaves as a
 * currency or a unit component.
 */
#pragma once
// What a star-slot chest can give: one line per reward kind, every component's tokens summed into one,
// each with its range ("20" or "0-30").

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/RewardConsolidation.h"

#include <string>
#include <vector>

namespace sf
{

class ServerCachedData;
class UIImage;
class UIScrollRect;
class UIText;

class ScreenStarSlotReward : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlotReward>& type);
    virtual void SetRewardConsolidatedInfo(const RewardConsolidation& reward, const ServerCachedData& cache);
    std::string titleText() const;
    std::string valueText() const;

protected:
    // The base class never writes this text; each override sets it after the base has set the
    // amount.
    Ref<UIText> _titleText;
    Ref<UIText> _valueText;
};

class ScreenStarSlotRewardCurrency final : public ScreenStarSlotReward
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlotRewardCurrency>& type);
    void SetRewardConsolidatedInfo(const RewardConsolidation& reward, const ServerCachedData& cache) override;

private:
    Ref<UIImage> _icon;
};

// Adds no fields to the base: a token line has a title and an amount but no icon of its own.
class ScreenStarSlotRewardUnitComponent final : public ScreenStarSlotReward
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlotRewardUnitComponent>& type);
    void SetRewardConsolidatedInfo(const RewardConsolidation& reward, const ServerCachedData& cache) override;
};

class ScreenStarSlotRewardPanel final : public Component
{
public:
    // Both keys are instantiated as ScreenStarSlotReward, so each asset has to provide a component
    // of that base.
    static constexpr const char* kCurrencyAssetKey = "ScreenStarSlotRewardCurrency";
    static constexpr const char* kUnitComponentAssetKey = "ScreenStarSlotRewardUnitComponent";
    static void RegisterType(TypeBuilder<ScreenStarSlotRewardPanel>& type);

    // Replaces the entries with the chest's rewards; kinds without an entry are skipped.
    void LoadRewards(const std::vector<RewardPtr>& rewards, const ServerCachedData& cache);
    void ReleaseRewards();
    std::vector<ScreenStarSlotReward*> rewards() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<UIText> _title;
    Ref<UIScrollRect> _scrollRect;
    // In the order of the consolidated lines, without those that had no asset key or could not be
    // created.
    std::vector<Ref<ScreenStarSlotReward>> _rewards;
};

} // namespace sf
