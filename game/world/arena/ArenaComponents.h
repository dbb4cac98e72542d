#pragma once
// Registers the arena script's component kinds: activator groups, activators and objectives.

namespace sf
{

class TypeRegistry;

void RegisterArenaComponents(TypeRegistry& registry);

} // namespace sf
