/*
 * Turns the arena into a navigation mesh and publishes it to the world. Awake either decodes the
 * stored text of a baked asset or bakes from CollectGeometry, which describes the sea as one quad
 * and the land as obstacles with a footprint and a height range. The result stays in this
 * component and the world holds only a pointer to it, so OnDestroy withdraws that pointer. Readers
 * go through Current, which hides a mesh that did not load.
 */
#include "game/world/ai/WorldNavMesh.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/ConsoleDebug.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

namespace sf
{

void WorldNavMesh::RegisterType(TypeBuilder<WorldNavMesh>& type)
{
    // The agent and cell values live inside `_settings`, so they are read through small functions
    // instead of member pointers.
    type.Field("_seaCentre", &WorldNavMesh::_seaCentre, "centre of the sea rectangle ships sail on")
        .Field("_seaSize", &WorldNavMesh::_seaSize, "size of the sea rectangle (x and z)")
        .Field("_landLayer", &WorldNavMesh::_landLayer, "layer whose solid boxes cut the sea")
        .Field(
            "_agentRadius",
            [](WorldNavMesh& m, const Json& j, LoadContext& c)
            { FieldCodec<float>::Read(m._settings.agentRadius, j, c); },
            "ship radius kept clear of land")
        .Field(
            "_agentHeight",
            [](WorldNavMesh& m, const Json& j, LoadContext& c)
            { FieldCodec<float>::Read(m._settings.agentHeight, j, c); },
            "ship height")
        .Field(
            "_agentMaxSlope",
            [](WorldNavMesh& m, const Json& j, LoadContext& c)
            { FieldCodec<float>::Read(m._settings.agentMaxSlope, j, c); },
            "steepest floor, degrees")
        .Field(
            "_cellSize",
            [](WorldNavMesh& m, const Json& j, LoadContext& c) { FieldCodec<float>::Read(m._settings.cellSize, j, c); },
            "bake resolution across")
        .Field(
            "_cellHeight",
            [](WorldNavMesh& m, const Json& j, LoadContext& c)
            { FieldCodec<float>::Read(m._settings.cellHeight, j, c); },
            "bake resolution up")
        .Field("_bakedNavMesh", &WorldNavMesh::_bakedNavMesh, "the baked mesh asset; empty bakes at load");
}

NavGeometry WorldNavMesh::CollectGeometry() const
{
    NavGeometry geometry;
    // Only x and z of the size count; the height of the sea comes from its centre.
    geometry.AddQuad(_seaCentre, _seaSize.x, _seaSize.z);
    std::optional<int> landLayer;
    if (const auto* layers = world().service<LayerNames>())
        landLayer = layers->IndexOf(_landLayer);
    // Without a LayerNames service, or with a layer name it does not know, the sea stays uncut.
    if (!landLayer)
        return geometry;
    // Land may sit anywhere in the arena, not just below this object, so the search starts at the
    // topmost parent.
    const GameObject* top = &gameObject();
    while (top->parent() != nullptr)
        top = top->parent();
    std::vector<BoxCollider*> boxes;
    top->GetComponentsInChildren(boxes, true);
    for (const BoxCollider* box : boxes)
    {
        if (box->isTrigger() || box->gameObject().layer() != *landLayer)
            continue;
        const glm::vec3 centre = box->worldCenter();
        const glm::quat rotation = box->worldRotation();
        const glm::vec3 half = box->worldHalfExtents();
        NavObstacle obstacle;
        // The range spans the centres of the bottom and top faces: a centre at y = 2 with a half
        // height of 3 gives -1 to 5. Taking the minimum and maximum keeps it in order for a box
        // turned upside down.
        float minY = centre.y;
        float maxY = centre.y;
        // The footprint of an upright box: its four corners seen from above, in order round the box.
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)})
            obstacle.footprint.push_back(centre + rotation * glm::vec3(corner.x * half.x, 0.0f, corner.y * half.z));
        for (const float sy : {-1.0f, 1.0f})
        {
            const float y = (centre + rotation * glm::vec3(0.0f, sy * half.y, 0.0f)).y;
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        obstacle.minY = minY;
        obstacle.maxY = maxY;
        geometry.obstacles.push_back(std::move(obstacle));
    }
    return geometry;
}

Json WorldNavMesh::BakedAssetJson(const std::vector<std::uint8_t>& data)
{
    return Json{{"data", EncodeNavMeshData(data)}};
}

std::string WorldNavMesh::ReadBakedAssetText(const std::string& key)
{
    const AssetCatalog* catalog = AssetLoader::catalog();
    const AssetEntry* entry = catalog != nullptr ? catalog->Find(key) : nullptr;
    // A missing catalog ends here as well, so the catalog can be used without a check below.
    if (entry == nullptr)
        throw ContentError("no asset has the key \"" + key + "\"");
    const Json json = ReadJsonFile(catalog->PathOf(*entry));
    if (!json.is_object() || !json.contains("data") || !json["data"].is_string())
        throw ContentError(entry->path + ": a baked navigation mesh needs a \"data\" string");
    return json["data"].get<std::string>();
}

const NavMesh* WorldNavMesh::Current(const World& world)
{
    // Being registered does not prove the mesh is usable, since Awake registers it even after a
    // failed load.
    const NavMesh* mesh = world.service<NavMesh>();
    return mesh != nullptr && mesh->loaded() ? mesh : nullptr;
}

void WorldNavMesh::Awake()
{
    try
    {
        // A named asset is baked around only when there is no catalog; if reading or decoding it
        // fails, the error is logged and no bake is tried.
        if (!_bakedNavMesh.empty() && AssetLoader::catalog() != nullptr)
        {
            _mesh = NavMesh::FromData(DecodeNavMeshData(ReadBakedAssetText(_bakedNavMesh.key)));
            // Set after the decoding, so it stays false when that throws.
            _isFromBakedAsset = true;
        }
        else
        {
            _mesh = NavMesh::FromData(Bake());
        }
    }
    catch (const std::exception& e)
    {
        DebugEx::LogError(DebugLoggerChannels::kGeneral,
                          gameObject().Path() + ": the navigation mesh could not load: " + e.what());
    }
    // The world gets the address of a member, so this component must not go away without OnDestroy
    // clearing it.
    world().SetService<NavMesh>(&_mesh);
}

void WorldNavMesh::OnDestroy()
{
    // If another mesh has been registered in the meantime, it stays in place.
    if (world().service<NavMesh>() == &_mesh)
        world().SetService<NavMesh>(nullptr);
}

} // namespace sf
