#pragma once
// Registers every component kind of the UI toolkit with the type registry.

namespace sf
{
class TypeRegistry;
void RegisterUIComponents(TypeRegistry& registry);
} // namespace sf
