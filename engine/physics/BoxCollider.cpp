/*
 * Reads a box's size from JSON, rejecting negatives, and reports two shapes. worldShape includes
 * the object's scale; localShape leaves it out for cheap comparison.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void BoxCollider::RegisterType(TypeBuilder<BoxCollider>& type)
{
    type.Inherits<Collider>().Field(
        "size",
        [](BoxCollider& box, const Json& json, LoadContext& ctx)
        {
            glm::vec3 size{1.0f};
            FieldCodec<glm::vec3>::Read(size, json, ctx);
            if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
                ctx.Fail("a box size cannot be negative");
            box._size = size;
        },
        "edge lengths in the object's local units");
}

glm::vec3 BoxCollider::worldHalfExtents() const
{
    // A mirrored scale must not give negative extents: size (2, 1, 1) under scale (-3, 1, 1) gives
    // (3, 0.5, 0.5).
    return glm::abs(transform().lossyScale() * _size) * 0.5f;
}

Collider::Shape BoxCollider::worldShape() const
{
    Shape shape;
    shape.kind = Shape::eKind::Box;
    shape.halfExtents = worldHalfExtents();
    return shape;
}

Collider::Shape BoxCollider::localShape() const
{
    Shape shape;
    shape.kind = Shape::eKind::Box;
    shape.halfExtents = _size * 0.5f;
    return shape;
}

} // namespace sf
