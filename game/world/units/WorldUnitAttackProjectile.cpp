/*
 * Moves a shot by its own position steps and turns what it touches into damage, effects and
 * removal. Create instantiates it and SetUp stores the launch data; FixedUpdate then moves the
 * body, while the physics events subscribed in OnEnable report targets and land. No velocity is
 * kept: the motion lives in the difference between the current position and _lastPosition, with
 * _impulse adding the launch velocity once. Awake has to run before SetUp, which reads the start
 * position from the body found there.
 */
#include "game/world/units/WorldUnitAttackProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/AssetLoader.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"

#include <algorithm>

namespace sf
{

namespace
{
// Also false when there is no physics service or the layer name is unknown, so such an object
// counts as neither land nor target.
bool IsOnLayer(const GameObject& object, const char* layerName)
{
    PhysicsWorld* physics = object.world().service<PhysicsWorld>();
    if (physics == nullptr)
        return false;
    const auto layer = physics->layers().IndexOf(layerName);
    return layer && object.layer() == *layer;
}
} // namespace

void WorldUnitAttackProjectile::RegisterType(TypeBuilder<WorldUnitAttackProjectile>& type)
{
    type.Field("vfxTrail", &WorldUnitAttackProjectile::_vfxTrail, "trail that follows the shot; may be empty")
        .Field("vfxCollision", &WorldUnitAttackProjectile::_vfxCollision, "effect where the shot hits; may be empty")
        .Field("vfxWater", &WorldUnitAttackProjectile::_vfxWater,
               "splash where the shot falls through the sea's surface; may be empty");
}

WorldUnitAttackProjectile* WorldUnitAttackProjectile::Create(WorldUnitAttackTriggerProjectile& trigger,
                                                             const WorldUnitBaseTarget* originTarget,
                                                             const Launch& launch)
{
    const auto* table = trigger.attackStatCalculator().statData();
    if (table == nullptr)
        return nullptr;
    auto* projectile = AssetLoader::InstantiateObject<WorldUnitAttackProjectile>(
        table->generalData().battleTemplateReference(), launch.startingPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (projectile != nullptr)
        projectile->SetUp(trigger, originTarget, launch);
    return projectile;
}

void WorldUnitAttackProjectile::Awake()
{
    _rigidbody = gameObject().GetComponent<Rigidbody>();
}

void WorldUnitAttackProjectile::OnEnable()
{
    if (auto* collider = gameObject().GetComponent<Collider>())
        _triggerConnection =
            collider->triggerEnterEvent().Subscribe([this](Collider& other) { TriggerEnterHandler(other); });
    // Solid land reports through the body's collision event and trigger colliders through the
    // other one, so both are needed to burst on either kind.
    if (Rigidbody* body = _rigidbody.Get())
        _collisionConnection = body->collisionEnterEvent().Subscribe(
            [this](const Collision& collision)
            {
                if (collision.otherCollider != nullptr && IsOnLayer(collision.otherCollider->gameObject(), "Land"))
                    Burst();
            });
}

void WorldUnitAttackProjectile::OnDisable()
{
    _triggerConnection.Disconnect();
    _collisionConnection.Disconnect();
}

void WorldUnitAttackProjectile::SetUp(WorldUnitAttackTriggerProjectile& trigger,
                                      const WorldUnitBaseTarget* originTarget, const Launch& launch)
{
    _trigger = &trigger;
    _damageOpponent = trigger.attackStatCalculator().damageOpponentValue().calculatedValue();
    // Taken as a WorldUnitDamageOrigin at launch, since the ship that fired may be gone when the
    // shot hits.
    _originTarget = WorldUnitDamageOrigin::Of(originTarget);
    _isPiercing = launch.isPiercing;
    _isInWater = false;
    _useGravity = launch.useGravity;
    _delayGravityCountdown = launch.gravityDelay;
    // The launch velocity acts as a single push: the first step uses it up and later steps repeat
    // the displacement it caused.
    _impulse = launch.velocity;
    Rigidbody* body = _rigidbody.Get();
    // Equal to the current position, so the first step has no earlier displacement to repeat.
    _lastPosition = body != nullptr ? body->position() : transform().position();
    if (!_vfxTrail.empty())
        if (auto* vfx = world().service<VfxController>())
            vfx->CreateVfx(_vfxTrail, &gameObject(), true, _lastPosition, transform().rotation(), glm::vec3(0.0f));
}

float WorldUnitAttackProjectile::CurrentDamage()
{
    // Read at the hit, so a perk picked while the shot flies counts.
    if (WorldUnitAttackTriggerProjectile* trigger = _trigger.Get())
        _damageOpponent = trigger->attackStatCalculator().damageOpponentValue().calculatedValue();
    return _damageOpponent;
}

void WorldUnitAttackProjectile::FixedUpdate()
{
    if (isRemoved())
        return;
    const float dt = world().time().fixedDeltaTime;
    Rigidbody* body = _rigidbody.Get();
    glm::vec3 p = body != nullptr ? body->position() : glm::vec3(0.0f);
    // A missing body, or one that reports exactly the origin, falls back to the transform.
    if (p == glm::vec3(0.0f))
        p = transform().position();
    // From x = 10 at 50 units/s with a step of 0.02 s: the first step gives 10 + 0 + 1 = 11, the
    // next 11 + 1 + 0 = 12, and so on. The displacement is per step, so this keeps the launch
    // speed only while the fixed step stays the same.
    glm::vec3 next = p + (p - _lastPosition) + _impulse * dt;
    if (_useGravity)
    {
        // Clamping makes the exact comparison with zero below reliable. A delay of 0.05 s with
        // steps of 0.02 s leaves 0.03, 0.01, then 0, so gravity starts in the third step; with no
        // delay it starts in the first.
        _delayGravityCountdown = std::max(_delayGravityCountdown - dt, 0.0f);
        if (_delayGravityCountdown == 0.0f)
            if (PhysicsWorld* physics = world().service<PhysicsWorld>())
                next += physics->gravity() * dt * dt;
    }
    // A splash where a miss meets the sea (at height 0, as the ships float); looks only, so no collider.
    if (!_isInWater && p.y > 0.0f && next.y <= 0.0f)
    {
        // Set even when no effect is configured, and not cleared in flight, so a shot splashes at
        // most once.
        _isInWater = true;
        if (!_vfxWater.empty())
            if (auto* vfx = world().service<VfxController>())
            {
                // The fraction of the step at which height 0 is crossed: falling from 3 to -1
                // gives 3 / 4 = 0.75. The condition above keeps the divisor positive.
                const float along = p.y / (p.y - next.y);
                const glm::vec3 at = p + (next - p) * along;
                vfx->CreateVfx(_vfxWater, {at.x, 0.0f, at.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
    }
    // Placed before the solver step, so this step's trigger test already sees the shot where it went.
    if (body != nullptr)
        body->SetPosition(next);
    else
        transform().SetPosition(next);
    // Holds where this step began, not where it ended, so the next difference is the displacement
    // just made, gravity included.
    _lastPosition = p;
    _impulse = glm::vec3(0.0f);
}

void WorldUnitAttackProjectile::TriggerEnterHandler(Collider& other)
{
    // Several colliders can be entered in one step; after the first hit has removed a non-piercing
    // shot, the rest are ignored.
    if (isRemoved())
        return;
    GameObject& object = other.gameObject();
    // Land bursts every shot, piercing or not.
    if (IsOnLayer(object, "Land"))
    {
        Burst();
        return;
    }
    if (!IsOnLayer(object, "Target"))
        return;
    // An object on the "Target" layer without a receiver still stops a plain shot and shows the
    // effect, but is not counted as a hit.
    if (auto* target = object.GetComponent<WorldUnitBaseTarget>())
    {
        // A friend, a dead ship or no damage: fly on.
        if (!target->TryApplyDamage(_originTarget, object.transform().position(), CurrentDamage(), 0.0f, 0.0f))
            return;
        ++_hitCount;
    }
    PlayCollisionVfx();
    if (!_isPiercing)
        Remove();
}

// Land may be reported by both events; the check keeps the effect from playing twice.
void WorldUnitAttackProjectile::Burst()
{
    if (isRemoved())
        return;
    PlayCollisionVfx();
    Remove();
}

void WorldUnitAttackProjectile::PlayCollisionVfx()
{
    if (!_vfxCollision.empty())
        if (auto* vfx = world().service<VfxController>())
            vfx->CreateVfx(_vfxCollision, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Rigidbody* WorldUnitAttackProjectile::rigidbody() const
{
    return _rigidbody.Get();
}

} // namespace sf
