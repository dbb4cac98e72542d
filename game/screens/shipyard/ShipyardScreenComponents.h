#pragma once
// Registers the shipyard's component kinds (cards, tables, panels, the screen) with the scene loader.

namespace sf
{
class TypeRegistry;
void RegisterShipyardScreenComponents(TypeRegistry& registry);
} // namespace sf
