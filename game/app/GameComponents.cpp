#include "game/app/GameComponents.h"

#include "game/app/App.h"
#include "game/ui/UiComponents.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/battle/WorldBattleComponents.h"
#include "game/world/perks/WorldPerksComponents.h"
#include "game/world/units/WorldUnitsComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/ui/UIComponents.h"

namespace sf
{

void RegisterGameComponents(TypeRegistry& registry)
{
    RegisterPhysicsComponents(registry);
    RegisterTimelineComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUIComponents(registry);
    RegisterUiComponents(registry);
    RegisterAppComponents(registry);
    RegisterWorldUnitsComponents(registry);
    RegisterWorldAIComponents(registry);
    RegisterWorldPerksComponents(registry);
    RegisterWorldBattleComponents(registry);
}

} // namespace sf
