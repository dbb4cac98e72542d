#pragma once
// A box collider: `size` in the object's local units, scaled by the object's scale per axis.

#include "engine/physics/Collider.h"

namespace sf
{

class BoxCollider final : public Collider
{
public:
    static void RegisterType(TypeBuilder<BoxCollider>& type);

    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    // Half the size times the absolute scale, per axis.
    glm::vec3 worldHalfExtents() const;
    Shape worldShape() const override;
    Shape localShape() const override;

private:
    glm::vec3 _size{1.0f};
};

} // namespace sf
