#pragma once
// Registers the component screen's kinds for scenes and templates.

namespace sf
{
class TypeRegistry;
void RegisterShipyardComponentScreenComponents(TypeRegistry& registry);
} // namespace sf
