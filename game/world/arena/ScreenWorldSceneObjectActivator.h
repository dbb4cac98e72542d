#pragma once
// Shows its object while active and hides it otherwise; the object is hidden when the arena starts.
// Hiding also stops the per-frame work of everything under it (a spawn point's countdown, a timer).

#include "game/world/arena/ScreenWorldActivator.h"

namespace sf
{

class ScreenWorldSceneObjectActivator final : public ScreenWorldActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldSceneObjectActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

protected:
    void Awake() override;
};

} // namespace sf
