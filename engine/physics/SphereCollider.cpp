/*
 * Loads a sphere's radius from scene data and describes the sphere to physics in two forms. The
 * local shape carries the stored radius as it is, while the world shape takes it through
 * worldRadius, which reads the transform afresh on each call.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace sf
{

void SphereCollider::RegisterType(TypeBuilder<SphereCollider>& type)
{
    type.Inherits<Collider>()
        .Field(
            "radius",
            [](SphereCollider& sphere, const Json& json, LoadContext& ctx)
            {
                float radius = 0.5f;
                FieldCodec<float>::Read(radius, json, ctx);
                if (radius < 0.0f)
                    ctx.Fail("a sphere radius cannot be negative");
                sphere._radius = radius;
            },
            "radius in the object's local units")
        .Method("SetRadius", &SphereCollider::SetRadius);
}

float SphereCollider::worldRadius() const
{
    // A sphere cannot stretch unevenly, so the largest axis wins, and abs keeps mirrored objects
    // positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    return _radius * std::max({scale.x, scale.y, scale.z});
}

Collider::Shape SphereCollider::worldShape() const
{
    Shape shape;
    shape.kind = Shape::eKind::Sphere;
    shape.radius = worldRadius();
    return shape;
}

Collider::Shape SphereCollider::localShape() const
{
    Shape shape;
    shape.kind = Shape::eKind::Sphere;
    shape.radius = _radius;
    return shape;
}

} // namespace sf
