#pragma once
// Movement by propeller thrust: the thrust follows its target at the rate of the top speed, and a ship
// keeps its minimum thrust when no input asks for more.

#include "game/world/units/WorldUnitBaseMovement.h"

namespace sf
{

class WorldUnitBaseMovementPropulsion : public WorldUnitBaseMovement
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseMovementPropulsion>& type);

    void SetTargetPosition(const glm::vec3& position) override;
    void SetDefaultPositionMovement(float percentage) override;
    void PauseDefaultPositionMovement() override;
    float GetSpeedPercent() const override;

    float minSpeed() const { return _minSpeed; }
    float currentPropulsionSpeed() const { return _currentPropulsionSpeed; }
    float targetPropulsionSpeed() const { return _targetPropulsionSpeed; }

protected:
    void UpdateDefaultPositioning() override;

private:
    float _minSpeed = 0.0f;
    float _currentPropulsionSpeed = 0.0f;
    float _targetPropulsionSpeed = 0.0f;
};

} // namespace sf
