#pragma once
// The one seam through which unit content is read: JSON documents found by key or label in the asset
// catalog. The catalog is the one of the world bound to the calling thread (see World::bound).

#include "engine/core/Json.h"
#include "engine/core/World.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class AssetCatalog;
struct AssetEntry;

class UnitAssets
{
public:
    // The bound world's catalog; null when no world is bound or it has none.
    static const AssetCatalog* catalog();

    // The parsed document of a key. Throws ContentError naming the key or the file.
    static Json LoadJson(const std::string& key);
    static std::vector<const AssetEntry*> WithLabel(const std::string& label);
    static bool Contains(const std::string& key);
    // The file of a key relative to the assets folder, for messages; the key itself when unknown.
    static std::string FileOf(const std::string& key);
};

// Unit content read from `catalog` on this thread while it lives, where no game world with that catalog is
// bound (tools, content checks): a world of its own holding only the catalog, with its own table cache.
class UnitCatalogScope
{
public:
    explicit UnitCatalogScope(const AssetCatalog& catalog);
    ~UnitCatalogScope();
    UnitCatalogScope(const UnitCatalogScope&) = delete;
    UnitCatalogScope& operator=(const UnitCatalogScope&) = delete;

private:
    std::unique_ptr<World> _world;
    std::optional<World::ThreadBinding> _binding;
};

} // namespace sf
