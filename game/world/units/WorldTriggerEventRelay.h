#pragma once
// Hands the trigger enters and exits of the collider on its object to content-bound events, with the
// other collider as argument (the compass rings are wired this way). It may pass on only the ships that are
// enemies of the ship it sails with, so that a ring sees raiders and not allies, loot or shots.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

namespace sf
{

class Collider;

class WorldTriggerEventRelay : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldTriggerEventRelay>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Passes(Collider& other) const;

    bool _onlyEnemyUnits = false;
    PersistentEvent _triggerEnterEvent;
    PersistentEvent _triggerExitEvent;
    ScopedConnection _enterConnection;
    ScopedConnection _exitConnection;
};

} // namespace sf
