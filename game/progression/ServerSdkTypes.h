#pragma once
// The backend SDK's own records of catalog items and inventory instances: only the item id, class, tags and
// custom data are read. Catalog custom data is JSON text; instance custom data is a map of decimal strings.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

struct SdkCatalogItem
{
    std::string itemId;
    std::string itemClass;
    std::vector<std::string> tags;
    std::string customData;
};

struct SdkItemInstance
{
    std::string itemId;
    std::string itemClass;
    std::map<std::string, std::string> customData;
};

// Currency code -> balance, in the order the service listed them.
using SdkVirtualCurrencies = std::vector<std::pair<std::string, std::int32_t>>;

} // namespace sf
