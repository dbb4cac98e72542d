#pragma once
// The game's one front to keyed content: loads by key, label or asset reference, blocking or waitable,
// template instances it keeps track of, additive scenes, and the release that pairs with every load.
// Loads are counted per asset: an asset stays loaded until each load of it has been released.
// It works on the world bound to the calling thread (see World::bound): that world's document loader,
// and load counts and tracked instances kept per world, so two battles on two threads never share one.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/platform/Image.h"
#include "game/content/InfoTypeRegistry.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace sf
{

class DocumentLoader;
class Scene;

// A text file of the catalog (type "Text"); its name is the file name without extension.
struct TextAsset
{
    std::string name;
    std::string text;
};

// An image of the catalog (type "Sprite").
struct SpriteAsset
{
    std::string name;
    Image image;
};

// How a kind of asset is read from its file. Info records (data assets, type "Data") need no entry here.
template <typename T> struct AssetTraits;

template <> struct AssetTraits<TextAsset>
{
    static constexpr const char* kCatalogType = "Text";
    static std::shared_ptr<TextAsset> Read(const std::filesystem::path& file);
};

template <> struct AssetTraits<SpriteAsset>
{
    static constexpr const char* kCatalogType = "Sprite";
    static std::shared_ptr<SpriteAsset> Read(const std::filesystem::path& file);
};

enum class eLoadSceneMode
{
    Single,
    Additive
};

// What a scene load gives back; the holder hands it to UnloadSceneAsync.
struct SceneInstance
{
    Scene* scene = nullptr;
    std::string key;
    bool valid() const { return scene != nullptr; }
};

class AssetLoader
{
public:
    using AnyAsset = std::shared_ptr<const void>;

    // The bound world's document loader and catalog; null when no world is bound or it has none.
    static DocumentLoader* documentLoader();
    static const AssetCatalog* catalog();

    template <typename T> static std::shared_ptr<const T> LoadAsset(const AssetKey& assetRef)
    {
        return LoadAsset<T>(assetRef.key);
    }
    template <typename T> static std::shared_ptr<const T> LoadAsset(const std::string& assetName)
    {
        return std::static_pointer_cast<const T>(Acquire(assetName, Reader<T>()));
    }
    // Every asset of kind T under a label (or the key itself), in catalog order; each counts as one load.
    template <typename T> static std::vector<std::shared_ptr<const T>> LoadAssets(const std::string& assetName)
    {
        std::vector<std::shared_ptr<const T>> result;
        for (AnyAsset& asset : AcquireAll(assetName, Reader<T>()))
            result.push_back(std::static_pointer_cast<const T>(std::move(asset)));
        return result;
    }

    template <typename T>
    static Task<std::shared_ptr<const T>> LoadAssetAsync(AssetKey assetRef,
                                                         std::function<void(std::shared_ptr<const T>)> callback = {})
    {
        return LoadAssetAsync<T>(assetRef.key, std::move(callback));
    }
    template <typename T>
    static Task<std::shared_ptr<const T>> LoadAssetAsync(std::string assetName,
                                                         std::function<void(std::shared_ptr<const T>)> callback = {})
    {
        auto asset = LoadAsset<T>(assetName);
        if (callback)
            callback(asset);
        co_return asset;
    }
    template <typename T>
    static Task<std::vector<std::shared_ptr<const T>>>
    LoadAssetsAsync(std::string assetName,
                    std::function<void(const std::vector<std::shared_ptr<const T>>&)> callback = {})
    {
        auto assets = LoadAssets<T>(assetName);
        if (callback)
            callback(assets);
        co_return assets;
    }

    // A new tracked instance of a template under `parent` (its local placement kept), or null.
    static GameObject* InstantiateObject(const AssetKey& assetRef, GameObject* parent = nullptr);
    static GameObject* InstantiateObject(const std::string& assetName, GameObject* parent = nullptr);
    // The same, placed at a world position and rotation.
    static GameObject* InstantiateObject(const AssetKey& assetRef, const glm::vec3& position, const glm::quat& rotation,
                                         GameObject* parent = nullptr);
    static GameObject* InstantiateObject(const std::string& assetName, const glm::vec3& position,
                                         const glm::quat& rotation, GameObject* parent = nullptr);

    // The component T of a new instance; null when the load fails or the root has no T.
    template <typename T, typename Key> static T* InstantiateObject(const Key& asset, GameObject* parent = nullptr)
    {
        return ComponentOf<T>(InstantiateObject(asset, parent));
    }
    template <typename T, typename Key>
    static T* InstantiateObject(const Key& asset, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent = nullptr)
    {
        return ComponentOf<T>(InstantiateObject(asset, position, rotation, parent));
    }

    static Task<GameObject*> InstantiateObjectAsync(AssetKey assetRef, GameObject* parent,
                                                    std::function<void(GameObject*)> callback = {});
    static Task<GameObject*> InstantiateObjectAsync(std::string assetName, GameObject* parent,
                                                    std::function<void(GameObject*)> callback = {});

    // Loads a scene beside the others (Single unloads them first); made active when asked.
    static Task<SceneInstance> LoadSceneAsync(AssetKey assetRef, eLoadSceneMode loadSceneMode, bool isSetActive);
    // The same, never made active; the callback gets the handle.
    static Task<SceneInstance> LoadSceneAsync(std::string assetName, eLoadSceneMode loadSceneMode,
                                              std::function<void(const SceneInstance&)> callback);
    static Task<> UnloadSceneAsync(SceneInstance sceneInstance);

    // Gives back one load of an asset; the last release forgets it.
    template <typename T> static void Release(const std::shared_ptr<const T>& asset) { ReleaseAny(asset.get()); }
    // An instance made here is released and destroyed; any other object is destroyed.
    static void ReleaseInstantiate(GameObject* instance);

    // Raised after a scene load or unload, where the renderer refreshes the environment lighting.
    static EventSink<> environmentRefreshEvent();

    // How many loads of `key` are held; 0 when it is not loaded.
    static int LoadCount(const std::string& key);
    static bool IsTrackedInstance(const GameObject* instance);

    // The content check's form: reads an entry as kind T, throwing ContentError naming the file and place.
    template <typename T> static std::shared_ptr<const T> ReadOrThrow(const AssetEntry& entry)
    {
        return std::static_pointer_cast<const T>(Reader<T>().read(entry, catalog()->PathOf(entry)));
    }

private:
    struct AssetReader
    {
        std::type_index type;
        const char* catalogType;
        std::function<AnyAsset(const AssetEntry&, const std::filesystem::path&)> read;
    };

    template <typename T> static AssetReader Reader()
    {
        return AssetReader{typeid(T), AssetTraits<T>::kCatalogType,
                           [](const AssetEntry&, const std::filesystem::path& file) -> AnyAsset
                           { return AssetTraits<T>::Read(file); }};
    }

    template <typename T> static T* ComponentOf(GameObject* instance)
    {
        return instance == nullptr ? nullptr : instance->GetComponent<T>();
    }

    static AnyAsset Acquire(const std::string& key, const AssetReader& reader);
    static std::vector<AnyAsset> AcquireAll(const std::string& key, const AssetReader& reader);
    static void ReleaseAny(const void* asset);
    static GameObject* Track(GameObject* instance);
    static SceneInstance LoadScene(const std::string& key, eLoadSceneMode mode, bool isSetActive);
};

// Data assets: an info record per file. Asset keys inside must name assets of the catalog.
template <InfoRecord T> struct AssetTraits<T>
{
    static constexpr const char* kCatalogType = "Data";
    static std::shared_ptr<T> Read(const std::filesystem::path& file)
    {
        const Json document = ReadJsonFile(file);
        LoadContext ctx(file.string(), nullptr);
        ctx.assetExists = [](const std::string& key)
        {
            const AssetCatalog* assets = AssetLoader::catalog();
            return assets == nullptr || assets->Contains(key);
        };
        auto record = std::make_shared<T>();
        InfoTypeRegistry::shared().Read(*record, document, ctx);
        return record;
    }
};

} // namespace sf
