#pragma once
// A headless battle world on a real arena, for the simulator and tests: the units' world with every battle
// component registered and the perk definitions loaded. Loads an arena's art scene and steps the world by
// whole frames.

#include "game/world/units/WorldUnitsArena.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace sf
{

class Scene;
class ScreenWorldItemController;
class ScreenWorldUnitController;

class BattleArenaWorld : public WorldUnitsArena
{
public:
    static constexpr const char* kLandJorosRestArt = "World/Arenas/LandJorosRest/Art";

    // Throws ContentError when the catalog, the physics settings or the unit definitions are bad.
    explicit BattleArenaWorld(std::uint64_t seed,
                              const std::filesystem::path& assetsRoot = AssetCatalog::FindDefaultRoot());

    // The art scene, made the active one; throws ContentError naming the node of a bad document.
    Scene& LoadArena(const std::string& key = kLandJorosRestArt);
    // The arena's one unit controller, or null before an arena is loaded.
    ScreenWorldUnitController* unitController() const;
    ScreenWorldItemController* itemController() const;

    Scene* arena() const { return _arena; }

private:
    Scene* _arena = nullptr;
};

} // namespace sf
