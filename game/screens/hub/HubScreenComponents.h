#pragma once
// Registers the hub screen's component kinds: the screen, its chest slots and their state views, and the
// invite and shop buttons.

namespace sf
{

class TypeRegistry;

// Registers the shared screen pieces (the top bar) first when they are missing.
void RegisterHubScreenComponents(TypeRegistry& registry);

} // namespace sf
