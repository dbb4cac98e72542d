/*
 * Counts ammunition as a fraction, so a partly regained shot is kept between frames. UseAmmo takes
 * one and may start the delay; TryReload first runs the delay down and only then adds ammunition,
 * up to the maximum. SetReloadValues has to come first, as the maximum starts at 0.
 */
#include "game/world/units/WorldUnitWeaponReloader.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace sf
{

void WorldUnitWeaponReloader::RegisterType(TypeBuilder<WorldUnitWeaponReloader>&) {}

void WorldUnitWeaponReloader::SetReloadValues(int ammoMax, float reloadRate, float depleteDelay)
{
    _ammoMax = ammoMax;
    _reloadRate.SetValue(reloadRate);
    _depleteDelay = depleteDelay;
    _ammoCount = static_cast<float>(_ammoMax);
}

void WorldUnitWeaponReloader::UseAmmo()
{
    _ammoCount -= 1.0f;
    // Dropping from 2.0 to 1.0 starts no delay, since a whole shot is left; 1.5 to 0.5 does.
    if (_ammoCount < 1.0f)
        _delayReloadCountdown = _depleteDelay;
    _ammoCountChangedEvent.Raise(_ammoCount, _ammoMax);
}

void WorldUnitWeaponReloader::TryReload(float deltaTime)
{
    if (_delayReloadCountdown > 0.0f)
    {
        // The frame that ends the delay regains nothing; any time left over is not carried on.
        _delayReloadCountdown -= deltaTime;
        return;
    }
    if (_ammoCount >= static_cast<float>(_ammoMax))
        return;
    // The rate is time per shot, not shots per time: at 2, a frame of 0.5 regains 0.25.
    const float rate = _reloadRate.calculatedValue();
    // A rate of 0 or less would give infinity or NaN: reload at once instead.
    const float gained = rate > 0.0f ? deltaTime / rate : static_cast<float>(_ammoMax);
    _ammoCount = std::min(_ammoCount + gained, static_cast<float>(_ammoMax));
    _ammoCountChangedEvent.Raise(_ammoCount, _ammoMax);
}

} // namespace sf
