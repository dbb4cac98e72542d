#pragma once
// Keeps its element, and so everything below it, inside the part of the screen the device leaves clear
// (UISystem::safeArea): on a screen's content root, while its background still reaches the screen's edges.
// The layout pass sets the element's anchors to the safe area within its parent, with no offsets.

#include "engine/core/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace sf
{

class SafeArea final : public Component, public ILayoutController
{
public:
    static void RegisterType(TypeBuilder<SafeArea>& type);
    void ApplyLayout() override;
    bool sizesItself() const override { return true; }
};

} // namespace sf
