/*
 * Holds two independent listeners to the health part among the ancestors. The smoke reacts to hit
 * point changes: it starts an effect when the ship drops below its share and lets go of it when
 * the ship recovers or dies, or when the component is disabled. The sinking model waits for the
 * kill event, detaches itself from the ship, and from then on its Update works out the pose from a
 * stored start and the elapsed time until it destroys its own object.
 */
#include "game/world/units/WorldUnitDamageLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderFieldReaders.h"
#include "game/ui/Vfx.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovementVisuals.h"

#include <algorithm>

namespace sf
{

void WorldUnitDamageSmoke::RegisterType(TypeBuilder<WorldUnitDamageSmoke>& type)
{
    type.Field("vfxDamaged", &WorldUnitDamageSmoke::_vfxDamaged, "the looping smoke and fire of a badly hurt ship")
        .Field(
            "healthShare",
            [](WorldUnitDamageSmoke& s, const Json& v, LoadContext& ctx)
            { s._healthShare = render_fields::ReadBetween(v, ctx, 0.0f, 1.0f); },
            "below this share of its hit points the ship burns")
        .Field("offset", &WorldUnitDamageSmoke::_offset, "where on the ship the smoke rises, world space");
}

void WorldUnitDamageSmoke::Awake()
{
    _health = gameObject().GetComponentInParent<WorldUnitBaseHealth>();
}

void WorldUnitDamageSmoke::OnEnable()
{
    if (WorldUnitBaseHealth* health = _health.Get())
        _hpConnection =
            health->hpChangedEvent().Subscribe([this](float hp, float maxHp, float) { HpChanged(hp, maxHp); });
}

void WorldUnitDamageSmoke::OnDisable()
{
    _hpConnection.Disconnect();
    Extinguish();
}

void WorldUnitDamageSmoke::HpChanged(float hp, float maxHp)
{
    // The comparison is strict: with a share of 0.25 and a maximum of 200, 49 hit points burn and
    // 50 do not. Testing hp above zero keeps a killing blow from lighting the smoke.
    const bool hurt = hp > 0.0f && maxHp > 0.0f && hp < _healthShare * maxHp;
    if (!hurt)
    {
        // Healed, or sunk: a sinking ship has its own effect.
        Extinguish();
        return;
    }
    // Further hits keep the running effect instead of stacking another one on it. Once that effect
    // object is gone, the weak reference is empty and the next change may start a new one.
    if (isBurning() || _vfxDamaged.empty())
        return;
    if (auto* vfx = world().service<VfxController>())
        _effect = vfx->CreateVfx(_vfxDamaged, &gameObject(), false, transform().position() + _offset,
                                 transform().rotation(), _offset);
}

void WorldUnitDamageSmoke::Extinguish()
{
    if (Vfx* effect = _effect.Get())
        effect->StopFollowing();
    // Forgetting the effect makes isBurning false at once, so a later drop in health can light a
    // fresh one even if the old one still lingers.
    _effect.Reset();
}

void WorldUnitSinkingModel::RegisterType(TypeBuilder<WorldUnitSinkingModel>& type)
{
    type.Field(
            "sinkSeconds",
            [](WorldUnitSinkingModel& s, const Json& v, LoadContext& ctx)
            { s._sinkSeconds = render_fields::ReadPositive(v, ctx); },
            "seconds from the kill until the hull is under")
        .Field(
            "sinkDepth",
            [](WorldUnitSinkingModel& s, const Json& v, LoadContext& ctx)
            { s._sinkDepth = render_fields::ReadPositive(v, ctx); },
            "metres the hull goes down")
        .Field("listDegrees", &WorldUnitSinkingModel::_listDegrees, "degrees it heels over while it goes");
}

void WorldUnitSinkingModel::Awake()
{
    if (auto* health = gameObject().GetComponentInParent<WorldUnitBaseHealth>())
        _killConnection = health->killedEvent().Subscribe([this] { BeginSinking(); });
}

void WorldUnitSinkingModel::OnDestroy()
{
    _killConnection.Disconnect();
}

void WorldUnitSinkingModel::BeginSinking()
{
    if (_isSinking)
        return;
    // Set before anything else moves, since Update does nothing until this flag is true and a
    // second kill call must not restart the descent.
    _isSinking = true;
    _killConnection.Disconnect();
    // Out of the ship, which is removed this frame; nothing of the ship's moves it any more.
    gameObject().SetParent(nullptr, true);
    if (auto* tilter = gameObject().GetComponent<WorldUnitBaseMovementVesselTilter>())
        tilter->SetEnabled(false);
    // Each pose is worked out from these two values and not from the previous frame, so they are
    // taken once, after the detaching, and the path does not depend on the frame rate.
    _startPosition = transform().position();
    _startRotation = transform().rotation();
}

void WorldUnitSinkingModel::Update()
{
    if (!_isSinking)
        return;
    _sunkSeconds += world().time().deltaTime;
    // The cap keeps a long last frame from carrying the hull past its final depth and angle.
    const float f = std::min(_sunkSeconds / _sinkSeconds, 1.0f);
    // Heels over first, then goes down ever faster, bow last.
    const float heel = 1.0f - (1.0f - f) * (1.0f - f);
    // With the default fields, halfway through (f = 0.5) the heel is 0.75, which gives 30 of 40
    // degrees, while the depth is only a quarter, 1 of 4 metres, and the pitch is -6 degrees. The
    // turn is multiplied on the right, so it acts about the hull's own axes whatever its heading
    // was.
    transform().SetPositionAndRotation(_startPosition - glm::vec3(0.0f, _sinkDepth * f * f, 0.0f),
                                       _startRotation * math::FromEuler({-12.0f * f, 0.0f, _listDegrees * heel}));
    // The hull has no parent any more, so it has to remove itself.
    if (f >= 1.0f)
        gameObject().Destroy();
}

} // namespace sf
