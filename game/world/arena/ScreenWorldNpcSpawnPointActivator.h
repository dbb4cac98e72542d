#pragma once
// Switches on the NPC spawn points under it: each spawns its ship once per activation.

#include "game/world/arena/ScreenWorldSpawnPointActivator.h"
#include "game/world/battle/WorldUnitNpcSpawnPoint.h"

namespace sf
{

class ScreenWorldNpcSpawnPointActivator final : public ScreenWorldSpawnPointActivator<WorldUnitNpcSpawnPoint>
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldNpcSpawnPointActivator>& type);
};

} // namespace sf
