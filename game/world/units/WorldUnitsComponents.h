#pragma once
// Registers every component kind of the ships in battle.

namespace sf
{

class TypeRegistry;

void RegisterWorldUnitsComponents(TypeRegistry& registry);

} // namespace sf
