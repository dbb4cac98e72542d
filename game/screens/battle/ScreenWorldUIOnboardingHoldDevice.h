#pragma once
// The onboarding hint that asks the player to hold the device sideways.

#include "engine/core/Component.h"

namespace sf
{

class UIText;

class ScreenWorldUIOnboardingHoldDevice final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUIOnboardingHoldDevice>& type);

    UIText* text() const;

protected:
    void Start() override;

private:
    Ref<UIText> _text;
};

} // namespace sf
