#pragma once
// Switches on the item spawn points under it: each places its item once per activation.

#include "game/world/arena/ScreenWorldSpawnPointActivator.h"
#include "game/world/battle/WorldItemSpawnPoint.h"

namespace sf
{

class ScreenWorldItemSpawnPointActivator final : public ScreenWorldSpawnPointActivator<WorldItemSpawnPoint>
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldItemSpawnPointActivator>& type);
};

} // namespace sf
