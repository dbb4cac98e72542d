#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world values derived.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf
{

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Returns the cache itself, so a kept reference changes value when a later read rebuilds the
    // matrix. Copy it to keep a snapshot.
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
    void LookAt(const glm::vec3& worldTarget);

    GameObject& gameObject() const { return *_owner; }

    // Marks this transform and all below it as needing their world matrices again.
    void MarkDirty();

private:
    GameObject* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    // Kept with the matrix: walking up the parents for each read was a hot spot of every physics step.
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    // Starts true so that the first read builds the matrix with the parent included.
    mutable bool _dirty = true;
};

} // namespace sf
