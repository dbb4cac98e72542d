#pragma once
// A throwaway assets folder for one test: write files, list them in a catalog, and point the asset loader
// at it.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace sf
{

class ContentTestFolder
{
public:
    ContentTestFolder()
    {
        root = std::filesystem::temp_directory_path() /
               ("saltfire-content-" + std::to_string(std::random_device{}()) + std::to_string(++counter()));
        std::filesystem::create_directories(root);
        Write("catalog.json", R"({"assets": []})");
    }
    ~ContentTestFolder()
    {
        world.SetService<DocumentLoader>(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void Write(const std::string& relativePath, const std::string& text) const
    {
        const auto path = root / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Writes the catalog from (key, path, type, labels) entries and points the asset loader at it.
    void Use(const std::string& catalogAssetsJson)
    {
        Write("catalog.json", "{\"assets\": " + catalogAssetsJson + "}");
        catalog = std::make_unique<AssetCatalog>(root);
        loader = std::make_unique<DocumentLoader>(world, registry, *catalog);
        world.SetService(loader.get());
    }

    std::filesystem::path root;
    World world;
    // The asset loader works on the world bound to the thread.
    World::ThreadBinding binding{world};
    TypeRegistry registry;
    std::unique_ptr<AssetCatalog> catalog;
    std::unique_ptr<DocumentLoader> loader;

private:
    static int& counter()
    {
        static int value = 0;
        return value;
    }
};

} // namespace sf
