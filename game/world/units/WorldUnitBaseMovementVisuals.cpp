/*
 * Makes the visible parts of a ship follow its movement: animator speed, propeller, rudder, heel
 * with wave motion, and wake. Apart from the wake, each part finds the movement among its
 * ancestors in Awake and then reads it every frame, or every physics step for the animator. They
 * write only to their own transform or animator, so nothing here acts back on the hull's body.
 * Without a movement they stay idle, except the tilter, which can ride the waves about its parent.
 */
#include "game/world/units/WorldUnitBaseMovementVisuals.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/WaterSurface.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitBaseMovement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sf
{

void WorldUnitBaseMovementPropellerTurner::RegisterType(TypeBuilder<WorldUnitBaseMovementPropellerTurner>& type)
{
    type.Field("axis", &WorldUnitBaseMovementPropellerTurner::_axis, "degrees per unit of speed, per axis")
        .Field("speedMultiplier", &WorldUnitBaseMovementPropellerTurner::_speedMultiplier, "scales the spin")
        .Field("useLocalRotation", &WorldUnitBaseMovementPropellerTurner::_useLocalRotation,
               "spin about its own axes, else the world's");
}

void WorldUnitBaseMovementAnimatorSpeedSetter::RegisterType(TypeBuilder<WorldUnitBaseMovementAnimatorSpeedSetter>& type)
{
    type.Field("speedMinPercentage", &WorldUnitBaseMovementAnimatorSpeedSetter::_speedMinPercentage,
               "the least speed reported, as a fraction of full speed");
}

void WorldUnitBaseMovementAnimatorSpeedSetter::Awake()
{
    _animator = gameObject().GetComponent<Animator>();
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBaseMovementAnimatorSpeedSetter::FixedUpdate()
{
    Animator* animator = _animator.Get();
    const WorldUnitBaseMovement* movement = _movement.Get();
    if (animator == nullptr || movement == nullptr)
        return;
    // The minimum is a floor, not an offset: at 0.2 a ship at rest reports 0.2, and one at 0.6
    // still reports 0.6.
    animator->SetFloat(kMovementSpeedParameter, std::max(movement->GetSpeedPercent(), _speedMinPercentage));
}

void WorldUnitBaseMovementPropellerTurner::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBaseMovementPropellerTurner::Update()
{
    WorldUnitBaseMovement* movement = _movement.Get();
    if (movement == nullptr)
        return;
    // Scaled by the frame time, so the spin does not depend on the frame rate: 90 degrees per
    // unit, a speed of 4 and a frame of 0.02 seconds turn it by 7.2 degrees. The speed has no
    // sign, so going astern spins it the same way.
    const glm::vec3 degrees = _axis * glm::length(movement->velocity()) * _speedMultiplier * world().time().deltaTime;
    const glm::quat spin = math::FromEuler(degrees);
    // The order of the product picks the axes: the spin on the right turns about the part's own
    // axes, on the left about the world's.
    if (_useLocalRotation)
        transform().SetLocalRotation(transform().localRotation() * spin);
    else
        transform().SetRotation(spin * transform().rotation());
}

void WorldUnitBaseMovementRudderAligner::RegisterType(TypeBuilder<WorldUnitBaseMovementRudderAligner>& type)
{
    type.Field("localizeAgainstParent", &WorldUnitBaseMovementRudderAligner::_localizeAgainstParent,
               "the ancestor whose rotation the heading is taken relative to")
        .Field("alignSpeed", &WorldUnitBaseMovementRudderAligner::_alignSpeed, "how fast the rudder follows");
}

void WorldUnitBaseMovementRudderAligner::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBaseMovementRudderAligner::Update()
{
    WorldUnitBaseMovement* movement = _movement.Get();
    GameObject* parent = _localizeAgainstParent.Get();
    if (movement == nullptr || parent == nullptr)
        return;
    // Takes the hull's rotation out of the wanted heading: with the hull at 30 degrees and a
    // target of 50, the rudder stands at 20. As the hull comes round, this goes back to 0 and the
    // rudder centres.
    const glm::quat target = glm::inverse(parent->transform().rotation()) * movement->targetRotation();
    // Covers a share of the remaining gap each frame: an align speed of 5 and a frame of 0.02
    // seconds close a tenth of it, so the rudder slows as it nears its place.
    transform().SetLocalRotation(
        math::Lerp(transform().localRotation(), target, _alignSpeed * world().time().deltaTime));
}

void WorldUnitBaseMovementVesselTilter::RegisterType(TypeBuilder<WorldUnitBaseMovementVesselTilter>& type)
{
    type.Field("angleMultiplier", &WorldUnitBaseMovementVesselTilter::_angleMultiplier,
               "degrees of heel per radian per second of turning")
        .Field("tiltSpeed", &WorldUnitBaseMovementVesselTilter::_tiltSpeed, "how fast the heel follows")
        .Field(
            "waveFollow",
            [](WorldUnitBaseMovementVesselTilter& t, const Json& v, LoadContext& ctx)
            {
                FieldCodec<float>::Read(t._waveFollow, v, ctx);
                // Written as a negated range test so that a value that is not a number fails too,
                // since each comparison with it is false.
                if (!(t._waveFollow >= 0.0f && t._waveFollow <= 1.0f))
                    ctx.Fail(fmt::format("must be from 0 to 1, found {}", t._waveFollow));
            },
            "how much the hull rises, falls and rolls with the waves: 0 not at all, 1 fully")
        .Field(
            "waveSpan",
            [](WorldUnitBaseMovementVesselTilter& t, const Json& v, LoadContext& ctx)
            {
                FieldCodec<glm::vec2>::Read(t._waveSpan, v, ctx);
                // Both spans serve as the run of a slope in Update. At 0, the smallest difference
                // in height would give a tilt of 90 degrees.
                if (!(t._waveSpan.x > 0.0f && t._waveSpan.y > 0.0f))
                    ctx.Fail(fmt::format("both must be more than 0, found [{}, {}]", t._waveSpan.x, t._waveSpan.y));
            },
            "[beam, length] in metres over which the hull feels the waves' slope");
}

void WorldUnitBaseMovementVesselTilter::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
    // Update builds each pose from this rest pose. Adding to the last frame's pose instead would
    // pile up heel and height without end.
    _restPosition = transform().localPosition();
    _restAngles = transform().localEulerAngles();
}

void WorldUnitBaseMovementVesselTilter::Update()
{
    // A display ship outside battle has no movement part: it only rides the waves, about its parent.
    WorldUnitBaseMovement* movement = _movement.Get();
    const GameObject* parent = gameObject().parent();
    // With neither a movement nor a parent there is no ship to sample the waves about.
    if (movement == nullptr && parent == nullptr)
        return;
    const float turnRate = movement != nullptr ? movement->angularVelocity().y : 0.0f;
    // Eases toward the heel that the turn asks for: 0.5 radians per second with a multiplier of
    // -10 aims at -5 degrees. A ship without movement aims at 0.
    _heel = math::LerpAngle(_heel, turnRate * _angleMultiplier, _tiltSpeed * world().time().deltaTime);
    glm::vec3 angles = _restAngles + glm::vec3(0.0f, 0.0f, _heel);
    glm::vec3 position = _restPosition;
    if (const WaterSurface* sea = WaterSurface::Of(world()); sea != nullptr && _waveFollow > 0.0f)
    {
        // Sampled about the ship, not this model, so the model's own rise does not feed back.
        const Transform& ship = movement != nullptr ? movement->transform() : parent->transform();
        const glm::vec3 centre = ship.position();
        // Half the span to each side puts the two probes a full span apart: for a length of 20
        // they lie 10 ahead and 10 astern. The full span is then the right run for the slope
        // below.
        const glm::vec3 ahead = ship.rotation() * glm::vec3(0.0f, 0.0f, 0.5f * _waveSpan.y);
        const glm::vec3 beside = ship.rotation() * glm::vec3(0.5f * _waveSpan.x, 0.0f, 0.0f);
        const float time = static_cast<float>(world().time().time);
        const float level = sea->transform().position().y;
        // Measured from the sea object's own height, so that only the wave counts and the sea may
        // be placed at any level.
        auto rise = [&](const glm::vec3& at) { return sea->HeightAt({at.x, at.z}, time) - level; };
        const float bow = rise(centre + ahead);
        const float stern = rise(centre - ahead);
        const float starboard = rise(centre + beside);
        const float port = rise(centre - beside);
        // Nose up is a negative pitch; the starboard side up is a positive roll.
        angles.x += _waveFollow * glm::degrees(std::atan2(stern - bow, _waveSpan.y));
        // Adds to the heel from turning. With a beam of 4, starboard at 0.5 and port at -0.5, the
        // slope is 1 in 4, about 14 degrees, of which a wave follow of 0.5 passes on 7.
        angles.z += _waveFollow * glm::degrees(std::atan2(starboard - port, _waveSpan.x));
        position.y += _waveFollow * rise(centre);
    }
    // Written even when there is no sea or no wave follow; the model then sits at its rest
    // position with just the heel applied.
    transform().SetLocalPosition(position);
    transform().SetLocalEulerAngles(angles);
}

void WorldUnitBaseMovementTrail::RegisterType(TypeBuilder<WorldUnitBaseMovementTrail>& type)
{
    type.Field("vfxTrail", &WorldUnitBaseMovementTrail::_vfxTrail, "the wake effect; may be empty")
        .Field("offset", &WorldUnitBaseMovementTrail::_offset, "added to this object's position, world space");
}

void WorldUnitBaseMovementTrail::Start()
{
    if (_vfxTrail.empty())
        return;
    // The wake is requested once, at the start. In a world without the effect service the ship
    // simply has none.
    if (auto* vfx = world().service<VfxController>())
        vfx->CreateVfx(_vfxTrail, &gameObject(), true, transform().position() + _offset, transform().rotation(),
                       _offset);
}

} // namespace sf
