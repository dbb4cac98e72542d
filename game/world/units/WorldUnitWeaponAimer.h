#pragma once
// Turns a weapon's barrel toward its target unit or along an override direction, each physics step, at
// a limited rate (or at once). The rotation is applied in world space, so an aimer with nothing to aim
// at keeps its heading while the ship turns under it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf
{

class WorldUnit;

class WorldUnitWeaponAimer : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitWeaponAimer>& type);

    void SetTarget(WorldUnit* unit);
    void ClearTarget() { _targetUnit.Reset(); }
    // A zero vector clears the override.
    void SetOverrideAim(glm::vec3 direction) { _aimDirectionOverride = direction; }
    void SetPause(bool value) { _isPaused = value; }

    bool isPaused() const { return _isPaused; }
    WorldUnit* targetUnit() const;
    WorldUnit* unit() const;
    const glm::quat& targetRotation() const { return _targetRotation; }

protected:
    void Awake() override;
    void FixedUpdate() override;

    virtual void UpdateAimTargetUnit();

    bool _isSnapRotation = false;
    float _rotationSpeed = 100.0f;
    Ref<WorldUnit> _unit;
    bool _isPaused = false;
    Ref<WorldUnit> _targetUnit;
    glm::vec3 _aimDirectionOverride{0.0f};
    glm::quat _aimRotationLast{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace sf
