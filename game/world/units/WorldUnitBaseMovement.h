#pragma once
// A ship's movement on the sea plane: never sets positions or velocities, only adds forces and torques to
// the hull's body each physics step, so collisions and knock-back act on the same bodies. Three modes
// callers switch between: forward thrust, homing on a point, and turning toward a heading (which
// combines with either).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/units/StatMovementPropulsionCalculator.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf
{

class Rigidbody;

class WorldUnitBaseMovement : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseMovement>& type);

    static constexpr float kTargetVelocityDifference = 0.1f;
    static constexpr float kArrivalDistance = 0.01f;

    void Setup(int level) { _movementStatCalculator.SetLevel(level); }

    // Teleports, with the velocity zeroed; ends homing or turning.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetTargetRotation(const glm::quat& rotation);

    virtual void SetTargetPosition(const glm::vec3& position);
    virtual void SetDefaultPositionMovement(float percentage);
    virtual void PauseDefaultPositionMovement();
    virtual float GetSpeedPercent() const;

    void ApplyForce(const glm::vec3& force);
    void ApplySpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
    void ApplyRotationSpeedMultiplier(float multiplier) { _rotationSpeedMultiplier = multiplier; }
    void ApplyMassMultiplier(float multiplier);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 velocity() const;
    glm::vec3 angularVelocity() const;
    const glm::quat& targetRotation() const { return _targetRotation; }
    const glm::vec3& targetPosition() const { return _targetPosition; }
    bool isPositioningToTarget() const { return _isPositioningToTarget; }
    bool isDefaultPositioning() const { return _isDefaultPositioning; }
    bool isRotatingToTarget() const { return _isRotatingToTarget; }
    float speedMultiplier() const { return _speedMultiplier; }
    float rotationSpeedMultiplier() const { return _rotationSpeedMultiplier; }
    float defaultMass() const { return _defaultMass; }
    StatMovementPropulsionCalculator& movementStatCalculator() { return _movementStatCalculator; }
    Rigidbody* rigidbody() const;
    float topSpeed() const { return _movementStatCalculator.speedValue().calculatedValue() * _speedMultiplier; }

protected:
    void Awake() override;
    void FixedUpdate() override;

    virtual void UpdateDefaultPositioning() {}
    void UpdatePositioningToTarget();
    void UpdateRotatingToTarget();

    Ref<Rigidbody> _rigidbody;
    float _rotationAlignmentSpeed = 0.0f;
    float _rotationAlignmentDamping = 0.0f;
    float _rotationAmountClamp = 45.0f;
    mutable StatMovementPropulsionCalculator _movementStatCalculator;
    float _defaultMass = 1.0f;
    float _speedMultiplier = 1.0f;
    float _rotationSpeedMultiplier = 1.0f;
    bool _isDefaultPositioning = false;
    bool _isPositioningToTarget = false;
    bool _isRotatingToTarget = false;
    glm::vec3 _targetPosition{0.0f};
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    friend class WorldUnitBasePlayerInput;
};

} // namespace sf
