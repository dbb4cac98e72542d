/*
 * Ties a renderer to its mesh, found by name or handed over in code. Content goes through the
 * "mesh" field and code through SetMesh; both named routes share FindMesh but ask different worlds
 * for the mesh assets. The name and the shared mesh data are replaced together, after the lookup
 * or check has succeeded, so they stay in step.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAssets.h"
#include "engine/render/PrimitiveMeshes.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace sf
{
namespace
{

// Builds the list of primitives from their registered names, quoted and separated by commas, so
// the message follows that list.
std::string UnknownMeshMessage(const std::string& name)
{
    std::string list;
    for (std::string_view known : PrimitiveMeshes::names())
        list += (list.empty() ? "\"" : ", \"") + std::string(known) + "\"";
    return fmt::format("no mesh is named \"{}\"; the meshes are {} and the mesh assets of the catalog", name, list);
}

// A primitive by name, else a mesh asset by key; null when neither has it. Throws ContentError for a mesh
// asset that does not build.
std::shared_ptr<const Mesh> FindMesh(MeshAssets& assets, const std::string& name)
{
    // Primitives come first, so an asset whose key equals a primitive's name is not reached from
    // here.
    if (auto primitive = PrimitiveMeshes::Find(name))
        return primitive;
    // Asking Contains first turns an unknown key into null, leaving exceptions for assets that
    // exist but fail to build.
    return assets.Contains(name) ? assets.Load(name) : nullptr;
}

} // namespace

void MeshRenderer::RegisterType(TypeBuilder<MeshRenderer>& type)
{
    type.Inherits<Renderer>()
        .Field(
            "mesh",
            [](MeshRenderer& r, const Json& v, LoadContext& ctx)
            {
                std::string name;
                FieldCodec<std::string>::Read(name, v, ctx);
                std::shared_ptr<const Mesh> mesh;
                try
                {
                    // Read before the renderer joins its object, so from the world being loaded on this thread.
                    mesh = FindMesh(MeshAssets::OfBound(), name);
                }
                catch (const ContentError& e)
                {
                    ctx.Fail(e.what());
                }
                if (mesh == nullptr)
                    ctx.Fail(UnknownMeshMessage(name));
                r._mesh = std::move(name);
                r._meshData = std::move(mesh);
            },
            "a primitive (\"Box\", \"Sphere\", \"Cylinder\", \"Cone\", \"Plane\", \"Wedge\", \"Hull\", "
            "\"Frustum\") or the key of a mesh asset (\"Meshes/Hulls/VikingLongship\")")
        .Field("unlit", &MeshRenderer::_unlit, "true draws the colour as it is, ignoring the light");
}

void MeshRenderer::SetMesh(const std::string& name)
{
    // Looked up into a local, so a throw leaves the previous mesh in place.
    auto mesh = FindMesh(MeshAssets::Of(world()), name);
    if (mesh == nullptr)
        throw std::invalid_argument(UnknownMeshMessage(name));
    _mesh = name;
    _meshData = std::move(mesh);
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh)
{
    if (mesh != nullptr)
        if (const std::string problem = mesh->Problem(); !problem.empty())
            throw std::invalid_argument("cannot draw a broken mesh: " + problem);
    // A mesh given directly has no name to report, and a null one clears the renderer.
    _mesh.clear();
    _meshData = std::move(mesh);
}

} // namespace sf
