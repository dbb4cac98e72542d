#pragma once
// The one seam through which unit content is read: JSON documents found by key or label in the asset
// catalog. When the content loader lands, only this file and its source change.

#include "engine/core/Json.h"

#include <string>
#include <vector>

namespace sf
{

class AssetCatalog;
struct AssetEntry;

class UnitAssets
{
public:
    // The catalog to read from; not owned, and must outlive its use. Setting one drops every cached table.
    static void SetCatalog(const AssetCatalog* catalog);
    static const AssetCatalog* catalog() { return _catalog; }

    // The parsed document of a key. Throws ContentError naming the key or the file.
    static Json LoadJson(const std::string& key);
    static std::vector<const AssetEntry*> WithLabel(const std::string& label);
    static bool Contains(const std::string& key);
    // The file of a key relative to the assets folder, for messages; the key itself when unknown.
    static std::string FileOf(const std::string& key);

private:
    static inline const AssetCatalog* _catalog = nullptr;
};

} // namespace sf
