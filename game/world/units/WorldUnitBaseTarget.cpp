/*
 * Reduces an attack's three candidate amounts to a single loss of hit points. The attack brings an
 * origin record, made by Of from the attacker's receiver; TryApplyDamage compares it with this
 * receiver to pick the amount, refuses when there is nothing to take off, and otherwise hands over
 * to ApplyDamage. That method plays the effect and the sound and then calls the health part,
 * without repeating those checks, so a caller who goes to it directly must make them. The health
 * part is looked up once in Awake and tested for null at each use.
 */
#include "game/world/units/WorldUnitBaseTarget.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/audio/AudioController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitBaseHealth.h"

#include <fmt/format.h>

#include <cmath>

namespace sf
{

WorldUnitDamageOrigin WorldUnitDamageOrigin::Of(const WorldUnitBaseTarget* originTarget)
{
    if (originTarget == nullptr)
        return {};
    return {Ref<WorldUnitBaseTarget>(const_cast<WorldUnitBaseTarget*>(originTarget)), originTarget->targetGroup(),
            true};
}

void WorldUnitBaseTarget::RegisterType(TypeBuilder<WorldUnitBaseTarget>& type)
{
    type.Field("vfxHit", &WorldUnitBaseTarget::_vfxHit, "effect spawned where a hit lands; may be empty")
        .Field("targetGroup", &WorldUnitBaseTarget::_targetGroup, "None, User or Default; set again at set-up");
}

void WorldUnitBaseTarget::Awake()
{
    _health = gameObject().GetComponentInParent<WorldUnitBaseHealth>();
}

WorldUnitBaseHealth* WorldUnitBaseTarget::health() const
{
    return _health.Get();
}

bool WorldUnitBaseTarget::TryApplyDamage(const WorldUnitDamageOrigin& origin, const glm::vec3& hitPosition,
                                         float damageOpponent, float damageFriendly, float damageSelf)
{
    // The opponent amount stands unless a branch below replaces it. With amounts 10, 4 and 1, a
    // foe's hit costs 10, a group mate's 4 and the ship's own 1.
    float amount = damageOpponent;
    if (!origin.known)
    {
        // An attack outside its ship's hierarchy: a content fault, reachable from content, so it is logged
        // and taken as a foe's in every build rather than stopping a debug run.
        DebugEx::LogError(DebugLoggerChannels::kGeneral,
                          fmt::format("WorldUnitBaseTarget: damage on '{}' comes from no unit; taken as an enemy's",
                                      gameObject().Path()));
    }
    else if (origin.target.handleId() == handleId())
    {
        // Identity is tested before the group, because a receiver normally shares its own group
        // and would otherwise get the friendly amount.
        amount = damageSelf;
    }
    else if (origin.group == _targetGroup)
    {
        // Plain equality decides, so two receivers both left at None count as friendly.
        amount = damageFriendly;
    }

    WorldUnitBaseHealth* ownHealth = health();
    if (ownHealth == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kGeneral,
                          fmt::format("WorldUnitBaseTarget: '{}' has no health part above it", gameObject().Path()));
        return false;
    }
    // The negated comparison also refuses NaN. A negative amount has to stop here, since
    // ApplyDamage flips the sign and would hand it on as a gain.
    if (!(amount > 0.0f) || ownHealth->hp() <= 0.0f)
        return false;
    ApplyDamage(amount, hitPosition);
    return true;
}

void WorldUnitBaseTarget::ApplyDamage(float damage, const glm::vec3& hitPosition)
{
    if (!_vfxHit.empty())
        if (auto* vfx = world().service<VfxController>())
            vfx->CreateVfx(_vfxHit, hitPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Hits on user ships make no sound.
    if (_targetGroup != eUnitTargetGroup::User)
        if (auto* audio = world().service<AudioController>())
            audio->Play3DSFX(eAudioSfxName::TargetHitSfx, transform(), kHitSfxVolume);
    // Half to even under the default rounding mode: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    const float rounded = std::nearbyint(damage);
    // ApplyHealth takes a signed change: damage of 2.5 goes in as -2.
    if (WorldUnitBaseHealth* ownHealth = health())
        ownHealth->ApplyHealth(-rounded);
}

} // namespace sf
