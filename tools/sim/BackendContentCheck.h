#pragma once
// The backend's content against the game's: every component the backend can grant has a definition in
// the game, and every component the game defines is on sale in the backend's catalog.

namespace sf
{

class ContentCheckRegistry;

void RegisterBackendContentChecks(ContentCheckRegistry& registry);

} // namespace sf
