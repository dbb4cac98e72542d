/*
 * Resolves content keys against the catalog of the world bound to this thread, which is looked up
 * anew on each call. Without a catalog LoadJson throws, while the other lookups answer with an
 * empty list, false or the key itself. UnitCatalogScope binds a temporary world when its catalog
 * is not the current one.
 */
#include "game/units/UnitAssets.h"

#include "engine/assets/AssetCatalog.h"

namespace sf
{

const AssetCatalog* UnitAssets::catalog()
{
    const World* world = World::bound();
    return world != nullptr ? world->service<const AssetCatalog>() : nullptr;
}

UnitCatalogScope::UnitCatalogScope(const AssetCatalog& catalog)
{
    // Both members stay empty here, so the world already bound and its table cache remain in use.
    if (UnitAssets::catalog() == &catalog)
        return;
    _world = std::make_unique<World>();
    _world->SetService(&catalog);
    _binding.emplace(*_world);
}

// Members are destroyed in reverse order, so the binding ends before its world; keep _binding
// declared after _world.
UnitCatalogScope::~UnitCatalogScope() = default;

Json UnitAssets::LoadJson(const std::string& key)
{
    const AssetCatalog* assets = catalog();
    if (assets == nullptr)
        throw ContentError("unit content: no asset catalog is set, so \"" + key + "\" cannot be read");
    const AssetEntry* entry = assets->Find(key);
    if (entry == nullptr)
        throw ContentError("no asset has the key \"" + key + "\"");
    return ReadJsonFile(assets->PathOf(*entry));
}

std::vector<const AssetEntry*> UnitAssets::WithLabel(const std::string& label)
{
    const AssetCatalog* assets = catalog();
    if (assets == nullptr)
        return {};
    return assets->WithLabel(label);
}

bool UnitAssets::Contains(const std::string& key)
{
    const AssetCatalog* assets = catalog();
    return assets != nullptr && assets->Contains(key);
}

std::string UnitAssets::FileOf(const std::string& key)
{
    const AssetCatalog* assets = catalog();
    if (assets != nullptr)
        if (const AssetEntry* entry = assets->Find(key))
            return entry->path;
    return key;
}

} // namespace sf
