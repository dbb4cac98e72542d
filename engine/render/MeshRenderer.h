#pragma once
// Draws a mesh at its object's transform, lit by the directional light or unlit. The mesh is a primitive
// named in content ("Box", "Hull", ...), a mesh asset by key ("Meshes/Hulls/VikingLongship", see
// MeshAssets) or one built in code. Its colour tints the mesh's own vertex colours: a primitive is white, so
// it shows the colour as it is; a composed mesh keeps its parts' colours under a white tint.

#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace sf
{

struct Mesh;

class MeshRenderer final : public Renderer
{
public:
    static void RegisterType(TypeBuilder<MeshRenderer>& type);

    // The primitive's name or the mesh asset's key; empty for a mesh set from code, or none.
    const std::string& mesh() const { return _mesh; }
    // Null draws nothing.
    const std::shared_ptr<const Mesh>& meshData() const { return _meshData; }
    // Throws std::invalid_argument for a name that is neither a primitive nor a mesh asset, ContentError for a
    // mesh asset that does not build.
    void SetMesh(const std::string& name);
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    bool unlit() const { return _unlit; }
    void SetUnlit(bool unlit) { _unlit = unlit; }

private:
    std::string _mesh;
    std::shared_ptr<const Mesh> _meshData;
    bool _unlit = false;
};

} // namespace sf
