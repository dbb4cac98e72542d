#pragma once
// A shock wave left in the world: its sphere grows from the template's radius to the table's radius
// after a delay, damages each unit it reaches once (with the friend, foe and self amounts) and pushes it
// away. It outlives the unit that fired it: damage is read from the launching trigger while that lives,
// else the amounts last read are kept.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/units/WorldUnitAttack.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include <glm/glm.hpp>

#include <vector>

namespace sf
{

class Collider;
class SphereCollider;
class WorldUnit;
class WorldUnitAttackTriggerAreaExpand;

class WorldUnitAttackAreaExpand : public WorldUnitAttack
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackAreaExpand>& type);

    // Instantiates the table's template at `position` with no rotation and no parent; null without one.
    static WorldUnitAttackAreaExpand* Create(WorldUnitAttackTriggerAreaExpand& trigger, const glm::vec3& position,
                                             const WorldUnitBaseTarget* originTarget);

    float radius() const;
    std::size_t hitUnitCount() const { return _hitUnits.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    struct Damage
    {
        float opponent = 0.0f;
        float friendly = 0.0f;
        float self = 0.0f;
    };
    void SetUp(WorldUnitAttackTriggerAreaExpand& trigger, const WorldUnitBaseTarget* originTarget);
    Damage CurrentDamage();
    void HitHandler(Collider& other);

    float _areaOfEffectDelay = 0.0f;
    float _areaOfEffectExpandDuration = 0.5f;
    // Without a particle system in the effect, how long the wave lasts.
    float _vfxDuration = 1.0f;
    bool _hasParticles = false;
    bool _vfxStopped = false;
    Ref<GameObject> _vfx;
    Ref<SphereCollider> _hitCollider;
    std::vector<Ref<WorldUnit>> _hitUnits;
    Ref<WorldUnitAttackTriggerAreaExpand> _trigger;
    Damage _damage;
    WorldUnitDamageOrigin _originTarget;
    float _startRadius = 0.0f;
    float _endRadius = 0.0f;
    float _separationForce = 0.0f;
    float _elapsed = 0.0f;
    ScopedConnection _enterConnection;
    ScopedConnection _vfxStoppedConnection;
};

} // namespace sf
