#pragma once
// The battle area's content checks: the battle definitions load and cover every battle the backend
// offers, and each arena's art scene loads with a navigation mesh that has triangles, usable paths and
// enough user spawn points for its battles.

namespace sf
{

class ContentCheckRegistry;

// Adds the check "battles and arenas".
void RegisterBattleContentChecks(ContentCheckRegistry& registry);

} // namespace sf
