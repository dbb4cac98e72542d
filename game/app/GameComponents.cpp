#include "game/app/GameComponents.h"

#include "game/app/App.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/screens/hub/HubScreenComponents.h"
#include "game/screens/shared/ScreenSharedComponents.h"

namespace sf
{

void RegisterGameComponents(TypeRegistry& registry)
{
    RegisterAppComponents(registry);
    RegisterBattleWorldComponents(registry);
    RegisterScreenSharedComponents(registry);
    RegisterHubScreenComponents(registry);
}

} // namespace sf
