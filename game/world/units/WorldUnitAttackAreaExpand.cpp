/*
 * Runs an expanding wave that damages and pushes the ships its sphere reaches. Create instantiates
 * the template named by the trigger's stat table, and SetUp copies in the radius, force and damage
 * and starts the effect. FixedUpdate then waits out the delay, grows the trigger sphere and
 * finally removes the object, while HitHandler deals with ships as the sphere touches them. The
 * wave can outlive its trigger, because the values it needs are kept here.
 */
#include "game/world/units/WorldUnitAttackAreaExpand.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/AssetLoader.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitAttackTriggerAreaExpand.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseMovement.h"

#include <algorithm>

namespace sf
{

void WorldUnitAttackAreaExpand::RegisterType(TypeBuilder<WorldUnitAttackAreaExpand>& type)
{
    type.Field("areaOfEffectDelay", &WorldUnitAttackAreaExpand::_areaOfEffectDelay, "seconds before the sphere grows")
        .Field("areaOfEffectExpandDuration", &WorldUnitAttackAreaExpand::_areaOfEffectExpandDuration,
               "seconds the sphere takes to reach the table's radius")
        .Field("vfxDuration", &WorldUnitAttackAreaExpand::_vfxDuration,
               "seconds the wave lasts when its effect has no particle system to say when it stopped")
        .Field("vfx", &WorldUnitAttackAreaExpand::_vfx, "the effect object, scaled to the wave's diameter");
}

WorldUnitAttackAreaExpand* WorldUnitAttackAreaExpand::Create(WorldUnitAttackTriggerAreaExpand& trigger,
                                                             const glm::vec3& position,
                                                             const WorldUnitBaseTarget* originTarget)
{
    // SetUp reads this table again without a test, so a trigger without stats has to be turned
    // away here.
    const auto* table = trigger.attackStatCalculator().statData();
    if (table == nullptr)
        return nullptr;
    auto* attack = AssetLoader::InstantiateObject<WorldUnitAttackAreaExpand>(
        table->generalData().battleTemplateReference(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (attack != nullptr)
        attack->SetUp(trigger, originTarget);
    return attack;
}

void WorldUnitAttackAreaExpand::Awake()
{
    _hitCollider = gameObject().GetComponent<SphereCollider>();
    // The radius authored in the template is where growth starts; SetUp supplies where it ends.
    if (SphereCollider* collider = _hitCollider.Get())
        _startRadius = collider->radius();
}

void WorldUnitAttackAreaExpand::OnEnable()
{
    if (SphereCollider* collider = _hitCollider.Get())
        _enterConnection = collider->triggerEnterEvent().Subscribe([this](Collider& other) { HitHandler(other); });
}

void WorldUnitAttackAreaExpand::OnDisable()
{
    _enterConnection.Disconnect();
}

void WorldUnitAttackAreaExpand::SetUp(WorldUnitAttackTriggerAreaExpand& trigger,
                                      const WorldUnitBaseTarget* originTarget)
{
    _trigger = &trigger;
    _originTarget = WorldUnitDamageOrigin::Of(originTarget);
    // Takes a first copy of the damage while the trigger certainly exists, so later hits have
    // values even if it has gone by then.
    _damage = CurrentDamage();
    const auto& general = trigger.attackStatCalculator().statData()->generalData();
    _endRadius = static_cast<float>(general.radius());
    _separationForce = general.separationForce();
    // The effect is scaled, not the collider's object: that would scale the radius a second time.
    if (GameObject* vfx = _vfx.Get())
    {
        // Scale is a diameter: a radius of 6 gives a scale of 12, which fits an effect authored
        // one unit across.
        vfx->transform().SetLocalScale(glm::vec3(_endRadius * 2.0f));
        // The wave lasts as long as its effect plays.
        if (auto* particles = vfx->GetComponentInChildren<ParticleSystem>(true))
        {
            // Subscribed before Play, so a stop cannot slip by unheard. The flag is only read in
            // FixedUpdate, which does the removal.
            _vfxStoppedConnection = particles->stoppedEvent().Subscribe([this] { _vfxStopped = true; });
            _hasParticles = true;
            particles->Play();
        }
    }
}

WorldUnitAttackAreaExpand::Damage WorldUnitAttackAreaExpand::CurrentDamage()
{
    // While the trigger exists the values are read anew, so stat changes made during the wave
    // count for later hits. Once it is gone, the last values read are returned.
    if (WorldUnitAttackTriggerAreaExpand* trigger = _trigger.Get())
    {
        auto& calculator = trigger->attackStatCalculator();
        _damage = {calculator.damageOpponentValue().calculatedValue(),
                   calculator.damageFriendlyValue().calculatedValue(), calculator.damageSelfValue().calculatedValue()};
    }
    return _damage;
}

float WorldUnitAttackAreaExpand::radius() const
{
    SphereCollider* collider = _hitCollider.Get();
    return collider != nullptr ? collider->radius() : 0.0f;
}

void WorldUnitAttackAreaExpand::FixedUpdate()
{
    _elapsed += world().time().fixedDeltaTime;
    // The enabled test ends the growth for good once the full radius has been reached and the
    // collider switched off.
    if (SphereCollider* collider = _hitCollider.Get();
        collider && collider->enabled() && _elapsed >= _areaOfEffectDelay)
    {
        // With a delay of 0.5 and a duration of 2, an elapsed time of 1.5 gives t = 0.5, so a
        // sphere growing from 1 to 9 has radius 5. A duration of 0 goes straight to full size and
        // avoids dividing by zero.
        const float t =
            _areaOfEffectExpandDuration > 0.0f ? (_elapsed - _areaOfEffectDelay) / _areaOfEffectExpandDuration : 1.0f;
        collider->SetRadius(math::Lerp(_startRadius, _endRadius, t));
        // At full size the sphere stops detecting, so ships arriving while the effect fades out
        // are not hit.
        if (t >= 1.0f)
            collider->SetEnabled(false);
    }
    // The wave goes when its effect has stopped, and never before it has reached its full radius.
    const bool effectDone = _hasParticles ? _vfxStopped : _elapsed >= _vfxDuration;
    if (effectDone && _elapsed >= _areaOfEffectDelay + _areaOfEffectExpandDuration)
        Remove();
}

void WorldUnitAttackAreaExpand::HitHandler(Collider& other)
{
    // The collider may belong to a child of the ship, so the search goes upwards. Anything without
    // a hull target, such as land, is ignored.
    WorldUnit* unit = other.gameObject().GetComponentInParent<WorldUnit>();
    if (unit == nullptr || unit->base() == nullptr || unit->base()->target() == nullptr)
        return;
    // A ship with several colliders can enter more than once; this keeps it to one successful hit
    // per wave.
    if (std::any_of(_hitUnits.begin(), _hitUnits.end(), [unit](const Ref<WorldUnit>& hit) { return hit == unit; }))
        return;
    const Damage damage = CurrentDamage();
    // A refused hit returns before the push and before the ship is recorded, so a later enter by
    // the same ship is tried again.
    if (!unit->base()->target()->TryApplyDamage(_originTarget, unit->position(), damage.opponent, damage.friendly,
                                                damage.self))
        return;
    // One step's worth of push, away from the centre; a unit at the very centre is not pushed.
    if (WorldUnitBaseMovement* movement = unit->base()->movement())
        movement->ApplyForce(math::SafeNormalize(unit->position() - transform().position()) * _separationForce);
    _hitUnits.emplace_back(unit);
}

} // namespace sf
