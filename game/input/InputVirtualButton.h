#pragma once
// An on-screen button that stands in for a key in the key controller: held while a pointer presses it.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/input/IInputDevices.h"

namespace sf
{

class InputVirtualButton final : public Component,
                                 public IKeyDevice,
                                 public IPointerDownHandler,
                                 public IPointerUpHandler
{
public:
    static void RegisterType(TypeBuilder<InputVirtualButton>&) {}

    bool GetValue() const override { return _isPressed; }
    void SetUp() {}
    void OnPointerDown(PointerEventData&) override { _isPressed = true; }
    void OnPointerUp(PointerEventData&) override { _isPressed = false; }

protected:
    void OnDisable() override { _isPressed = false; }

private:
    bool _isPressed = false;
};

} // namespace sf
