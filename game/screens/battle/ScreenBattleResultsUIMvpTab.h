#pragma once
// The "MVP" tabs of the results screen: one on the best user's cell, one on a reward cell whose amount the
// MVP bonus raised. Each shows its title from the screen's text group.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace sf
{

class UIText;

class ScreenBattleResultsUIMvpTab : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsUIMvpTab>& type);

    void SetShown(bool value);
    bool isShown() const;

protected:
    void Awake() override;
    virtual const char* titleTextId() const = 0;

private:
    Ref<UIText> _title;
};

class ScreenBattleResultsUIUserCellMvpTab final : public ScreenBattleResultsUIMvpTab
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsUIUserCellMvpTab>& type);

protected:
    const char* titleTextId() const override { return "UserCellMvpTitle"; }
};

class ScreenBattleResultsUIRewardCellMvpTab final : public ScreenBattleResultsUIMvpTab
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsUIRewardCellMvpTab>& type);

protected:
    const char* titleTextId() const override { return "RewardCellMvpTitle"; }
};

} // namespace sf
