#pragma once
// The hit points of a ship against a modifiable maximum from its health table. Announces every change of
// hit points or of the maximum, honours invincibility (a counter, so a boost and god mode can overlap)
// and announces the ship's death.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "game/units/StatHealthCalculator.h"

namespace sf
{

class WorldUnitBaseHealth : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseHealth>& type);

    WorldUnitBaseHealth();

    // (hp, maxHp, changedAmount): changedAmount is the amount asked for, not what clamping let through.
    EventSink<float, float, float> hpChangedEvent() { return _hpChangedEvent.sink(); }
    EventSink<> killedEvent() { return _killedEvent.sink(); }

    // Sets the table level, then fills the unit to its new maximum.
    void SetUp(int level);
    // Negative amounts are damage, positive ones healing.
    void ApplyHealth(float hpToApply);
    void FillHealth();
    // Calls must be paired; the counter may go below 0 when they are not.
    void SetInvincibility(bool value);
    // Spawns the kill effect and raises killedEvent whatever the hit points.
    void Kill();
    bool IsDead() const { return _hp <= 0.0f; }

    float hp() const { return _hp; }
    float maxHp() const { return _healthStatCalculator.hpValue().calculatedValue(); }
    int isInvincible() const { return _isInvincible; }
    StatHealthCalculator& healthStatCalculator() { return _healthStatCalculator; }
    const AssetKey& vfxKill() const { return _vfxKill; }

private:
    void MaxHpChangedHandler(float maxHp);

    Event<float, float, float> _hpChangedEvent;
    Event<> _killedEvent;
    StatHealthCalculator _healthStatCalculator;
    AssetKey _vfxKill;
    AssetKey _sfxKill;
    float _hp = 0.0f;
    int _isInvincible = 0;
    ScopedConnection _maxHpConnection;
};

} // namespace sf
