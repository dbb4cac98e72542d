/*
 * Ties the parts of a hull together. Awake finds them, SetUp levels them and stores the control
 * type, and Start activates the stored type. While enabled, the hull listens to its health and
 * passes losses and death on as its own events. SetUp relies on the references made in Awake, and
 * parts that are absent are skipped.
 */
#include "game/world/units/WorldUnitBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitAttackTrigger.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitBaseTarget.h"
#include "game/world/units/WorldUnitComponentModel.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitRefs.h"

namespace sf
{

void WorldUnitBase::RegisterType(TypeBuilder<WorldUnitBase>& type)
{
    type.Field("control", &WorldUnitBase::_control, "the hull's player and AI control; may be empty");
}

void WorldUnitBase::Awake()
{
    // The model and the target may sit on a child, while health and movement are looked for on
    // this very object.
    _model = gameObject().GetComponentInChildren<WorldUnitComponentModel>(true);
    _health = gameObject().GetComponent<WorldUnitBaseHealth>();
    _target = gameObject().GetComponentInChildren<WorldUnitBaseTarget>(true);
    _movement = gameObject().GetComponent<WorldUnitBaseMovement>();
    // The hull's own triggers: for a user ship the weapon and captain are mounted later.
    _attackTriggers = FindRefsInChildren<WorldUnitAttackTrigger>(gameObject());
}

void WorldUnitBase::OnEnable()
{
    if (WorldUnitBaseHealth* health = _health.Get())
    {
        _hpConnection = health->hpChangedEvent().Subscribe(
            [this](float, float, float changedAmount)
            {
                // The health part raises the same event with 0 when the maximum changes or SetUp
                // fills it, and with a positive amount for healing. Only a loss, such as -30, goes
                // further.
                if (changedAmount < 0.0f)
                    _takenDamageEvent.Raise();
            });
        // Goes through the virtual handler, so a derived hull can act on the death before, after
        // or instead of raising killedEvent.
        _killConnection = health->killedEvent().Subscribe([this] { HealthKilledHandler(); });
    }
}

void WorldUnitBase::OnDisable()
{
    _hpConnection.Disconnect();
    _killConnection.Disconnect();
}

void WorldUnitBase::Start()
{
    if (WorldUnitControl* control = _control.Get())
        control->ActivateStoredType();
}

void WorldUnitBase::SetUp(eWorldUnitControlType controlType, int healthLevel, int movementLevel, int attackLevel)
{
    if (WorldUnitBaseHealth* health = _health.Get())
        health->SetUp(healthLevel);
    if (WorldUnitBaseMovement* movement = _movement.Get())
        movement->Setup(movementLevel);
    // Covers the triggers found in Awake; those mounted afterwards are not in this list and get no
    // level here.
    for (const Ref<WorldUnitAttackTrigger>& trigger : _attackTriggers)
        if (WorldUnitAttackTrigger* live = trigger.Get())
            live->SetUp(attackLevel);
    if (WorldUnitControl* control = _control.Get())
        control->SetStoredControlType(controlType);
}

void WorldUnitBase::SetTargetGroup(eUnitTargetGroup group)
{
    WorldUnitBaseTarget* target = _target.Get();
    if (target == nullptr)
        return;
    // The group is set before the target is handed out, so a setter that reads it already sees the
    // new one.
    target->SetGroup(group);
    std::vector<IWorldUnitBaseOwnTargetSetter*> setters;
    // Searched anew on each call, unlike the trigger list, so parts mounted since Awake are
    // reached. After mounting more parts, call this again to give them their target.
    gameObject().GetComponentsInChildren(setters);
    // The interface pointer has to be cast to learn whether the part is enabled. A setter that is
    // no Component has no such flag and is always told.
    for (IWorldUnitBaseOwnTargetSetter* setter : setters)
        if (auto* component = dynamic_cast<Component*>(setter); component == nullptr || component->enabled())
            setter->SetOwnTarget(target);
}

void WorldUnitBase::HealthKilledHandler()
{
    _killedEvent.Raise();
}

WorldUnitComponentModel* WorldUnitBase::model() const
{
    return _model.Get();
}

WorldUnitBaseHealth* WorldUnitBase::health() const
{
    return _health.Get();
}

WorldUnitBaseTarget* WorldUnitBase::target() const
{
    return _target.Get();
}

WorldUnitBaseMovement* WorldUnitBase::movement() const
{
    return _movement.Get();
}

WorldUnitControl* WorldUnitBase::control() const
{
    return _control.Get();
}

} // namespace sf
