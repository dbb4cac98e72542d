#pragma once
// Meshes as content: a JSON file of placed parts (built-in shapes or other mesh assets, each with its
// position, rotation, scale and colour) composed into one mesh, found by catalog key, built once and shared.
//
//   {"parts": [{"name": "Hull", "shape": "Hull", "position": [0, 0.4, 0], "scale": [1.6, 0.8, 5],
//               "color": [0.45, 0.3, 0.18]},
//              {"name": "Shields", "shape": "Cylinder", "segments": 8, "position": [0.8, 0.7, -1.5],
//               "rotation": [0, 0, 90], "scale": [0.5, 0.06, 0.5], "mirrorX": true,
//               "repeat": {"count": 6, "step": [0, 0, 0.55]}},
//              {"name": "Oars", "shape": "Box", "position": [1.2, 0, 0], "repeat": {"count": 8, "turn": [0, 45, 0]}},
//              {"name": "Prow", "mesh": "Meshes/Parts/DragonHead", "position": [0, 1.2, 2.6]}]}

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sf
{

struct Mesh;
class World;

class MeshAssets
{
public:
    // The catalog type of mesh files.
    static constexpr std::string_view kAssetType = "Mesh";

    explicit MeshAssets(AssetCatalog catalog);

    // The world's meshes, where renderers in content find theirs: its MeshAssets service (the game's
    // services install one over their catalog), or for a world without one, the thread's meshes over the
    // default assets folder.
    static MeshAssets& Of(World& world);
    // Those of the world bound to the calling thread (see World::bound), for content read before its
    // object joins a world.
    static MeshAssets& OfBound();
    // Swaps the catalog and forgets what was built from the old one.
    void UseCatalog(AssetCatalog catalog);

    const AssetCatalog& catalog() const { return _catalog; }
    // Whether the key names a mesh file in the catalog.
    bool Contains(const std::string& key) const;
    // Built on first use. Throws ContentError naming the file and the part for a bad file, and the key for
    // one that is not a mesh.
    std::shared_ptr<const Mesh> Load(const std::string& key);
    std::size_t cachedCount() const { return _cache.size(); }

private:
    std::shared_ptr<const Mesh> Load(const std::string& key, std::vector<std::string>& loading);
    Mesh Compose(const Json& document, const std::string& fileName, std::vector<std::string>& loading);

    AssetCatalog _catalog;
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> _cache;
};

} // namespace sf
