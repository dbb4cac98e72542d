#pragma once
// The content check: every asset of the catalog is read as its kind and validated, then each area's own
// checks run (tables complete, ids unique, references that resolve). An area adds its checks with one
// Register...ContentChecks(ContentCheckRegistry&) call; saltfire-sim check-content runs them all.

#include "engine/assets/AssetCatalog.h"
#include "game/content/AssetLoader.h"
#include "game/content/InfoTypeRegistry.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sf
{

class DocumentLoader;

struct ContentFault
{
    std::string where; // the file, then the place in it
    std::string message;
};

class ContentCheckContext
{
public:
    ContentCheckContext(const AssetCatalog& catalog, DocumentLoader& documents)
        : _catalog(&catalog), _documents(&documents)
    {
    }

    const AssetCatalog& catalog() const { return *_catalog; }
    DocumentLoader& documents() const { return *_documents; }

    void Fault(std::string where, std::string message) { _faults.push_back({std::move(where), std::move(message)}); }
    // Adds to a figure of the summary line ("12 text tables").
    void Count(const std::string& what, int amount = 1);

    const std::vector<ContentFault>& faults() const { return _faults; }
    const std::map<std::string, int>& counts() const { return _counts; }
    // "42 assets, 9 text tables, ..." in the order the figures were first counted.
    std::string Summary() const;

private:
    const AssetCatalog* _catalog;
    DocumentLoader* _documents;
    std::vector<ContentFault> _faults;
    std::map<std::string, int> _counts;
    std::vector<std::string> _countOrder;
};

class ContentCheckRegistry
{
public:
    // A check throws ContentError (naming the file and place) or calls ctx.Fault for each fault it finds.
    using Check = std::function<void(ContentCheckContext& ctx)>;

    void Add(std::string name, Check check) { _checks.push_back({std::move(name), std::move(check)}); }

    // Data assets with this label are read as the record kind T.
    template <InfoRecord T> void AddDataKind(const std::string& label)
    {
        _dataKinds[label] = [](const AssetEntry& entry) { AssetLoader::ReadOrThrow<T>(entry); };
    }

    // Assets of a catalog type that another area loads (meshes, say) are read by its own reader, which
    // throws ContentError naming the file and place.
    using AssetReader = std::function<void(const AssetEntry& entry, ContentCheckContext& ctx)>;
    void AddAssetType(const std::string& type, AssetReader read) { _assetTypes[type] = std::move(read); }

    // Reads every asset of the catalog and every built-in resource, then runs the checks in the order added.
    void Run(ContentCheckContext& ctx) const;

private:
    void CheckAsset(const AssetEntry& entry, ContentCheckContext& ctx) const;

    std::vector<std::pair<std::string, Check>> _checks;
    std::map<std::string, std::function<void(const AssetEntry&)>> _dataKinds;
    std::map<std::string, AssetReader> _assetTypes;
};

// Throws ContentError at the first member name that appears twice in one object ("file: at /a/b: ...").
void CheckNoDuplicateKeys(const std::string& text, const std::string& fileName);

// The content area's own checks: the text tables.
void RegisterContentChecks(ContentCheckRegistry& registry);

} // namespace sf
