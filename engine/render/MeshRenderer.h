#pragma once
// Draws a mesh at its object's transform in one colour, lit by the directional light or unlit. The mesh is
// a primitive named in content ("Box", "Sphere", "Cylinder", "Cone", "Plane") or one built in code.

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyOverrides.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace sf
{

struct Mesh;

class MeshRenderer final : public Component
{
public:
    static void RegisterType(TypeBuilder<MeshRenderer>& type);

    // The primitive's name; empty for a mesh set from code, or none.
    const std::string& mesh() const { return _mesh; }
    // Null draws nothing.
    const std::shared_ptr<const Mesh>& meshData() const { return _meshData; }
    // Throws std::invalid_argument for a name that is not a primitive.
    void SetMesh(const std::string& primitiveName);
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    // The authored colour; what is drawn is EffectiveColor().
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    bool unlit() const { return _unlit; }
    void SetUnlit(bool unlit) { _unlit = unlit; }

    MaterialPropertyOverrides& propertyOverrides() { return _propertyOverrides; }
    const MaterialPropertyOverrides& propertyOverrides() const { return _propertyOverrides; }
    glm::vec4 EffectiveColor() const { return _propertyOverrides.ResolveColor(_color); }

private:
    std::string _mesh;
    std::shared_ptr<const Mesh> _meshData;
    glm::vec4 _color{1.0f};
    bool _unlit = false;
    MaterialPropertyOverrides _propertyOverrides;
};

} // namespace sf
