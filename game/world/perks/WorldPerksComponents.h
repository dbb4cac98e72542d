#pragma once
// Registers the perk area's component kinds and its content record kinds; after the UI and AI areas',
// whose button and behaviour-tree node the selector's entries and the bots' pick node derive from.

namespace sf
{

class TypeRegistry;

void RegisterWorldPerksComponents(TypeRegistry& registry);

} // namespace sf
