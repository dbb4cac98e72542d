#include "game/units/UnitAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "game/units/StatDataLibrary.h"

namespace sf
{

void UnitAssets::SetCatalog(const AssetCatalog* catalog)
{
    _catalog = catalog;
    StatDataLibrary::Clear();
}

Json UnitAssets::LoadJson(const std::string& key)
{
    if (_catalog == nullptr)
        throw ContentError("unit content: no asset catalog is set, so \"" + key + "\" cannot be read");
    const AssetEntry* entry = _catalog->Find(key);
    if (entry == nullptr)
        throw ContentError("no asset has the key \"" + key + "\"");
    return ReadJsonFile(_catalog->PathOf(*entry));
}

std::vector<const AssetEntry*> UnitAssets::WithLabel(const std::string& label)
{
    if (_catalog == nullptr)
        return {};
    return _catalog->WithLabel(label);
}

bool UnitAssets::Contains(const std::string& key)
{
    return _catalog != nullptr && _catalog->Contains(key);
}

std::string UnitAssets::FileOf(const std::string& key)
{
    if (_catalog != nullptr)
        if (const AssetEntry* entry = _catalog->Find(key))
            return entry->path;
    return key;
}

} // namespace sf
