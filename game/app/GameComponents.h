#pragma once
// Every component kind the game's content may name, from every area: what the program, the tools and
// tests that boot the real scenes register.

namespace sf
{

class TypeRegistry;

void RegisterGameComponents(TypeRegistry& registry);

} // namespace sf
