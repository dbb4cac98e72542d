#pragma once
// The shipped backend content files, for suites that stock a fake server SDK with what a real title serves.

#include "engine/assets/AssetCatalog.h"
#include "game/server/FakeServerSdk.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sf::testing
{

// The text of a shipped backend content file; a missing one throws, so a renamed file fails loudly.
inline std::string BackendFile(const std::string& relativePath)
{
    std::ifstream file(AssetCatalog::FindDefaultRoot() / "backend" / relativePath);
    if (!file)
        throw std::runtime_error("no backend content file " + relativePath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The title data the client reads when it logs in.
inline void StockTitleData(FakeServerSdk& sdk)
{
    for (const char* key :
         {"StartUpConfig", "ChestInfo", "CurrenciesInfo", "ReputationRoad", "UnlockTagsInfo", "StarSystemInfo"})
        sdk.titleData.data[key] = BackendFile(std::string("title-data/") + key + ".json");
}

} // namespace sf::testing
