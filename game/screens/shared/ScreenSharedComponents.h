#pragma once
// Registers the kinds the screens share: the top bar with its button, gold and reputation, and the
// date-time countdown.

namespace sf
{

class TypeRegistry;

// Registers the screen framework's kinds first when they are missing.
void RegisterScreenSharedComponents(TypeRegistry& registry);

} // namespace sf
