/*
 * Builds meshes from JSON files of parts and caches them by asset key. Load checks the cache, then
 * the catalog, reads the file and hands it to Compose, which makes each part from a built-in shape
 * or, through Load again, from another mesh, and adds its placed copies to one builder. A list of
 * the keys being loaded runs through this recursion to catch loops. Bad content throws
 * ContentError, with each enclosing part putting its own file and index in front of the message.
 */
#include "engine/render/MeshAssets.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PrimitiveMeshes.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

namespace sf
{
namespace
{

// A field newly read by Compose or BuildShape must be listed here as well, or PartReader refuses
// every part that uses it.
constexpr std::array<std::string_view, 12> kPartKeys = {
    "name", "shape", "mesh", "position", "rotation", "scale", "color", "segments", "rings", "top", "repeat", "mirrorX"};
// A mesh part nested this deep is surely a loop the cycle check missed; a guard, not a limit content meets.
constexpr std::size_t kMaxNesting = 16;

// Reads one part, every error naming the file and the part.
class PartReader
{
public:
    PartReader(const std::string& fileName, const Json& node, std::size_t index) : _node(&node)
    {
        _where = fmt::format("{}: part {}", fileName, index);
        if (!node.is_object())
            Fail("a part is an object");
        if (auto name = node.find("name"); name != node.end())
        {
            if (!name->is_string())
                Fail("\"name\" is a string");
            // Added as soon as it is known, so that later errors carry it, as in "ship.json: part
            // 2 'mast'".
            _where += fmt::format(" '{}'", name->get<std::string>());
        }
        // Refusing unknown fields makes a misspelt one fail the load instead of silently leaving
        // its default.
        for (const auto& [key, value] : node.items())
            if (std::find(kPartKeys.begin(), kPartKeys.end(), key) == kPartKeys.end())
                Fail(fmt::format("unknown field \"{}\"", key));
    }

    const std::string& where() const { return _where; }
    // Being noreturn lets the readers use a value right after its check, and lets BuildShape end
    // without a return.
    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(_where + ": " + message); }

    // Null when the field is absent. The pointer leads into the JSON document, so it lasts no
    // longer than the document does.
    const Json* Get(const char* key) const
    {
        auto it = _node->find(key);
        return it == _node->end() ? nullptr : &*it;
    }

    // The field must be present, since the result of Get is used unchecked; callers test for it
    // first.
    std::string String(const char* key) const
    {
        const Json* value = Get(key);
        if (!value->is_string() || value->get<std::string>().empty())
            Fail(fmt::format("\"{}\" is a non-empty string", key));
        return value->get<std::string>();
    }

    float Number(const Json& value, const char* what) const
    {
        // The finite test is made on the float, so a number such as 1e39, fine as a double, is
        // refused because it overflows.
        if (!value.is_number() || !std::isfinite(value.get<float>()))
            Fail(fmt::format("{} must be a number", what));
        return value.get<float>();
    }

    glm::vec3 Vector(const char* key, glm::vec3 fallback) const
    {
        const Json* value = Get(key);
        if (value == nullptr)
            return fallback;
        return Vector(*value, key);
    }

    glm::vec3 Vector(const Json& value, const char* what) const
    {
        if (!value.is_array() || value.size() != 3)
            Fail(fmt::format("\"{}\" is [x, y, z]", what));
        return {Number(value[0], what), Number(value[1], what), Number(value[2], what)};
    }

    glm::vec3 Scale() const
    {
        const Json* value = Get("scale");
        if (value == nullptr)
            return glm::vec3(1.0f);
        // A single number scales all axes alike: 2 becomes (2, 2, 2). Negative values pass; only 0
        // is refused, on any axis.
        const glm::vec3 scale = value->is_number() ? glm::vec3(Number(*value, "scale")) : Vector(*value, "scale");
        for (int axis = 0; axis < 3; ++axis)
            if (scale[axis] == 0.0f)
                Fail("a scale of 0 flattens the part to nothing");
        return scale;
    }

    std::optional<glm::vec4> Color() const
    {
        const Json* value = Get("color");
        // No colour is kept distinct from white, so that the builder can be told the part sets
        // none.
        if (value == nullptr)
            return std::nullopt;
        if (!value->is_array() || (value->size() != 3 && value->size() != 4))
            Fail("\"color\" is [r, g, b] or [r, g, b, a]");
        // Starting from ones gives a three-channel colour an alpha of 1.
        glm::vec4 color(1.0f);
        for (std::size_t i = 0; i < value->size(); ++i)
        {
            color[static_cast<glm::length_t>(i)] = Number((*value)[i], "a colour channel");
            if (color[static_cast<glm::length_t>(i)] < 0.0f || color[static_cast<glm::length_t>(i)] > 1.0f)
                Fail(fmt::format("colour channels go from 0 to 1, found {}", color[static_cast<glm::length_t>(i)]));
        }
        return color;
    }

    int Count(const char* key, int fallback, int least) const
    {
        const Json* value = Get(key);
        if (value == nullptr)
            return fallback;
        // A number written as 5.0 is a float in JSON, so it is refused even though it is whole.
        if (!value->is_number_integer() || value->get<int>() < least)
            Fail(fmt::format("\"{}\" is a whole number of at least {}", key, least));
        return value->get<int>();
    }

    bool Flag(const char* key) const
    {
        const Json* value = Get(key);
        if (value == nullptr)
            return false;
        if (!value->is_boolean())
            Fail(fmt::format("\"{}\" is true or false", key));
        return value->get<bool>();
    }

private:
    // Not owned: the document must outlive the reader.
    const Json* _node;
    std::string _where;
};

std::string ShapeList()
{
    std::string list;
    for (std::string_view known : PrimitiveMeshes::names())
        list += (list.empty() ? "\"" : ", \"") + std::string(known) + "\"";
    return list;
}

// A built-in shape, with the part's own segment counts where it gives them.
Mesh BuildShape(const PartReader& part)
{
    const std::string shape = part.String("shape");
    // Read before the shape is known, so a bad count fails even for a shape that has no use for
    // it.
    const int segments = part.Count("segments", MeshBuilder::kDefaultSegments, 3);
    try
    {
        if (shape == "Sphere")
            return MeshBuilder::Sphere(0.5f, segments, part.Count("rings", MeshBuilder::kDefaultRings, 2));
        if (shape == "Cylinder")
            return MeshBuilder::Cylinder(0.5f, 1.0f, segments);
        if (shape == "Cone")
            return MeshBuilder::Cone(0.5f, 1.0f, segments);
        if (shape == "Frustum")
        {
            // The top ring's size as a share of the bottom's.
            const Json* top = part.Get("top");
            // With "top" at 0.4 the radii are 0.5 below and 0.2 above; 0 closes the top to a
            // point.
            const float ratio = top == nullptr ? 0.5f : part.Number(*top, "\"top\"");
            if (ratio < 0.0f || ratio > 1.0f)
                part.Fail(fmt::format("\"top\" goes from 0 to 1, found {}", ratio));
            return MeshBuilder::Frustum(0.5f, 0.5f * ratio, 1.0f, segments);
        }
    }
    catch (const std::invalid_argument& e)
    {
        // Turns the builder's refusal of a value into a content error that names the part.
        part.Fail(e.what());
    }
    // Names not handled above are looked up among the ready-made primitives, and the mesh is
    // copied out.
    if (auto primitive = PrimitiveMeshes::Find(shape))
        return *primitive;
    part.Fail(fmt::format("no shape is named \"{}\"; the shapes are {}", shape, ShapeList()));
}

} // namespace

MeshAssets::MeshAssets(AssetCatalog catalog) : _catalog(std::move(catalog)) {}

namespace
{
struct DefaultMeshAssets
{
    MeshAssets assets{[]
                      {
                          // With no assets folder found, the catalog is a default-built one rather
                          // than an error at this point.
                          const std::filesystem::path root = AssetCatalog::FindDefaultRoot();
                          return root.empty() ? AssetCatalog() : AssetCatalog(root);
                      }()};
};
} // namespace

namespace
{
// Meshes over the default assets folder, for worlds without a MeshAssets service (tests, tools); one per
// thread, so that worlds on other threads never share a cache.
MeshAssets& DefaultsOfThisThread()
{
    // Built on a thread's first call and destroyed when that thread ends, so the reference must
    // not outlive it.
    thread_local DefaultMeshAssets defaults;
    return defaults.assets;
}
} // namespace

MeshAssets& MeshAssets::Of(World& world)
{
    if (MeshAssets* service = world.service<MeshAssets>())
        return *service;
    return DefaultsOfThisThread();
}

MeshAssets& MeshAssets::OfBound()
{
    World* world = World::bound();
    return world != nullptr ? Of(*world) : DefaultsOfThisThread();
}

void MeshAssets::UseCatalog(AssetCatalog catalog)
{
    _catalog = std::move(catalog);
    // A key may name another file in the new catalog, so the old meshes can't be reused. Those
    // already handed out live on through their shared pointers.
    _cache.clear();
}

// Checks only the catalog entry; the file isn't read, so Load can still fail on its content.
bool MeshAssets::Contains(const std::string& key) const
{
    const AssetEntry* entry = _catalog.Find(key);
    return entry != nullptr && entry->type == kAssetType;
}

std::shared_ptr<const Mesh> MeshAssets::Load(const std::string& key)
{
    std::vector<std::string> loading;
    return Load(key, loading);
}

std::shared_ptr<const Mesh> MeshAssets::Load(const std::string& key, std::vector<std::string>& loading)
{
    // A mesh enters the cache only after it is composed, so one still in progress is missed here
    // and reaches the loop check below.
    if (auto it = _cache.find(key); it != _cache.end())
        return it->second;
    const AssetEntry* entry = _catalog.Find(key);
    if (entry == nullptr)
        throw ContentError(fmt::format("no mesh asset has the key \"{}\"", key));
    if (entry->type != kAssetType)
        throw ContentError(fmt::format("\"{}\" is a {}, not a {}", key, entry->type, kAssetType));
    // If a contains b and b contains a, the third call finds a in the list [a, b] and stops.
    if (std::find(loading.begin(), loading.end(), key) != loading.end())
        throw ContentError(fmt::format("{}: the mesh contains itself", entry->path));
    // The outermost mesh sees a size of 0, so sixteen levels below it pass and the next, at size
    // 17, is refused.
    if (loading.size() > kMaxNesting)
        throw ContentError(fmt::format("{}: meshes nest more than {} deep here", entry->path, kMaxNesting));
    loading.push_back(key);
    const Json document = ReadJsonFile(_catalog.PathOf(*entry));
    auto mesh = std::make_shared<const Mesh>(Compose(document, entry->path, loading));
    // Removing the key lets sibling parts use the same mesh again without looking like a loop. An
    // exception skips this, but it also abandons every level above, and the list goes with the
    // outermost call.
    loading.pop_back();
    // Failed loads are never stored, so asking again reads the file again.
    _cache.emplace(key, mesh);
    return mesh;
}

Mesh MeshAssets::Compose(const Json& document, const std::string& fileName, std::vector<std::string>& loading)
{
    // The order matters: "parts" is looked up only once the document is known to be an object that
    // has it.
    if (!document.is_object() || !document.contains("parts") || !document["parts"].is_array() ||
        document["parts"].empty())
        throw ContentError(fileName + ": a mesh file is {\"parts\": [...]} with at least one part");
    for (const auto& [key, value] : document.items())
        if (key != "parts")
            throw ContentError(fmt::format("{}: unknown field \"{}\"", fileName, key));

    MeshBuilder builder;
    const Json& parts = document["parts"];
    for (std::size_t index = 0; index < parts.size(); ++index)
    {
        const PartReader part(fileName, parts[index], index);
        const bool isShape = part.Get("shape") != nullptr;
        // The two flags are equal when the part has both fields or neither, and both cases are
        // errors.
        if (isShape == (part.Get("mesh") != nullptr))
            part.Fail("a part has either a \"shape\" or a \"mesh\"");
        Mesh source;
        if (isShape)
        {
            source = BuildShape(part);
        }
        else
        {
            try
            {
                source = *Load(part.String("mesh"), loading);
            }
            catch (const ContentError& e)
            {
                // Nested failures read from the outside in: this file and part, then the inner
                // file and its part.
                part.Fail(e.what());
            }
        }
        const glm::vec3 position = part.Vector("position", glm::vec3(0.0f));
        const glm::quat rotation = math::FromEuler(part.Vector("rotation", glm::vec3(0.0f)));
        const glm::vec3 scale = part.Scale();
        const std::optional<glm::vec4> color = part.Color();
        const bool mirror = part.Flag("mirrorX");
        // Without "repeat" these give a single copy, neither stepped nor turned.
        int copies = 1;
        glm::vec3 step(0.0f);
        glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
        if (const Json* repeat = part.Get("repeat"))
        {
            // Counts the fields allowed here: with "count" and "step" it is 2, so a third, unknown
            // field makes the sizes differ and fails the check.
            const std::size_t known = std::size_t{1} + repeat->contains("step") + repeat->contains("turn");
            if (!repeat->is_object() || !repeat->contains("count") || !(*repeat)["count"].is_number_integer() ||
                (*repeat)["count"].get<int>() < 1 || repeat->size() != known)
                part.Fail("\"repeat\" is {\"count\": 1 or more, \"step\": [x, y, z], \"turn\": [x, y, z] degrees}");
            copies = (*repeat)["count"].get<int>();
            if (repeat->contains("step"))
                step = part.Vector((*repeat)["step"], "repeat step");
            if (repeat->contains("turn"))
                turn = math::FromEuler(part.Vector((*repeat)["turn"], "repeat turn"));
        }
        // Scale acts first, along the part's own axes, and then the rotation. It is the same for
        // every copy, so it is worked out once.
        const glm::mat4 rotateScale = glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
        glm::quat turned(1.0f, 0.0f, 0.0f, 0.0f);
        // Copy n is turned n times and copy 0 not at all: a count of 4 with a turn of [0, 90, 0]
        // stands at 0, 90, 180 and 270 degrees. The step is applied before the turn, so it is
        // carried round with it.
        for (int copy = 0; copy < copies; ++copy, turned = turn * turned)
        {
            // Each copy steps on from the last and turns about the mesh's origin: rows, rings, stacks.
            const glm::mat4 placed = glm::mat4_cast(turned) *
                                     glm::translate(glm::mat4(1.0f), position + step * static_cast<float>(copy)) *
                                     rotateScale;
            builder.Add(source, placed, color);
            // The mirror acts after the placement, across the mesh's own x = 0 plane, so a copy at
            // x = 2 gets a twin at x = -2. A count of 3 thus adds six pieces.
            if (mirror)
                builder.Add(source, glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}) * placed, color);
        }
    }
    return std::move(builder).Build();
}

} // namespace sf
