#pragma once
// Builds objects from scene and template documents: a tree of objects with their components and field
// values, references inside the document by local id, nested templates and asset keys by catalog key.
//
//   {"objects": [{"id": "ship", "name": "Ship", "position": [0, 0, 5], "rotation": [0, 90, 0],
//                 "components": [{"type": "WorldUnitHealth", "maxHp": 100}],
//                 "children": [{"template": "Templates/Turret", "name": "Turret"}]}]}
//
// A load constructs everything, resolves the references, then runs Awake and OnEnable for the lot; an
// error names the file and the object, and leaves nothing half-built behind.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Json.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sf
{

class GameObject;
class LoadContext;
class Scene;
class TypeRegistry;
class World;

class DocumentLoader
{
public:
    DocumentLoader(World& world, const TypeRegistry& registry, const AssetCatalog& catalog);

    // The parsed document of a catalog key or a resource path (cached). Throws ContentError.
    const Json& Document(const std::string& key);
    const Json& ResourceDocument(const std::string& resourcePath);

    std::vector<GameObject*> Instantiate(const Json& document, const std::string& fileName, Scene* scene,
                                         GameObject* parent);
    // The single root of a template document, under `parent` (or a root of `scene`).
    GameObject* InstantiateTemplate(const std::string& key, GameObject* parent, Scene* scene = nullptr);
    GameObject* InstantiateResource(const std::string& resourcePath, GameObject* parent);
    // A new scene beside the loaded ones, named after the key unless a name is given.
    Scene& LoadScene(const std::string& key, const std::string& sceneName = {});

    const AssetCatalog& catalog() const { return *_catalog; }
    World& world() const { return *_world; }

private:
    GameObject* BuildObject(const Json& node, LoadContext& ctx, Scene* scene, GameObject* parent, int depth);
    void BuildComponents(GameObject& object, const Json& components, LoadContext& ctx);
    GameObject* BuildNestedTemplate(const Json& node, LoadContext& ctx, Scene* scene, GameObject* parent, int depth);
    void ApplyTransform(GameObject& object, const Json& node, LoadContext& ctx);

    World* _world;
    const TypeRegistry* _registry;
    const AssetCatalog* _catalog;
    // Looked up for every template placed mid-battle; keys share long prefixes, so a hash beats a tree.
    std::unordered_map<std::string, Json> _documents;
};

} // namespace sf
