#pragma once
// Every perk of the game, in catalog order: the "PerkDefs" asset, filled with the assets labelled
// "PerkData". A world's game services load it and install it as a world service.

#include "game/content/InfoTypeRegistry.h"
#include "game/world/perks/PerkData.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class PerkDefs
{
public:
    static constexpr const char* kKey = "PerkDefs";
    static constexpr const char* kPerkDataLabel = "PerkData";

    static void RegisterInfoType(InfoTypeBuilder<PerkDefs>& type);

    // Loads "PerkDefs" through the bound world's loader and runs Setup; throws ContentError on bad content.
    static std::shared_ptr<const PerkDefs> Load();
    // From already-read records (tests, tools).
    static std::shared_ptr<PerkDefs> Make(std::vector<std::shared_ptr<const PerkData>> perkDatas);

    // Reads every "PerkData" asset; a second perk with an id already seen is refused.
    void Setup();

    const std::vector<std::shared_ptr<const PerkData>>& perkDatas() const { return _perkDatas; }
    // Null when no perk has the id.
    std::shared_ptr<const PerkData> GetPerkData(const std::string& id) const;

private:
    static void CheckUniqueIds(const std::vector<std::shared_ptr<const PerkData>>& perkDatas);

    std::vector<std::shared_ptr<const PerkData>> _perkDatas;
};

} // namespace sf
