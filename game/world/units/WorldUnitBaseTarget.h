#pragma once
// A ship's damage receiver: the single entry of all damage. It chooses the opponent, friendly or self
// amount from the target groups, shows the hit, rounds to whole hit points (half to even) and hands the
// result to the health part among its ancestors.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/world/units/WorldUnitTypes.h"

#include <glm/glm.hpp>

namespace sf
{

class WorldUnitBaseHealth;

// Who caused a hit, as an attack carries it: the attacker's receiver held weakly (a projectile may
// outlive its ship) and the attacker's group copied at launch, so "same group" is answerable after the
// attacker is gone.
struct WorldUnitDamageOrigin
{
    Ref<WorldUnitBaseTarget> target;
    eUnitTargetGroup group = eUnitTargetGroup::None;
    // False when made from no receiver at all: content put the attack outside its ship.
    bool known = false;

    static WorldUnitDamageOrigin Of(const WorldUnitBaseTarget* originTarget);
};

class WorldUnitBaseTarget : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseTarget>& type);

    // Whether damage was applied. True also when invincibility or rounding left the hit points as they
    // were, so a projectile is spent on an invincible ship; false for a zero amount or a dead ship.
    virtual bool TryApplyDamage(const WorldUnitDamageOrigin& origin, const glm::vec3& hitPosition, float damageOpponent,
                                float damageFriendly, float damageSelf);
    bool TryApplyDamage(const WorldUnitBaseTarget* originTarget, const glm::vec3& hitPosition, float damageOpponent,
                        float damageFriendly, float damageSelf)
    {
        return TryApplyDamage(WorldUnitDamageOrigin::Of(originTarget), hitPosition, damageOpponent, damageFriendly,
                              damageSelf);
    }

    // Damage without the friend-or-foe choice: the hit effect, the hit sound on non-user ships, then the
    // rounded amount off the hit points.
    void ApplyDamage(float damage, const glm::vec3& hitPosition);

    void SetGroup(eUnitTargetGroup group) { _targetGroup = group; }
    eUnitTargetGroup targetGroup() const { return _targetGroup; }
    WorldUnitBaseHealth* health() const;
    const AssetKey& vfxHit() const { return _vfxHit; }

    static constexpr float kHitSfxVolume = 0.3f;

protected:
    void Awake() override;

private:
    AssetKey _vfxHit;
    Ref<WorldUnitBaseHealth> _health;
    eUnitTargetGroup _targetGroup = eUnitTargetGroup::None;
};

} // namespace sf
