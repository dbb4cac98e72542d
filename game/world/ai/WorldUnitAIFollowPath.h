#pragma once
// Steers an AI ship along a plotted path every physics step: back to the path along a plotted return path
// when the ship has strayed, then towards a steering point `_lookAheadDistance` ahead along the path.
// It drives the ship only through the movement part above it (forward drive, heading, speed multiplier);
// it sits in the ship's AI control object, so it steers only while the AI has control.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/world/ai/PlottedPathInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace sf
{

template <typename T> class TypeBuilder;
class WorldUnitBaseMovement;

class WorldUnitAIFollowPath final : public Component
{
public:
    // Before the movement part applies its forces in the same physics step.
    static constexpr int kExecutionOrder = -50;
    static void RegisterType(TypeBuilder<WorldUnitAIFollowPath>& type);

    // Hands a path over: the movement's speed multiplier, target path, no return path, and the current path
    // refreshed at once. False (and nothing changes) for an invalid path or a looping one of length 0, which
    // has nowhere to steer to.
    bool SetTargetPath(std::shared_ptr<PlottedPathInfo> path, float speedMultiplier = 1.0f);
    // False for a looping path; true when the steering point is on the path's last point.
    bool IsTargetingEndOfPath() const;

    // One physics step from the ship's position: refresh the current path, move the steering point, steer.
    void Step(const glm::vec3& shipPosition);
    // The hull body's position when there is a movement part, else this object's.
    glm::vec3 shipPosition() const;

    const std::shared_ptr<PlottedPathInfo>& targetPath() const { return _targetPath; }
    const std::shared_ptr<PlottedPathInfo>& returnPath() const { return _returnPath; }
    const std::shared_ptr<PlottedPathInfo>& currentPath() const { return _currentPath; }
    const glm::vec3& currentPathTargetPosition() const { return _currentPathTargetPosition; }
    int currentPathDirection() const { return _currentPathDirection; }
    float lookAheadDistance() const { return _lookAheadDistance; }
    // 1 while following a path, 0 without one.
    float forwardDrive() const { return _forwardDrive; }
    const glm::quat& targetRotation() const { return _targetRotation; }
    float speedMultiplier() const { return _speedMultiplier; }
    WorldUnitBaseMovement* movement() const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void RefreshCurrentPath(const glm::vec3& shipPosition);
    void MoveSteeringPoint(const glm::vec3& shipPosition);

    float _lookAheadDistance = 5.0f;
    Ref<WorldUnitBaseMovement> _movement;
    std::shared_ptr<PlottedPathInfo> _targetPath;
    std::shared_ptr<PlottedPathInfo> _returnPath;
    std::shared_ptr<PlottedPathInfo> _currentPath;
    int _currentPathDirection = 1;
    int _currentPathTargetPointIndex = 0;
    int _currentPatTargetPointIndexLast = 0;
    glm::vec3 _currentPathTargetPosition{0.0f};
    float _forwardDrive = 0.0f;
    glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _speedMultiplier = 1.0f;
};

} // namespace sf
