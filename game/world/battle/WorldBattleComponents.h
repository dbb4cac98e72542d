#pragma once
// Registers the battle screen's component kinds (world screens, the HUD organizer, arena helpers).

namespace sf
{

class TypeRegistry;

// Registers the screen framework's and the renderer's kinds first when they are missing.
void RegisterWorldBattleComponents(TypeRegistry& registry);

} // namespace sf
