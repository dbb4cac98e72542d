#pragma once
// A shot in flight. It moves itself by a position step (each step repeats the last displacement, plus
// gravity once its delay is over), so its path follows exactly from the launch velocity and the fixed
// step. It damages the first enemy it enters (every one, when piercing), flies through friends, and
// bursts on land. It outlives its ship: damage is read from the launching trigger while that lives, else
// the amount last read is kept.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/world/units/WorldUnitAttack.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include <glm/glm.hpp>

namespace sf
{

class Collider;
class Rigidbody;
class WorldUnitAttackTriggerProjectile;

class WorldUnitAttackProjectile : public WorldUnitAttack
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackProjectile>& type);

    struct Launch
    {
        glm::vec3 startingPosition{0.0f};
        glm::vec3 velocity{0.0f};
        bool isPiercing = false;
        bool useGravity = false;
        float gravityDelay = 0.0f;
    };

    // Instantiates the table's template at the starting position, no rotation, no parent; null without one.
    static WorldUnitAttackProjectile* Create(WorldUnitAttackTriggerProjectile& trigger,
                                             const WorldUnitBaseTarget* originTarget, const Launch& launch);

    // Releases the projectile; idempotent.
    void Destroy() { Remove(); }

    Rigidbody* rigidbody() const;
    bool isPiercing() const { return _isPiercing; }
    // Targets damaged so far.
    int hitCount() const { return _hitCount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void SetUp(WorldUnitAttackTriggerProjectile& trigger, const WorldUnitBaseTarget* originTarget,
               const Launch& launch);
    void TriggerEnterHandler(Collider& other);
    void Burst();
    void PlayCollisionVfx();
    float CurrentDamage();

    AssetKey _vfxTrail;
    AssetKey _vfxCollision;
    AssetKey _vfxWater;
    bool _isInWater = false;
    Ref<Rigidbody> _rigidbody;
    Ref<WorldUnitAttackTriggerProjectile> _trigger;
    float _damageOpponent = 0.0f;
    WorldUnitDamageOrigin _originTarget;
    glm::vec3 _lastPosition{0.0f};
    glm::vec3 _impulse{0.0f};
    bool _isPiercing = false;
    bool _useGravity = false;
    float _delayGravityCountdown = 0.0f;
    int _hitCount = 0;
    ScopedConnection _triggerConnection;
    ScopedConnection _collisionConnection;
};

} // namespace sf
