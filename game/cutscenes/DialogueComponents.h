#pragma once
// The dialogue screen's component kinds, for the game and for tests.

namespace sf
{

class TypeRegistry;

void RegisterDialogueComponents(TypeRegistry& registry);

} // namespace sf
