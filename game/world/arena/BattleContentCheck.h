#pragma once
// The battle area's content checks: the battle definitions load and cover every battle the backend
// offers, and each arena's art scene loads with a navigation mesh that has triangles, usable paths and
// enough user spawn points for its battles, and whose stored mesh is what its land bakes to today.

#include <string>
#include <vector>

namespace sf
{

class AssetCatalog;
class ContentCheckRegistry;
class DocumentLoader;

// Adds the check "battles and arenas".
void RegisterBattleContentChecks(ContentCheckRegistry& registry);

// An arena's navigation mesh as its land bakes to now: the mesh asset it names and the bytes as text.
struct ArenaNavMeshBake
{
    std::string arena;
    std::string asset;
    std::string data;
};

// Loads the art scene of every arena of the battle list in turn and bakes each mesh that names a stored
// asset; what the stored assets must hold. Throws ContentError when a scene cannot load.
std::vector<ArenaNavMeshBake> BakeArenaNavMeshes(DocumentLoader& documents, const AssetCatalog& catalog);

} // namespace sf
