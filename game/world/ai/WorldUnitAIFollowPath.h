#pragma once
// Steers an AI ship along a plotted path every physics step: back to the path along a plotted return path
// when the ship has strayed, then towards a steering point `_lookAheadDistance` ahead along the path.
// What it wants of the ship (forward drive, facing, speed multiplier) is read by the ship's movement.

#include "engine/core/Component.h"
#include "game/world/ai/PlottedPathInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace sf
{

template <typename T> class TypeBuilder;

class WorldUnitAIFollowPath final : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAIFollowPath>& type);

    // Hands a path over: speed multiplier, target path, no return path, and the current path refreshed at
    // once. False (and nothing changes) for an invalid path or a looping one of length 0, which has nowhere
    // to steer to.
    bool SetTargetPath(std::shared_ptr<PlottedPathInfo> path, float speedMultiplier = 1.0f);
    // False for a looping path; true when the steering point is on the path's last point.
    bool IsTargetingEndOfPath() const;

    // One physics step from the ship's position: refresh the current path, move the steering point, steer.
    void Step(const glm::vec3& shipPosition);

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

protected:
    void FixedUpdate() override;

private:
    void RefreshCurrentPath(const glm::vec3& shipPosition);
    void MoveSteeringPoint(const glm::vec3& shipPosition);

    float _lookAheadDistance = 5.0f;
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
