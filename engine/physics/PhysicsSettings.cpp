/*
 * Turns the physics settings JSON into a PhysicsSettings. The layer table is required and parsed
 * first, while a missing gravity keeps its default. Load finds the file through the catalog and
 * passes its JSON to FromJson, with the entry's path as the name for errors.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace sf
{

PhysicsSettings PhysicsSettings::FromJson(const Json& json, const std::string& fileName)
{
    PhysicsSettings settings;
    settings.layers = PhysicsLayers::FromJson(json, fileName);
    if (json.contains("gravity"))
    {
        LoadContext ctx(fileName, nullptr);
        ctx.SetField("gravity");
        FieldCodec<glm::vec3>::Read(settings.gravity, json["gravity"], ctx);
    }
    return settings;
}

PhysicsSettings PhysicsSettings::Load(const AssetCatalog& catalog)
{
    const AssetEntry* entry = catalog.Find(kAssetKey);
    if (entry == nullptr)
        throw ContentError(std::string("no asset has the key \"") + kAssetKey + "\"");
    return FromJson(ReadJsonFile(catalog.PathOf(*entry)), entry->path);
}

} // namespace sf
