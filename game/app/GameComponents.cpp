#include "game/app/GameComponents.h"

#include "game/app/App.h"
#include "game/screens/battle/BattleScreenComponents.h"

namespace sf
{

void RegisterGameComponents(TypeRegistry& registry)
{
    RegisterAppComponents(registry);
    RegisterBattleWorldComponents(registry);
}

} // namespace sf
