#pragma once
// The input kinds that content places (on-screen joysticks and buttons, desktop bindings).

namespace sf
{

class TypeRegistry;

void RegisterInputComponents(TypeRegistry& registry);

} // namespace sf
