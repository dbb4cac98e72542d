#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderFieldReaders.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace sf
{
namespace
{

std::string UnknownMeshMessage(const std::string& name)
{
    std::string list;
    for (std::string_view known : PrimitiveMeshes::names())
        list += (list.empty() ? "\"" : ", \"") + std::string(known) + "\"";
    return fmt::format("no mesh is named \"{}\"; the meshes are {}", name, list);
}

} // namespace

void MeshRenderer::RegisterType(TypeBuilder<MeshRenderer>& type)
{
    type.Field(
            "mesh",
            [](MeshRenderer& r, const Json& v, LoadContext& ctx)
            {
                std::string name;
                FieldCodec<std::string>::Read(name, v, ctx);
                auto mesh = PrimitiveMeshes::Find(name);
                if (mesh == nullptr)
                    ctx.Fail(UnknownMeshMessage(name));
                r._mesh = std::move(name);
                r._meshData = std::move(mesh);
            },
            "a primitive: \"Box\", \"Sphere\", \"Cylinder\", \"Cone\" or \"Plane\"")
        .Field(
            "color",
            [](MeshRenderer& r, const Json& v, LoadContext& ctx) { r._color = render_fields::ReadColor<4>(v, ctx); },
            "[r, g, b, a] from 0 to 1")
        .Field("unlit", &MeshRenderer::_unlit, "true draws the colour as it is, ignoring the light");
}

void MeshRenderer::SetMesh(const std::string& primitiveName)
{
    auto mesh = PrimitiveMeshes::Find(primitiveName);
    if (mesh == nullptr)
        throw std::invalid_argument(UnknownMeshMessage(primitiveName));
    _mesh = primitiveName;
    _meshData = std::move(mesh);
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh)
{
    if (mesh != nullptr)
        if (const std::string problem = mesh->Problem(); !problem.empty())
            throw std::invalid_argument("cannot draw a broken mesh: " + problem);
    _mesh.clear();
    _meshData = std::move(mesh);
}

} // namespace sf
