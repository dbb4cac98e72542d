#pragma once
// The battle's camera rig: keeps its object (the one that carries the camera) at an offset from a target and
// looking at a point above it, easing toward that pose on game time so the view glides with the ship
// instead of jerking with every turn.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf
{

class Camera;
class GameObject;

class FollowCamera final : public Component
{
public:
    // Late, after everything that moves a target this frame.
    static constexpr int kExecutionOrder = 900;
    static void RegisterType(TypeBuilder<FollowCamera>& type);

    // Follows and looks at `target`; null stops following and leaves the camera where it is. The first
    // target ever set is snapped to, later ones are glided to.
    void SetTarget(GameObject* target);
    GameObject* target() const { return _target.Get(); }
    // Jumps straight to the wanted pose (a cut).
    void SnapToTarget();

    // The camera driven: the one on this object unless content names another below it.
    Camera* camera() const;
    const glm::vec3& followOffset() const { return _followOffset; }
    const glm::vec3& lookAtOffset() const { return _lookAtOffset; }
    float positionSmoothTime() const { return _positionSmoothTime; }
    float rotationSmoothTime() const { return _rotationSmoothTime; }
    bool isOffsetTurnedWithTarget() const { return _isOffsetTurnedWithTarget; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
    void SetLookAtOffset(const glm::vec3& offset) { _lookAtOffset = offset; }
    // Seconds to close most of the gap (about 63%); 0 follows rigidly.
    void SetSmoothTimes(float position, float rotation);

    // Where the rig wants to be for the target's current pose; the current position when there is none.
    glm::vec3 WantedPosition() const;
    // Looking from `from` at the target's look-at point; the current rotation when there is none.
    glm::quat WantedRotation(const glm::vec3& from) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Camera> _camera;
    Ref<GameObject> _target;
    glm::vec3 _followOffset{0.0f, 30.0f, -24.0f};
    glm::vec3 _lookAtOffset{0.0f};
    float _positionSmoothTime = 0.25f;
    float _rotationSmoothTime = 0.1f;
    // On: the offset is in the target's heading frame, so the camera stays behind the ship as it turns.
    bool _isOffsetTurnedWithTarget = false;
    bool _hasFollowed = false;
};

} // namespace sf
