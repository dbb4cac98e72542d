#pragma once
// The users area's content checks: the characters and the bot names.

namespace sf
{

class ContentCheckRegistry;

void RegisterUserContentChecks(ContentCheckRegistry& registry);

} // namespace sf
