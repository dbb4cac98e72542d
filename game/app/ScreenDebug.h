#pragma once
// The debug screen: the god-mode switch, whose caption follows every toggle, and a way back that logs in
// again when the saves were reset under it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/screens/framework/ScreenBase.h"

namespace sf
{

class ButtonGenericImageAndText;

class ScreenDebug final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenDebug>& type);
    eScreenType screenType() const override { return eScreenType::Debug; }

    void GodModeButtonPressedHandler();
    void UIBackButtonPressedHandler();
    // "1: God Mode: True" or "... False".
    static std::string GodModeCaption(bool isGodMode);

protected:
    Task<> Load() override;
    Task<> Unload() override;
    void ActivatePre() override;

private:
    void ShowGodMode(bool isGodMode);

    Ref<ButtonGenericImageAndText> _godModeButton;
    ScopedConnection _godModeConnection;
};

} // namespace sf
