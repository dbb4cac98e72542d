#pragma once
// The info record kinds of the users area, for the content registry.

namespace sf
{

class InfoTypeRegistry;

void RegisterUserInfoTypes(InfoTypeRegistry& registry);

} // namespace sf
