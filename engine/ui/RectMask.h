#pragma once
// Clips everything below it (itself included) to its rectangle: scroll views' viewports.

#include "engine/core/Component.h"

namespace sf
{

class RectMask final : public Component
{
public:
    static void RegisterType(TypeBuilder<RectMask>&) {}
};

} // namespace sf
