#pragma once
// Registers the perk area's component kinds and its content record kinds; after the AI area's, whose
// behaviour-tree node the bots' pick node derives from.

namespace sf
{

class TypeRegistry;

void RegisterWorldPerksComponents(TypeRegistry& registry);

} // namespace sf
