#pragma once
// Registers the perk area's component kinds and its content record kinds.

namespace sf
{

class TypeRegistry;

void RegisterWorldPerksComponents(TypeRegistry& registry);

} // namespace sf
