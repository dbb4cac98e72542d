#include "game/world/battle/WorldBattleComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderComponents.h"
#include "game/screens/framework/ScreenController.h"
#include "game/world/battle/ScreenWorld.h"
#include "game/world/battle/ScreenWorldCameraProjectionCentreAlign.h"
#include "game/world/battle/ScreenWorldElementOrganizer.h"
#include "game/world/battle/ScreenWorldPlunder.h"

namespace sf
{

void RegisterWorldBattleComponents(TypeRegistry& registry)
{
    if (registry.Find("ScreenBase") == nullptr)
        RegisterScreenFrameworkComponents(registry);
    if (registry.Find("FollowCamera") == nullptr)
        RegisterRenderComponents(registry);
    registry.Register<ScreenWorld>("ScreenWorld");
    registry.Register<ScreenWorldPlunder>("ScreenWorldPlunder");
    registry.Register<ScreenWorldElementOrganizer>("ScreenWorldElementOrganizer");
    registry.Register<ScreenWorldCameraProjectionCentreAlign>("ScreenWorldCameraProjectionCentreAlign");
}

} // namespace sf
