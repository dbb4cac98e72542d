/*
 * Joins the HUD's special button to the captain's and offers these controls as their world's
 * service while they live.
 */
#include "game/world/units/WorldUnitInputSource.h"

#include "engine/core/World.h"
#include "game/world/units/WorldUnitCaptainPlayerInput.h"

namespace sf
{

WorldUnitInputSource::WorldUnitInputSource(World& world) : InputVirtualControls(world)
{
    world.SetService<WorldUnitInputSource>(this);
    SetButtonAlias(kHudSpecialButton, WorldUnitCaptainPlayerInput::kButton);
}

WorldUnitInputSource::~WorldUnitInputSource()
{
    // Another source may have taken over the service since; clearing it then would unregister that
    // one.
    if (world().service<WorldUnitInputSource>() == this)
        world().SetService<WorldUnitInputSource>(nullptr);
}

WorldUnitInputSource* WorldUnitInputSource::Of(World& world)
{
    return world.service<WorldUnitInputSource>();
}

} // namespace sf
