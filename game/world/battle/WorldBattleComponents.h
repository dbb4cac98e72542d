#pragma once
// Registers the battle world's component kinds: the unit and item controllers, their spawn points, spawn
// effects and items. The arena script and the battle screen register theirs in their own areas.

namespace sf
{

class TypeRegistry;

void RegisterWorldBattleComponents(TypeRegistry& registry);

} // namespace sf
