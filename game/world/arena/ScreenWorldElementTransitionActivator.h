#pragma once
// Brings a HUD panel in while active and takes it out otherwise, through the element transition on its
// object; on activation it also decides whether screen transitions play the panel from then on.

#include "game/world/arena/ScreenWorldActivator.h"

namespace sf
{

class ScreenElementTransition;

class ScreenWorldElementTransitionActivator final : public ScreenWorldActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldElementTransitionActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

    ScreenElementTransition* transition() const;

private:
    bool _isSetAutoControlledOnActivate = false;
};

} // namespace sf
