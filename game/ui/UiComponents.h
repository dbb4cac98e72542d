#pragma once
// Registers every component kind of the shared widgets.

namespace sf
{
class TypeRegistry;
void RegisterUiComponents(TypeRegistry& registry);
} // namespace sf
