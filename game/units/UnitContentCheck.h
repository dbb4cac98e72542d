#pragma once
// The content check of the unit area: every stat table, the unit definitions, the NPC kinds, the NPC
// level balancing and the item texts, with each fault named by file and place. Run by the content check
// of the whole game and by the area's tests.

#include <string>
#include <vector>

namespace sf
{

class AssetCatalog;

struct UnitContentFault
{
    std::string file;  // relative to the assets folder
    std::string where; // the path inside the file, empty for the file as a whole
    std::string message;
    // A key of a kind that other work authors (ship templates, effects) that is not in the catalog
    // yet; everything else, a missing sprite included, is a fault of the unit content itself.
    bool pending = false;
};

// Appends what is wrong with the unit content of `catalog`; nothing when all is well.
void CheckUnitContent(const AssetCatalog& catalog, std::vector<UnitContentFault>& outFaults);

std::string ToText(const UnitContentFault& fault);

} // namespace sf
