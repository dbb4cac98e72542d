#pragma once
// Registers the battle area's component kinds: the unit and item controllers, their spawn points, spawn
// effects, items and item dispensers.

namespace sf
{

class TypeRegistry;

void RegisterWorldBattleComponents(TypeRegistry& registry);

} // namespace sf
