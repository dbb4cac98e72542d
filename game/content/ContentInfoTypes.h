#pragma once
// The info record kinds of the content area, for the content registry.

namespace sf
{

class InfoTypeRegistry;

void RegisterContentInfoTypes(InfoTypeRegistry& registry);

} // namespace sf
