#pragma once
// A ship's hull part: health, damage reception and friend-or-foe group, movement and the hull's own
// attack triggers. Levels its parts at set-up and tells every part below it whose unit it is.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/world/units/WorldUnitTypes.h"

#include <vector>

namespace sf
{

class WorldUnitAttackTrigger;
class WorldUnitComponentModel;
class WorldUnitControl;

class WorldUnitBase : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBase>& type);

    // Raised when health reports a loss (a negative change), before the health bar hears of it.
    EventSink<> takenDamageEvent() { return _takenDamageEvent.sink(); }
    EventSink<> killedEvent() { return _killedEvent.sink(); }

    // Health level, then movement level, then each hull trigger's level, then the stored control type.
    virtual void SetUp(eWorldUnitControlType controlType, int healthLevel, int movementLevel, int attackLevel);
    // Sets the receiver's group, then hands the receiver to every active part below that acts for it.
    void SetTargetGroup(eUnitTargetGroup group);

    WorldUnitComponentModel* model() const;
    WorldUnitBaseHealth* health() const;
    WorldUnitBaseTarget* target() const;
    // May be null: a fort or a buoy does not move.
    WorldUnitBaseMovement* movement() const;
    WorldUnitControl* control() const;
    const std::vector<Ref<WorldUnitAttackTrigger>>& attackTriggers() const { return _attackTriggers; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    virtual void HealthKilledHandler();

private:
    Event<> _takenDamageEvent;
    Event<> _killedEvent;
    Ref<WorldUnitControl> _control;
    Ref<WorldUnitComponentModel> _model;
    Ref<WorldUnitBaseHealth> _health;
    Ref<WorldUnitBaseTarget> _target;
    Ref<WorldUnitBaseMovement> _movement;
    std::vector<Ref<WorldUnitAttackTrigger>> _attackTriggers;
    ScopedConnection _hpConnection;
    ScopedConnection _killConnection;
};

} // namespace sf
