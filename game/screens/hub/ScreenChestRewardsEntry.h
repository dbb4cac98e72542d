#pragma once
// One granted reward on the chest screen: "3x Gold" with the currency's icon, or a component's card with
// its rarity frame, level and tokens. Entries pop in with a short scale.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"
#include "game/progression/Reward.h"

#include <string>

namespace sf
{

class FillBarUI;
class GameObject;
class ServerCachedData;
class UIImage;
class UIText;

class ScreenChestRewardsEntry : public Component
{
public:
    static constexpr float _kAnimationInDuration = 0.25f;
    static constexpr const char* kCurrencyAssetKey = "ScreenChestRewardsEntryCurrency";
    static constexpr const char* kUnitComponentAssetKey = "ScreenChestRewardsEntryUnitComponent";
    static void RegisterType(TypeBuilder<ScreenChestRewardsEntry>& type);

    static bool HasEntry(eRewardType rewardType)
    {
        return rewardType == eRewardType::Token || rewardType == eRewardType::VirtualCurrency;
    }
    // Null (with a warning) for kinds that have no entry.
    static ScreenChestRewardsEntry* LoadEntry(eRewardType rewardType, GameObject& parent);

    virtual void SetRewardData(const RewardResult& reward, const ServerCachedData& cache);
    // From scale 0 to 1 with an out-back ease, after `delaySeconds`.
    void AnimateIn(float delaySeconds = 0.0f);
    std::string titleText() const;

protected:
    void OnDestroy() override;

    Ref<UIText> _titleText;
    TweenPtr _animationTween;
};

class ScreenChestRewardsEntryCurrency final : public ScreenChestRewardsEntry
{
public:
    static void RegisterType(TypeBuilder<ScreenChestRewardsEntryCurrency>& type);
    void SetRewardData(const RewardResult& reward, const ServerCachedData& cache) override;
    UIImage* icon() const { return _icon.Get(); }

private:
    Ref<UIImage> _icon;
};

// The component's card: its picture in the frame of its rarity, its level, and the tokens it holds
// against those the next level needs (the inventory is already refreshed by the claim).
class ScreenChestRewardsEntryUnitComponent final : public ScreenChestRewardsEntry
{
public:
    static void RegisterType(TypeBuilder<ScreenChestRewardsEntryUnitComponent>& type);
    void SetRewardData(const RewardResult& reward, const ServerCachedData& cache) override;
    UIImage* cardFrame() const { return _cardFrame.Get(); }
    std::string tokensText() const;
    std::string levelText() const;

private:
    Ref<UIImage> _cardFrame;
    Ref<UIImage> _cardIcon;
    Ref<UIText> _levelText;
    Ref<UIText> _tokensText;
    Ref<FillBarUI> _tokensFill;
    Ref<GameObject> _levelUpBadge;
    // The frame's sprite is this followed by the rarity (1 to 3).
    std::string _raritySpritePrefix = "UI/Cards/CardRarity";
};

} // namespace sf
