#pragma once
// Registers the battle screen's component kinds (world screens, their HUD, the element organizer, the camera
// align and the battle results screen), and the whole set a battle's scenes and templates use.

namespace sf
{

class TypeRegistry;

// Registers the screen framework's and the renderer's kinds first when they are missing.
void RegisterBattleScreenComponents(TypeRegistry& registry);

// Every kind a battle's scenes and templates use: physics, timelines, rendering, the UI, the ships, their
// AI and perks, the battle world, the arena script and the battle screen. What a battle world, the
// simulator and the game register.
void RegisterBattleWorldComponents(TypeRegistry& registry);
// The part of that above the ships' own kinds (their AI, perks and the battle's), for a units' world that
// has registered the rest.
void RegisterBattleComponentsOverUnits(TypeRegistry& registry);

} // namespace sf
