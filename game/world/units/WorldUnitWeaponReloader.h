#pragma once
// A weapon's ammunition: one unit per firing, regained at the reload rate once the deplete delay that
// follows emptying has passed. Absent on weapons without an ammunition limit (every NPC weapon).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/units/StatModifiableFloatValue.h"

namespace sf
{

class WorldUnitWeaponReloader : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitWeaponReloader>& type);

    // (ammoCount, ammoMax), after every use and every frame of reloading.
    EventSink<float, int> ammoCountChangedEvent() { return _ammoCountChangedEvent.sink(); }

    // Fills the weapon; raises nothing.
    void SetReloadValues(int ammoMax, float reloadRate, float depleteDelay);
    void UseAmmo();
    // One frame of reloading (or of the deplete delay).
    void TryReload(float deltaTime);
    bool IsAmmoAvailable() const { return _ammoCount >= 1.0f; }

    float ammoMax() const { return static_cast<float>(_ammoMax); }
    float ammoCount() const { return _ammoCount; }
    float delayReloadCountdown() const { return _delayReloadCountdown; }
    StatModifiableFloatValue& reloadRate() { return _reloadRate; }

private:
    Event<float, int> _ammoCountChangedEvent;
    int _ammoMax = 0;
    StatModifiableFloatValue _reloadRate;
    float _depleteDelay = 0.0f;
    float _ammoCount = 0.0f;
    float _delayReloadCountdown = 0.0f;
};

} // namespace sf
