/*
 * Picks the nearest enemy among the units its collider has in range and announces each change of
 * target. OnEnable starts listening to the collider and OnDisable stops; LateUpdate then searches
 * once a frame. The search needs the unit's own target, given through SetOwnTarget, to know which
 * group counts as friendly. Content and code listeners get the same news, content first.
 */
#include "game/world/units/WorldUnitTargeting.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include <fmt/format.h>

namespace sf
{

void WorldUnitTargeting::RegisterType(TypeBuilder<WorldUnitTargeting>& type)
{
    type.Field("targetFoundEvent", &WorldUnitTargeting::_targetFoundEvent, "a new nearest enemy, as argument")
        .Field("targetLostEvent", &WorldUnitTargeting::_targetLostEvent, "no enemy any more")
        .Field("debugColor", &WorldUnitTargeting::_debugColor, "colour of the range circle in the content tool");
}

void WorldUnitTargeting::OnEnable()
{
    if (auto* collider = gameObject().GetComponent<Collider>())
        _unitsInRange.Listen(*collider);
}

void WorldUnitTargeting::OnDisable()
{
    _unitsInRange.Stop();
}

void WorldUnitTargeting::LateUpdate()
{
    Refresh();
}

void WorldUnitTargeting::Refresh()
{
    WorldUnitBaseTarget* own = _ownTarget.Get();
    if (own == nullptr)
    {
        // The unit's group never reached this part (its control object was inactive at set-up).
        if (!_warnedNoOwnTarget)
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                                fmt::format("WorldUnitTargeting: '{}' has no own target", gameObject().Path()));
        // Never reset, so the warning comes once per component and not every frame. The early
        // return leaves the last target as it was and raises no event.
        _warnedNoOwnTarget = true;
        return;
    }
    _calculatedUnitDistance = std::numeric_limits<float>::infinity();
    _calculatedUnit.Reset();
    // While paused there is no search and the calculated unit stays null, so a held target is
    // announced as lost, and found again by a search after the pause.
    const auto* pause = world().service<IWorldGameplayPause>();
    if (pause == nullptr || !pause->IsGameplayPaused())
    {
        // The last distance goes into the search and is replaced by its result, so it must outlive
        // the frame, unlike the other two values.
        const WorldUnitsInRange::Nearest nearest =
            _unitsInRange.FindNearestEnemy(transform().position(), own->targetGroup(), _calculatedUnitDistanceLast);
        _calculatedUnit = nearest.unit;
        _calculatedUnitDistance = nearest.distance;
        _calculatedUnitDistanceLast = nearest.distanceLast;
    }
    WorldUnit* calculated = _calculatedUnit.Get();
    WorldUnit* current = _targetUnit.Get();
    // The second test is for a target destroyed since the last frame: its weak reference already
    // reads null, the same as a search that found nothing, and only _targetFound still tells that
    // a loss is due.
    if (calculated != current || (_targetFound && current == nullptr))
    {
        // State changes before the events, so a listener asking for targetUnit() gets the new one.
        // Going straight from one enemy to another raises found alone, with no lost between.
        _targetUnit = calculated;
        if (calculated != nullptr)
        {
            _targetFound = true;
            _targetFoundEvent.Invoke(calculated);
            _targetFoundCodeEvent.Raise(calculated);
        }
        else
        {
            _targetFound = false;
            _targetLostEvent.Invoke();
            _targetLostCodeEvent.Raise();
        }
    }
}

WorldUnit* WorldUnitTargeting::targetUnit() const
{
    return _targetUnit.Get();
}

void WorldUnitTargeting::SetOwnTarget(WorldUnitBaseTarget* target)
{
    _ownTarget = target;
}

} // namespace sf
