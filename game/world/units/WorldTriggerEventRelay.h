#pragma once
// Hands the trigger enters and exits of the collider on its object to content-bound events, with the
// other collider as argument (the compass rings are wired this way).

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneFieldCodec.h"

namespace sf
{

class WorldTriggerEventRelay : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldTriggerEventRelay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PersistentEvent _triggerEnterEvent;
    PersistentEvent _triggerExitEvent;
    ScopedConnection _enterConnection;
    ScopedConnection _exitConnection;
};

} // namespace sf
