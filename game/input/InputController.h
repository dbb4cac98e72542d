#pragma once
// Touches, keys and named axes, brought up to date once a frame before any other component reads them. Device input
// arrives with the input work; until then nothing is ever pressed.

#include "engine/core/Component.h"

#include <cstdint>

namespace sf
{

class InputController : public Component
{
public:
    static void RegisterType(TypeBuilder<InputController>& type);

    // Called by the App first thing each frame.
    void ManualUpdate();
    // The frame whose input is current; readers in the same frame can trust it.
    std::int64_t updatedFrame() const { return _updatedFrame; }

protected:
    void Awake() override;

private:
    std::int64_t _updatedFrame = -1;
};

} // namespace sf
