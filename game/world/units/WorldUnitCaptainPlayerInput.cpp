/*
 * Polls the input source on each Update and invokes the bound event when the button goes down, so
 * holding it does not repeat; without an input source nothing is raised.
 */
#include "game/world/units/WorldUnitCaptainPlayerInput.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitInputSource.h"

namespace sf
{

void WorldUnitCaptainPlayerInput::RegisterType(TypeBuilder<WorldUnitCaptainPlayerInput>& type)
{
    type.Field("activateEvent", &WorldUnitCaptainPlayerInput::_activateEvent, "the special button went down");
}

void WorldUnitCaptainPlayerInput::Update()
{
    if (WorldUnitInputSource* input = WorldUnitInputSource::Of(world()); input && input->GetButtonDown(kButton))
        _activateEvent.Invoke();
}

} // namespace sf
