/*
 * Loads catalog assets by key, creates template instances and loads scenes, all through the
 * document loader of the bound world. Load counts, tracked instances and the refresh event sit in
 * one LoaderState, reached through State(). Typed loads from the header arrive in Acquire as a
 * reader plus an untyped pointer, and are cast back to their type there. Content errors are logged
 * and become a null or empty result, so callers test what they get back. The Async functions do
 * their work in one go, without awaiting anything.
 */
#include "game/content/AssetLoader.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/log/DebugLoggerChannels.h"

#include <fstream>
#include <map>
#include <sstream>

namespace sf
{

namespace
{
// One held asset, the C++ type it was read as, and how many loads have not been released yet.
struct LoadedAsset
{
    AssetLoader::AnyAsset asset;
    std::type_index type;
    int count = 0;
};

// What the loader keeps for one world, from one document loader: a new one forgets every load and instance.
struct LoaderState
{
    // Kept to notice a change of loader by comparing addresses; State() does not read through it.
    const DocumentLoader* documents = nullptr;
    // Loads held, by key; an asset may be asked for as one kind only.
    std::map<std::string, LoadedAsset> loaded;
    // Each connection listens for its object's destruction, so an entry lasts no longer than the
    // object it is keyed by.
    std::map<const GameObject*, ScopedConnection> instances;
    Event<> environmentRefresh;
};

// Gives the bound world's state, first emptying it if the document loader differs from last time,
// including a change to or from null. The refresh event is left alone, so its subscribers outlast
// the change.
LoaderState& State()
{
    LoaderState& state = World::boundLocal<LoaderState>();
    if (const DocumentLoader* documents = AssetLoader::documentLoader(); state.documents != documents)
    {
        state.loaded.clear();
        state.instances.clear();
        state.documents = documents;
    }
    return state;
}

std::map<std::string, LoadedAsset>& Loaded()
{
    return State().loaded;
}

std::map<const GameObject*, ScopedConnection>& Instances()
{
    return State().instances;
}
} // namespace

std::shared_ptr<TextAsset> AssetTraits<TextAsset>::Read(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes as they are in the file, with no line ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(file.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return std::make_shared<TextAsset>(TextAsset{file.stem().string(), buffer.str()});
}

std::shared_ptr<SpriteAsset> AssetTraits<SpriteAsset>::Read(const std::filesystem::path& file)
{
    std::string error;
    Image image = ReadImage(file, error);
    // An empty image is how a failed read shows; the reason comes back in the error string.
    if (image.empty())
        throw ContentError(file.string() + ": not a readable image (" + error + ")");
    return std::make_shared<SpriteAsset>(SpriteAsset{file.stem().string(), std::move(image)});
}

DocumentLoader* AssetLoader::documentLoader()
{
    World* world = World::bound();
    return world != nullptr ? world->service<DocumentLoader>() : nullptr;
}

const AssetCatalog* AssetLoader::catalog()
{
    DocumentLoader* documents = documentLoader();
    return documents == nullptr ? nullptr : &documents->catalog();
}

EventSink<> AssetLoader::environmentRefreshEvent()
{
    return State().environmentRefresh.sink();
}

// Returns the held asset and raises its count, or reads it from its file with a count of 1.
// Unknown key, wrong catalog type and unreadable content all end as a logged warning and null.
AssetLoader::AnyAsset AssetLoader::Acquire(const std::string& key, const AssetReader& reader)
{
    auto& loaded = Loaded();
    if (auto it = loaded.find(key); it != loaded.end())
    {
        // The header casts the untyped pointer straight to the requested type, so handing out an
        // asset read as another type would give a pointer to the wrong kind of object.
        if (it->second.type != reader.type)
        {
            DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                                "AssetLoader: \"" + key + "\" is already loaded as another kind");
            return nullptr;
        }
        ++it->second.count;
        return it->second.asset;
    }
    // With no catalog the entry is null too, so that case ends in the missing key error below and
    // the catalog is not used after it.
    const AssetCatalog* assets = catalog();
    const AssetEntry* entry = assets == nullptr ? nullptr : assets->Find(key);
    try
    {
        if (entry == nullptr)
            throw ContentError("no asset has the key \"" + key + "\"");
        if (entry->type != reader.catalogType)
            throw ContentError(assets->PathOf(*entry).string() + ": is a " + entry->type + " asset, not " +
                               reader.catalogType);
        // Stored only after the read succeeds: a failed one leaves no entry, and the next request
        // tries the file again.
        AnyAsset asset = reader.read(*entry, assets->PathOf(*entry));
        loaded.emplace(key, LoadedAsset{asset, reader.type, 1});
        return asset;
    }
    catch (const ContentError& error)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, std::string("AssetLoader: ") + error.what());
        return nullptr;
    }
}

std::vector<AssetLoader::AnyAsset> AssetLoader::AcquireAll(const std::string& key, const AssetReader& reader)
{
    std::vector<AnyAsset> result;
    const AssetCatalog* assets = catalog();
    if (assets == nullptr)
        return result;
    // Catalog order, so that whoever keeps the list in load order sees the same order every run.
    for (const AssetEntry& entry : assets->entries())
    {
        const bool matches =
            entry.key == key || std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end();
        if (!matches || entry.type != reader.catalogType)
            continue;
        // Acquired by the entry's own key, not the label, so loads by label and by key share one
        // count. An entry that fails to load is left out and the rest still load.
        if (AnyAsset asset = Acquire(entry.key, reader))
            result.push_back(std::move(asset));
    }
    return result;
}

// Finds the asset by address, as the caller has no key at hand. With two loads held, the first
// release lowers the count to 1 and the second erases the entry; shared pointers still held
// elsewhere keep the object itself alive. Null or an address that isn't held changes nothing.
void AssetLoader::ReleaseAny(const void* asset)
{
    if (asset == nullptr)
        return;
    auto& loaded = Loaded();
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        if (it->second.asset.get() == asset)
        {
            if (--it->second.count <= 0)
                loaded.erase(it);
            return;
        }
}

int AssetLoader::LoadCount(const std::string& key)
{
    auto it = Loaded().find(key);
    return it == Loaded().end() ? 0 : it->second.count;
}

GameObject* AssetLoader::Track(GameObject* instance)
{
    if (instance == nullptr)
        return nullptr;
    // An instance destroyed some other way stops being tracked.
    Instances()[instance] = instance->destroyedEvent().Subscribe([](GameObject& gone) { Instances().erase(&gone); });
    return instance;
}

bool AssetLoader::IsTrackedInstance(const GameObject* instance)
{
    return Instances().count(instance) != 0;
}

GameObject* AssetLoader::InstantiateObject(const AssetKey& assetRef, GameObject* parent)
{
    return InstantiateObject(assetRef.key, parent);
}

GameObject* AssetLoader::InstantiateObject(const std::string& assetName, GameObject* parent)
{
    DocumentLoader* documents = documentLoader();
    if (documents == nullptr)
        return nullptr;
    try
    {
        return Track(documents->InstantiateTemplate(assetName, parent));
    }
    catch (const ContentError& error)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, std::string("AssetLoader: ") + error.what());
        return nullptr;
    }
}

GameObject* AssetLoader::InstantiateObject(const AssetKey& assetRef, const glm::vec3& position,
                                           const glm::quat& rotation, GameObject* parent)
{
    return InstantiateObject(assetRef.key, position, rotation, parent);
}

GameObject* AssetLoader::InstantiateObject(const std::string& assetName, const glm::vec3& position,
                                           const glm::quat& rotation, GameObject* parent)
{
    GameObject* instance = InstantiateObject(assetName, parent);
    if (instance != nullptr)
    {
        // Placed after it is parented, so this pose replaces the one the template gave it.
        instance->transform().SetPositionAndRotation(position, rotation);
    }
    return instance;
}

Task<GameObject*> AssetLoader::InstantiateObjectAsync(AssetKey assetRef, GameObject* parent,
                                                      std::function<void(GameObject*)> callback)
{
    return InstantiateObjectAsync(assetRef.key, parent, std::move(callback));
}

// The name is taken by value because the coroutine must own it beyond the call. The callback also
// runs on failure, with null.
Task<GameObject*> AssetLoader::InstantiateObjectAsync(std::string assetName, GameObject* parent,
                                                      std::function<void(GameObject*)> callback)
{
    GameObject* instance = InstantiateObject(assetName, parent);
    if (callback)
        callback(instance);
    co_return instance;
}

void AssetLoader::ReleaseInstantiate(GameObject* instance)
{
    if (instance == nullptr)
        return;
    // Untracked before it is destroyed, while the pointer is still good; for an object that was
    // not tracked the erase does nothing.
    Instances().erase(instance);
    instance->Destroy();
}

SceneInstance AssetLoader::LoadScene(const std::string& key, eLoadSceneMode mode, bool isSetActive)
{
    DocumentLoader* documents = documentLoader();
    if (documents == nullptr)
        return {};
    World& world = documents->world();
    // A copy taken before the load, so it doesn't contain the new scene and isn't disturbed while
    // scenes are unloaded below.
    std::vector<Scene*> previous = world.scenes();
    try
    {
        // Loading comes before unloading: if it throws, the previous scenes have not been
        // unloaded.
        Scene& scene = documents->LoadScene(key);
        if (mode == eLoadSceneMode::Single)
            for (Scene* other : previous)
                world.UnloadScene(*other);
        // Single mode activates the scene even when not asked, since the others have just been
        // unloaded.
        if (isSetActive || mode == eLoadSceneMode::Single)
            world.SetActiveScene(&scene);
        // Raised once the active scene is settled, and not at all when the load failed.
        State().environmentRefresh.Raise();
        return SceneInstance{&scene, key};
    }
    catch (const ContentError& error)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, std::string("AssetLoader: ") + error.what());
        return {};
    }
}

Task<SceneInstance> AssetLoader::LoadSceneAsync(AssetKey assetRef, eLoadSceneMode loadSceneMode, bool isSetActive)
{
    co_return LoadScene(assetRef.key, loadSceneMode, isSetActive);
}

Task<SceneInstance> AssetLoader::LoadSceneAsync(std::string assetName, eLoadSceneMode loadSceneMode,
                                                std::function<void(const SceneInstance&)> callback)
{
    SceneInstance instance = LoadScene(assetName, loadSceneMode, false);
    if (callback)
        callback(instance);
    co_return instance;
}

Task<> AssetLoader::UnloadSceneAsync(SceneInstance sceneInstance)
{
    // The handle of a failed load holds no scene, so it is ignored and no refresh is raised.
    if (DocumentLoader* documents = documentLoader(); sceneInstance.valid() && documents != nullptr)
    {
        documents->world().UnloadScene(*sceneInstance.scene);
        State().environmentRefresh.Raise();
    }
    co_return;
}

} // namespace sf
