#include "game/app/GameComponents.h"

#include "game/app/App.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitsComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"

namespace sf
{

void RegisterGameComponents(TypeRegistry& registry)
{
    RegisterPhysicsComponents(registry);
    RegisterTimelineComponents(registry);
    RegisterRenderComponents(registry);
    RegisterAppComponents(registry);
    RegisterUiComponents(registry);
    RegisterWorldUnitsComponents(registry);
}

} // namespace sf
