#pragma once
// The dialogues' content check: they load, every line's speaker is a character and its text exists.

namespace sf
{

class ContentCheckRegistry;

void RegisterDialogueContentChecks(ContentCheckRegistry& registry);

} // namespace sf
