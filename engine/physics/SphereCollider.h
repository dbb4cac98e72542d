#pragma once
// A sphere collider: `radius` in the object's local units, scaled by the largest axis of its scale.

#include "engine/physics/Collider.h"

namespace sf
{

class SphereCollider final : public Collider
{
public:
    static void RegisterType(TypeBuilder<SphereCollider>& type);

    float radius() const { return _radius; }
    // Safe to animate: the physics world rebuilds the shape before the next step or query.
    void SetRadius(float radius) { _radius = radius < 0.0f ? 0.0f : radius; }
    float worldRadius() const;
    Shape worldShape() const override;
    Shape localShape() const override;

private:
    float _radius = 0.5f;
};

} // namespace sf
