/*
 * Keeps position, rotation and scale relative to the parent and works out the world values only
 * when they are read. The local setters store their value and mark this transform and its
 * descendants dirty. The next world read goes through localToWorldMatrix, which refreshes the
 * matrix, world rotation and world scale together, parents first. The world setters convert their
 * argument into the parent's space and then use the local setters.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sf
{

// The early stop holds because a refresh cleans the parents before the child, so a clean transform
// has no dirty ancestor.
void Transform::MarkDirty()
{
    // A dirty transform always has dirty descendants, so the walk can stop early.
    if (_dirty)
        return;
    _dirty = true;
    for (std::size_t i = 0; i < _owner->childCount(); ++i)
        _owner->child(i)->transform().MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& position)
{
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale)
{
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    SetLocalRotation(math::FromEuler(degrees));
}
glm::vec3 Transform::localEulerAngles() const
{
    return math::ToEuler(_localRotation);
}

const glm::mat4& Transform::localToWorldMatrix() const
{
    if (_dirty)
    {
        // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position
        // (5,0,0), the point (1,0,0) becomes (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        const GameObject* parent = _owner->parent();
        if (parent != nullptr)
        {
            const Transform& above = parent->transform();
            _localToWorld = above.localToWorldMatrix() * local;
            _worldRotation = glm::normalize(above.rotation() * _localRotation);
            // Multiplied axis by axis, so the skew of a child rotated under an unevenly scaled
            // parent shows in the matrix but not here.
            _worldScale = above.lossyScale() * _localScale;
        }
        else
        {
            _localToWorld = local;
            _worldRotation = _localRotation;
            _worldScale = _localScale;
        }
        _dirty = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::worldToLocalMatrix() const
{
    // Inverted afresh on each call; needs a nonzero scale on every axis, here and in the
    // ancestors.
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const
{
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const
{
    // Called for its side effect: it refreshes _worldRotation if dirty.
    localToWorldMatrix();
    return _worldRotation;
}

glm::vec3 Transform::lossyScale() const
{
    localToWorldMatrix();
    return _worldScale;
}

glm::vec3 Transform::eulerAngles() const
{
    return math::ToEuler(rotation());
}

void Transform::SetPosition(const glm::vec3& position)
{
    const GameObject* parent = _owner->parent();
    // Under an unrotated parent at (10,0,0) with scale 2, world (14,0,0) is stored as local
    // (2,0,0).
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation)
{
    const GameObject* parent = _owner->parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::forward() const
{
    return rotation() * math::kForward;
}
glm::vec3 Transform::right() const
{
    return rotation() * math::kRight;
}
glm::vec3 Transform::up() const
{
    return rotation() * math::kUp;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const
{
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const
{
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const
{
    // Rotation only: position and scale have no effect, so the length is kept.
    return rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const
{
    return glm::inverse(rotation()) * worldDirection;
}

void Transform::LookAt(const glm::vec3& worldTarget)
{
    SetRotation(math::LookRotation(worldTarget - position(), math::kUp, rotation()));
}

} // namespace sf
