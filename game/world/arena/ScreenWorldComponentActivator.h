#pragma once
// Enables one component while active and disables it otherwise; the component is disabled when the arena
// starts.

#include "engine/core/Object.h"
#include "game/world/arena/ScreenWorldActivator.h"

namespace sf
{

class ScreenWorldComponentActivator final : public ScreenWorldActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldComponentActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

    Component* component() const { return _component.Get(); }
    void SetComponent(Component* component) { _component = component; }

protected:
    void Awake() override;

private:
    void SetComponentEnabled(bool enabled) const;

    Ref<Component> _component;
};

} // namespace sf
