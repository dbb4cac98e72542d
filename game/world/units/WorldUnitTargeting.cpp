#include "game/world/units/WorldUnitTargeting.h"

#include "game/log/DebugLoggerChannels.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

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
    auto* collider = gameObject().GetComponent<Collider>();
    if (collider == nullptr)
        return;
    _enterConnection = collider->triggerEnterEvent().Subscribe([this](Collider& other) {
        if (WorldUnit* unit = other.gameObject().GetComponentInParent<WorldUnit>())
            _unitsInRange.emplace_back(unit);
    });
    _exitConnection = collider->triggerExitEvent().Subscribe([this](Collider& other) {
        WorldUnit* unit = other.gameObject().GetComponentInParent<WorldUnit>();
        if (unit == nullptr)
            return;
        for (auto it = _unitsInRange.begin(); it != _unitsInRange.end(); ++it)
            if (*it == unit)
            {
                _unitsInRange.erase(it);
                return;
            }
    });
}

void WorldUnitTargeting::OnDisable()
{
    _enterConnection.Disconnect();
    _exitConnection.Disconnect();
    // Re-enabling raises an enter for everything inside again; without this the list would hold doubles.
    _unitsInRange.clear();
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
        _warnedNoOwnTarget = true;
        return;
    }
    _calculatedUnitDistance = std::numeric_limits<float>::infinity();
    _calculatedUnit.Reset();
    const auto* pause = world().service<IWorldGameplayPause>();
    if (pause == nullptr || !pause->IsGameplayPaused())
    {
        const glm::vec3 from = transform().position();
        for (std::size_t i = _unitsInRange.size(); i-- > 0;)
        {
            WorldUnit* unit = _unitsInRange[i].Get();
            if (unit == nullptr)
            {
                _unitsInRange.erase(_unitsInRange.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            WorldUnitBaseTarget* target = unit->base() != nullptr ? unit->base()->target() : nullptr;
            if (target == nullptr || target->targetGroup() == own->targetGroup())
                continue;
            const float distance = glm::distance(target->transform().position(), from);
            _calculatedUnitDistanceLast = distance;
            // Strictly nearer: of equal distances the later entry, met first walking back, wins.
            if (distance < _calculatedUnitDistance)
            {
                _calculatedUnit = unit;
                _calculatedUnitDistance = distance;
            }
        }
    }
    WorldUnit* calculated = _calculatedUnit.Get();
    WorldUnit* current = _targetUnit.Get();
    if (calculated != current || (_targetFound && current == nullptr))
    {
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
