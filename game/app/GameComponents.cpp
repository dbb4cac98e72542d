#include "game/app/GameComponents.h"

#include "game/app/App.h"
#include "game/world/battle/WorldBattleComponents.h"

namespace sf
{

void RegisterGameComponents(TypeRegistry& registry)
{
    RegisterAppComponents(registry);
    RegisterBattleWorldComponents(registry);
}

} // namespace sf
