/*
 * Extends the units' world with the battle's component kinds and perk definitions, then looks up
 * the battle controllers in the loaded arena. The lookups depend on LoadArena: until it has run,
 * there is no scene to search and they return null.
 */
#include "game/screens/battle/BattleArenaWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/perks/PerkDefs.h"

namespace sf
{

BattleArenaWorld::BattleArenaWorld(std::uint64_t seed, const std::filesystem::path& assetsRoot)
    : WorldUnitsArena(seed, assetsRoot, RegisterBattleComponentsOverUnits)
{
    PerkDefs::CreateSingletonInstance();
}

Scene& BattleArenaWorld::LoadArena(const std::string& key)
{
    _arena = &loader().LoadScene(key);
    world().SetActiveScene(_arena);
    return *_arena;
}

namespace
{

// Searches the roots in order and returns the first match, so a second component of the kind would
// go unnoticed.
template <typename T> T* FindInArena(const Scene* arena)
{
    if (arena == nullptr)
        return nullptr;
    for (GameObject* root : arena->roots())
        if (auto* found = root->GetComponentInChildren<T>(true))
            return found;
    return nullptr;
}

} // namespace

ScreenWorldUnitController* BattleArenaWorld::unitController() const
{
    return FindInArena<ScreenWorldUnitController>(_arena);
}

ScreenWorldItemController* BattleArenaWorld::itemController() const
{
    return FindInArena<ScreenWorldItemController>(_arena);
}

} // namespace sf
