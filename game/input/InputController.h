#pragma once
// Touches, keys and named axes, brought up to date once a frame before any other component reads them. Device input arrives with the input work; until then nothing is ever pressed.

#include "engine/core/Component.h"

namespace sf
{

class InputController : public Component
{
public:
    static void RegisterType(TypeBuilder<InputController>& type);

    // Called by the App first thing each frame.
    void ManualUpdate() {}

protected:
    void Awake() override;
};

} // namespace sf
