/*
 * Builds the index from asset keys to files by reading the root catalog and, recursively, the
 * catalogs it includes. LoadCatalogFile checks an entry, rewrites its path to be relative to the
 * assets root and passes it to Add, which fills the entry list and the key index together. Lookups
 * by key or label use those two, while FindResource asks the disk on each call. A bad catalog
 * throws out of the constructor, so no half-loaded object results.
 */
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sf
{

Json ReadJsonFile(const std::filesystem::path& path)
{
    // Binary mode leaves line endings alone, so the byte position in a parse error matches the
    // file on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(path.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    try
    {
        return Json::parse(buffer.str());
    }
    catch (const Json::parse_error& e)
    {
        throw ContentError(path.string() + ": not valid JSON (" + e.what() + ")");
    }
}

AssetCatalog::AssetCatalog(std::filesystem::path root) : _root(std::move(root))
{
    std::vector<std::string> loading;
    LoadCatalogFile(kCatalogFileName, loading);
}

void AssetCatalog::LoadCatalogFile(const std::string& relativeFile, std::vector<std::string>& loading)
{
    const auto file = _root / relativeFile;
    // The list holds the chain of catalogs still being read, so a hit means a cycle. A catalog
    // included by two siblings passes here, because it was popped in between, but any asset it
    // lists then fails as a repeated key.
    if (std::find(loading.begin(), loading.end(), relativeFile) != loading.end())
        throw ContentError(file.string() + ": includes itself");
    loading.push_back(relativeFile);
    const Json catalog = ReadJsonFile(file);
    if (!catalog.is_object() || !catalog.contains("assets") || !catalog["assets"].is_array())
        throw ContentError(file.string() + ": expected an object with an \"assets\" array");
    // Paths in a fragment are relative to the fragment's own folder.
    const std::filesystem::path folder = std::filesystem::path(relativeFile).parent_path();
    // Tested on the text alone, so a name like a..b.json is refused too. An absolute path has to
    // be caught because joining it with operator/ would discard the folder in front.
    auto insideRoot = [](const std::string& path)
    { return path.find("..") == std::string::npos && !std::filesystem::path(path).is_absolute(); };
    std::size_t index = 0;
    for (const auto& item : catalog["assets"])
    {
        const std::string where = file.string() + ": asset " + std::to_string(index++);
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("path") ||
            !item["path"].is_string())
            throw ContentError(where + ": needs a \"key\" and a \"path\"");
        AssetEntry entry;
        entry.key = item["key"].get<std::string>();
        entry.path = item["path"].get<std::string>();
        entry.type = item.value("type", "Data");
        if (item.contains("labels"))
            entry.labels = item["labels"].get<std::vector<std::string>>();
        if (_byKey.count(entry.key) != 0)
            throw ContentError(where + ": the key \"" + entry.key + "\" is listed twice");
        if (!insideRoot(entry.path))
            throw ContentError(where + ": the path must stay inside the assets folder");
        // In areas/dock/catalog.json, maps/pier.json becomes areas/dock/maps/pier.json; in the
        // root catalog the folder is empty and the path keeps its place.
        entry.path = (folder / entry.path).generic_string();
        Add(std::move(entry));
    }
    if (catalog.contains("includes"))
    {
        if (!catalog["includes"].is_array())
            throw ContentError(file.string() + ": \"includes\" must be a list of catalog files");
        for (const auto& include : catalog["includes"])
        {
            if (!include.is_string() || !insideRoot(include.get<std::string>()))
                throw ContentError(file.string() + ": an include must be a catalog file inside the assets folder");
            LoadCatalogFile((folder / include.get<std::string>()).generic_string(), loading);
        }
    }
    loading.pop_back();
}

std::filesystem::path AssetCatalog::FindDefaultRoot(const std::filesystem::path& executablePath)
{
    if (const char* env = std::getenv("SALTFIRE_ASSETS"); env != nullptr && *env != '\0')
        return env;
    std::vector<std::filesystem::path> starts{std::filesystem::current_path()};
    if (!executablePath.empty())
        starts.push_back(std::filesystem::absolute(executablePath).parent_path());
    // Tries each start and up to three parents: from /a/b/c/d the last folder tried is /a. The
    // working folder's levels all come before the executable's.
    for (auto start : starts)
        for (int up = 0; up < 4 && !start.empty(); ++up, start = start.parent_path())
            if (std::filesystem::exists(start / "assets" / kCatalogFileName))
                return start / "assets";
    return {};
}

const AssetEntry* AssetCatalog::Find(const std::string& key) const
{
    auto it = _byKey.find(key);
    return it == _byKey.end() ? nullptr : &_entries[it->second];
}

std::vector<const AssetEntry*> AssetCatalog::WithLabel(const std::string& label) const
{
    std::vector<const AssetEntry*> result;
    for (const auto& entry : _entries)
        for (const auto& l : entry.labels)
            if (l == label)
            {
                result.push_back(&entry);
                // An entry that repeats the label is still returned once.
                break;
            }
    return result;
}

std::optional<std::filesystem::path> AssetCatalog::FindResource(const std::string& resourcePath) const
{
    if (resourcePath.find("..") != std::string::npos)
        return std::nullopt;
    auto path = _root / kResourcesFolder / (resourcePath + ".json");
    if (std::filesystem::exists(path))
        return path;
    return std::nullopt;
}

void AssetCatalog::Add(AssetEntry entry)
{
    // Read before the append, the size is the new entry's index. Appending to a deque moves no
    // element, so pointers handed out by Find and WithLabel stay valid.
    _byKey[entry.key] = _entries.size();
    _entries.push_back(std::move(entry));
}

} // namespace sf
