/*
 * Enters three dialogue screen components in the given registry, each under a string equal to its
 * class name. It keeps no state of its own.
 */
#include "game/cutscenes/DialogueComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/cutscenes/ScreenDialogue.h"
#include "game/cutscenes/ScreenDialogueUIBox.h"
#include "game/cutscenes/ScreenDialogueUIPortrait.h"

namespace sf
{

void RegisterDialogueComponents(TypeRegistry& registry)
{
    registry.Register<ScreenDialogue>("ScreenDialogue");
    registry.Register<ScreenDialogueUIBox>("ScreenDialogueUIBox");
    registry.Register<ScreenDialogueUIPortrait>("ScreenDialogueUIPortrait");
}

} // namespace sf
