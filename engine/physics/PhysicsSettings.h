#pragma once
// The physics content of a game: gravity and the layer table, read from the catalog's physics settings.

#include "engine/core/Json.h"
#include "engine/physics/PhysicsLayers.h"

#include <glm/glm.hpp>

#include <string>

namespace sf
{

class AssetCatalog;

struct PhysicsSettings
{
    static constexpr const char* kAssetKey = "Physics/Settings";

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    PhysicsLayers layers;

    // {"gravity": [x, y, z], "layers": [...], "ignoredPairs": [...]}; throws ContentError naming `fileName`.
    static PhysicsSettings FromJson(const Json& json, const std::string& fileName);
    // The settings under kAssetKey; throws ContentError when the key or the file is missing or bad.
    static PhysicsSettings Load(const AssetCatalog& catalog);
};

} // namespace sf
