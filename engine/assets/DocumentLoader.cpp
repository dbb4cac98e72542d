/*
 * Turns JSON documents into objects in a World. The public loaders fetch a cached document and
 * pass it to Instantiate, which opens an activation batch and a LoadContext and calls BuildObject
 * for each root. BuildObject recurses through children, and through BuildNestedTemplate for a node
 * that places another template, which gets a context of its own. Ids are collected in the context
 * while the tree is built, and its deferred work runs only afterwards. When a step throws,
 * Instantiate marks the new objects for destruction and rethrows.
 */
#include "engine/assets/DocumentLoader.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace sf
{

namespace
{
// Counts templates inside templates, not children. Roots start at depth 0 and a placement fails
// above 16, so placements at depths 0 to 16 pass and one at depth 17 stops the recursion.
constexpr int kMaxTemplateDepth = 16;
const std::vector<std::string> kObjectKeys{"id",    "name",  "active",     "position", "rotation",
                                           "scale", "layer", "components", "children", "template"};
const std::vector<std::string> kComponentKeys{"type", "enabled"};
} // namespace

// Only pointers are kept, so the world, registry and catalog must outlive the loader.
DocumentLoader::DocumentLoader(World& world, const TypeRegistry& registry, const AssetCatalog& catalog)
    : _world(&world), _registry(&registry), _catalog(&catalog)
{
}

// The reference must survive later insertions: nested templates add documents while an outer one
// is still being walked. An unordered_map keeps its elements in place when it rehashes; a
// container that moves them would break this.
const Json& DocumentLoader::Document(const std::string& key)
{
    if (auto it = _documents.find(key); it != _documents.end())
        return it->second;
    const AssetEntry* entry = _catalog->Find(key);
    if (entry == nullptr)
        throw ContentError("no asset has the key \"" + key + "\"");
    // The right side of an assignment is evaluated first, so a failed read leaves no empty entry
    // and the next call tries again.
    return _documents[key] = ReadJsonFile(_catalog->PathOf(*entry));
}

const Json& DocumentLoader::ResourceDocument(const std::string& resourcePath)
{
    // The prefix keeps a resource apart from a catalog key with the same text, since both share
    // one cache.
    const std::string cacheKey = "resources:" + resourcePath;
    if (auto it = _documents.find(cacheKey); it != _documents.end())
        return it->second;
    auto path = _catalog->FindResource(resourcePath);
    if (!path)
        throw ContentError("no built-in resource at \"" + resourcePath + "\"");
    return _documents[cacheKey] = ReadJsonFile(*path);
}

// A key the node lacks leaves the object's current value alone. That lets the same method set up a
// new object and override just the named parts of a placed template's root.
void DocumentLoader::ApplyTransform(GameObject& object, const Json& node, LoadContext& ctx)
{
    Transform& transform = object.transform();
    if (node.contains("position"))
    {
        ctx.SetField("position");
        glm::vec3 position;
        FieldCodec<glm::vec3>::Read(position, node["position"], ctx);
        transform.SetLocalPosition(position);
    }
    if (node.contains("rotation"))
    {
        ctx.SetField("rotation");
        glm::quat rotation;
        FieldCodec<glm::quat>::Read(rotation, node["rotation"], ctx);
        transform.SetLocalRotation(rotation);
    }
    if (node.contains("scale"))
    {
        ctx.SetField("scale");
        glm::vec3 scale;
        FieldCodec<glm::vec3>::Read(scale, node["scale"], ctx);
        transform.SetLocalScale(scale);
    }
    if (node.contains("layer"))
    {
        ctx.SetField("layer");
        const Json& layer = node["layer"];
        const LayerNames* names = _world->service<LayerNames>();
        std::optional<int> index;
        if (layer.is_number_integer())
            index = layer.get<int>();
        else if (!layer.is_string())
            ctx.Fail("expected a layer name");
        else if (names == nullptr)
            ctx.Fail("no layer names are loaded, so \"" + layer.get<std::string>() + "\" means nothing");
        else
            index = names->IndexOf(layer.get<std::string>());
        // Numbers and names meet here: an unknown name, -1 and kLayerCount itself are all refused.
        // The dereference below relies on Fail not returning.
        if (!index || *index < 0 || *index >= GameObject::kLayerCount)
            ctx.Fail("unknown layer " + layer.dump());
        object.SetLayer(*index);
    }
    if (node.contains("active"))
    {
        ctx.SetField("active");
        bool active = true;
        FieldCodec<bool>::Read(active, node["active"], ctx);
        object.SetActive(active);
    }
    ctx.SetField({});
}

void DocumentLoader::BuildComponents(GameObject& object, const Json& components, LoadContext& ctx)
{
    if (!components.is_array())
        ctx.Fail("\"components\" must be an array");
    for (const auto& node : components)
    {
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
            ctx.Fail("a component needs a \"type\"");
        const std::string typeName = node["type"].get<std::string>();
        ctx.SetComponent(typeName);
        const TypeInfo* type = _registry->Find(typeName);
        if (type == nullptr)
            ctx.Fail("unknown component kind");
        auto component = _registry->Create(typeName);
        if (!component)
            ctx.Fail("this kind cannot be placed (it is abstract)");
        if (node.contains("enabled"))
        {
            ctx.SetField("enabled");
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, node["enabled"], ctx);
            component->SetEnabled(enabled);
            ctx.SetField({});
        }
        _registry->ApplyFields(*component, *type, node, ctx, kComponentKeys);
        // Attached only after its enabled flag and fields are set, so the object never holds a
        // partly configured component.
        object.AttachComponent(std::move(component), type->executionOrder);
        ctx.SetComponent({});
    }
}

// The template is built with its own context, so its ids cannot clash with the placing document's
// or with a second placement of the same template, and errors inside it name its own file.
GameObject* DocumentLoader::BuildNestedTemplate(const Json& node, LoadContext& ctx, Scene* scene, GameObject* parent,
                                                int depth)
{
    if (depth > kMaxTemplateDepth)
        ctx.Fail("templates nest too deep (a template that contains itself?)");
    if (!node["template"].is_string())
        ctx.Fail("\"template\" must be an asset key");
    const std::string key = node["template"].get<std::string>();
    const Json* document = nullptr;
    try
    {
        document = &Document(key);
    }
    catch (const ContentError& e)
    {
        // Raised again through the outer context, so the message belongs to the object that asked
        // for the template.
        ctx.Fail(e.what());
    }
    const AssetEntry* entry = _catalog->Find(key);
    LoadContext inner(entry->path, _registry);
    inner.assetExists = ctx.assetExists;
    if (!document->is_object() || !document->contains("objects") || (*document)["objects"].size() != 1)
        inner.Fail("a template has exactly one root object");
    GameObject* root = BuildObject((*document)["objects"][0], inner, scene, parent, depth + 1);
    // Has to run before return, because inner and the ids it collected end with this call.
    inner.RunDeferred();
    // The placing node may rename, move or deactivate the template's root.
    if (node.contains("name"))
        root->SetName(node["name"].get<std::string>());
    // Runs after the template's own transform, so the placement wins. A root at [0, 1, 0] placed
    // with position [5, 0, 0] ends at [5, 0, 0], not at the sum, and keeps its scale if the node
    // gives none.
    ApplyTransform(*root, node, ctx);
    for (const auto& [key2, value] : node.items())
        if (key2 == "components" || key2 == "children")
            ctx.Fail("a template placement cannot add \"" + key2 + "\"");
    return root;
}

GameObject* DocumentLoader::BuildObject(const Json& node, LoadContext& ctx, Scene* scene, GameObject* parent, int depth)
{
    if (!node.is_object())
        ctx.Fail("an object must be a JSON object");
    // An unnamed placement gets an empty name here only for error paths; the object keeps the name
    // from its template.
    const std::string name = node.value("name", node.contains("template") ? "" : "Object");
    ctx.SetObject(parent ? parent->Path() + "/" + name : name);
    ctx.SetComponent({});
    for (const auto& [key, value] : node.items())
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
            ctx.Fail("unknown key \"" + key + "\"");

    GameObject* object = nullptr;
    if (node.contains("template"))
    {
        object = BuildNestedTemplate(node, ctx, scene, parent, depth);
    }
    else
    {
        object = _world->CreateObject(name, parent, scene);
        ApplyTransform(*object, node, ctx);
        if (node.contains("components"))
            BuildComponents(*object, node["components"], ctx);
        if (node.contains("children"))
        {
            if (!node["children"].is_array())
                ctx.Fail("\"children\" must be an array");
            for (const auto& child : node["children"])
            {
                BuildObject(child, ctx, scene, object, depth);
                // The child left the context pointing at itself, so later errors would otherwise
                // name the wrong object.
                ctx.SetObject(object->Path());
            }
        }
    }
    // The id is added after the object's components and children have been read, so they cannot
    // find it yet; references have to wait for RunDeferred. On a placement the id names the
    // template's root, within the placing document.
    if (node.contains("id"))
    {
        if (!node["id"].is_string())
            ctx.Fail("\"id\" must be a string");
        const std::string id = node["id"].get<std::string>();
        if (ctx.HasLocal(id))
            ctx.Fail("the id \"" + id + "\" is used twice");
        ctx.AddLocal(id, object);
    }
    return object;
}

std::vector<GameObject*> DocumentLoader::Instantiate(const Json& document, const std::string& fileName, Scene* scene,
                                                     GameObject* parent)
{
    std::vector<GameObject*> roots;
    if (scene == nullptr && parent == nullptr)
        scene = _world->activeScene() ? _world->activeScene() : &_world->CreateScene("Default");
    Scene* home = parent ? parent->scene() : scene;
    // New objects are appended, so whatever lies past these counts is this load's.
    const std::size_t before = parent ? parent->childCount() : home->rootCount();
    // Declared outside the try so that it ends after RunDeferred on success, and after the catch
    // block has marked the leftovers on failure. Moving it inside would end it before that
    // marking.
    World::ActivationBatch batch(*_world);
    LoadContext ctx(fileName, _registry);
    ctx.assetExists = [this](const std::string& key) { return _catalog->Contains(key); };
    try
    {
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
            ctx.Fail("expected an object with an \"objects\" array");
        for (const auto& node : document["objects"])
            roots.push_back(BuildObject(node, ctx, scene, parent, 0));
        ctx.SetObject({});
        ctx.RunDeferred();
    }
    catch (...)
    {
        // Nothing half-built stays: the batch skips what is marked and the pass deletes it.
        const std::size_t after = parent ? parent->childCount() : home->rootCount();
        // Goes by position because a root whose build threw never reached the roots list. With 3
        // before and 5 after, indexes 3 and 4 are destroyed; Destroy only marks, so the indexes do
        // not shift.
        for (std::size_t i = before; i < after; ++i)
            (parent ? parent->child(i) : home->root(i))->Destroy();
        throw;
    }
    return roots;
}

GameObject* DocumentLoader::InstantiateTemplate(const std::string& key, GameObject* parent, Scene* scene)
{
    const Json& document = Document(key);
    const AssetEntry* entry = _catalog->Find(key);
    // Exactly one object is required, which also guarantees that front() below has an element.
    if (!document.contains("objects") || document["objects"].size() != 1)
        throw ContentError(entry->path + ": a template has exactly one root object");
    return Instantiate(document, entry->path, scene, parent).front();
}

GameObject* DocumentLoader::InstantiateResource(const std::string& resourcePath, GameObject* parent)
{
    const Json& document = ResourceDocument(resourcePath);
    if (!document.contains("objects") || document["objects"].size() != 1)
        throw ContentError(resourcePath + ": a template has exactly one root object");
    return Instantiate(document, "resources/" + resourcePath + ".json", nullptr, parent).front();
}

Scene& DocumentLoader::LoadScene(const std::string& key, const std::string& sceneName)
{
    // Fetched before the scene is created, so an unknown key or unreadable file leaves no empty
    // scene behind.
    const Json& document = Document(key);
    Scene& scene = _world->CreateScene(sceneName.empty() ? key : sceneName);
    try
    {
        Instantiate(document, _catalog->Find(key)->path, &scene, nullptr);
    }
    catch (...)
    {
        // Instantiate has already marked the objects; the scene made for them must go too.
        _world->UnloadScene(scene);
        throw;
    }
    return scene;
}

} // namespace sf
