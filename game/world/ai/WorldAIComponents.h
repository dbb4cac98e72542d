#pragma once
// Registers the AI area's component kinds: behaviour-tree nodes, paths, the navigation mesh and the
// path follower.

namespace sf
{

class TypeRegistry;

void RegisterWorldAIComponents(TypeRegistry& registry);

} // namespace sf
