#pragma once
// The bar across the top of the hub, battle select, shipyard and reputation screens: the settings or back
// button, the player's gold and the reputation bar. A screen places the template "Screens/Templates/TopBar"
// and calls SetUp with the button it wants; pressing the reputation bar opens the reputation road.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/screens/shared/ScreenSharedUITopBarCurrencyGold.h"
#include "game/screens/shared/ScreenSharedUITopBarMainButton.h"
#include "game/screens/shared/ScreenSharedUITopBarReputationBar.h"

namespace sf
{

class ScreenSharedUITopBar final : public Component
{
public:
    static constexpr const char* kTemplateKey = "Screens/Templates/TopBar";
    static constexpr float kReputationFadeDuration = 0.5f;
    static void RegisterType(TypeBuilder<ScreenSharedUITopBar>& type);

    // The main button's type, then the gold counter and the reputation bar from the cache and any spew data.
    void SetUp(ScreenSharedUITopBarMainButton::eType type);
    void SetMainButtonType(ScreenSharedUITopBarMainButton::eType type);

    ScreenSharedUITopBarMainButton* mainButton() const { return _mainButton.Get(); }
    ScreenSharedUITopBarReputationBar* reputationLevelBar() const { return _reputationLevelBar.Get(); }
    ScreenSharedUITopBarCurrencyGold* goldCurrency() const { return _goldCurrency.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReputationBarPressedHandler();

    Ref<ScreenSharedUITopBarMainButton> _mainButton;
    Ref<ScreenSharedUITopBarReputationBar> _reputationLevelBar;
    Ref<ScreenSharedUITopBarCurrencyGold> _goldCurrency;
    ScopedConnection _reputationPressed;
};

} // namespace sf
