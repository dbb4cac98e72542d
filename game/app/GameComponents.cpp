#include "game/app/GameComponents.h"

#include "game/app/App.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitsComponents.h"

#include "engine/render/RenderComponents.h"

namespace sf
{

void RegisterGameComponents(TypeRegistry& registry)
{
    RegisterRenderComponents(registry);
    RegisterAppComponents(registry);
    RegisterUiComponents(registry);
    RegisterWorldUnitsComponents(registry);
}

} // namespace sf
