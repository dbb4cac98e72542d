#pragma once
// The catalog of content: keys and labels mapped to files under the assets folder, and the built-in
// resources folder found by path. Loaded once from "catalog.json" at the assets root.

#include "engine/core/Json.h"

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

struct AssetEntry
{
    std::string key;
    std::string path; // relative to the assets root
    std::string type; // what loads it: "Scene", "Template", "Data", "Text", "Sprite", ...
    std::vector<std::string> labels;
};

class AssetCatalog
{
public:
    static constexpr const char* kCatalogFileName = "catalog.json";
    static constexpr const char* kResourcesFolder = "resources";

    AssetCatalog() = default;
    // Reads root/catalog.json and the area catalogs it lists under "includes" (paths in an included
    // catalog are relative to its folder); throws ContentError naming the file and entry on a bad one.
    explicit AssetCatalog(std::filesystem::path root);

    // Where the assets folder is: $SALTFIRE_ASSETS, else "assets" beside or above the working folder or
    // the executable. Empty when none is found.
    static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executablePath = {});

    const std::filesystem::path& root() const { return _root; }
    const AssetEntry* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    std::vector<const AssetEntry*> WithLabel(const std::string& label) const;
    const std::deque<AssetEntry>& entries() const { return _entries; }
    std::filesystem::path PathOf(const AssetEntry& entry) const { return _root / entry.path; }

    // A built-in resource by its path without extension: resources/<path>.json.
    std::optional<std::filesystem::path> FindResource(const std::string& resourcePath) const;

    // Adds an entry at run time (tests, tools).
    void Add(AssetEntry entry);

private:
    void LoadCatalogFile(const std::string& relativeFile, std::vector<std::string>& loading);

    std::filesystem::path _root;
    std::deque<AssetEntry> _entries;
    std::map<std::string, std::size_t> _byKey;
};

// Reads and parses a JSON file; a parse error names the file and the byte where it stopped.
Json ReadJsonFile(const std::filesystem::path& path);

} // namespace sf
