#pragma once
// The battle's on-screen controls: the steering and aiming joysticks and the captain's special button,
// switched on and off together by the HUD's bindings, with the desktop's keys, mouse and controller beside
// them (the mouse aims from the player's ship towards the cursor).

#include "engine/core/Component.h"

namespace sf
{

class GameObject;
class InputDesktopBindings;
class ScreenElementTransition;
class ScreenWorldUIInputSpecialButton;

class ScreenWorldUIInput final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUIInput>& type);

    // The captain's charge, 0 to 1: at 1 the button turns usable (and plays its sound once), below 1 not.
    void SetSpecialFill(float amount);
    // Both joysticks and the special button, and the element's own transition.
    void EnableInput(bool value);

    ScreenWorldUIInputSpecialButton* specialButton() const;
    ScreenElementTransition* transition() const;
    InputDesktopBindings* desktopBindings() const;
    bool isInputEnabled() const { return _isInputEnabled; }

protected:
    void Update() override;

private:
    Ref<GameObject> _joystickMovement;
    Ref<GameObject> _joystickAction;
    Ref<ScreenWorldUIInputSpecialButton> _specialButton;
    Ref<ScreenElementTransition> _transition;
    Ref<InputDesktopBindings> _desktopBindings;
    bool _isInputEnabled = true;
};

} // namespace sf
