/*
 * Registers the perk content types and components under the names they are looked up by. Content
 * types go to the shared info registry and components to the registry passed in, so calling this
 * for a second registry repeats the content registrations on the shared one.
 */
#include "game/world/perks/WorldPerksComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/content/InfoTypeRegistry.h"
#include "game/world/perks/PerkDatas.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/perks/ScreenWorldUIActivePerks.h"
#include "game/world/perks/ScreenWorldUIPerkSelector.h"
#include "game/world/perks/ScreenWorldUIPerkSelectorEntry.h"
#include "game/world/perks/WorldPerkFireWispUnitAttachment.h"
#include "game/world/perks/WorldUnitBaseAINodeSelectPerk.h"

namespace sf
{

void RegisterWorldPerksComponents(TypeRegistry& registry)
{
    RegisterPerkInfoTypes(InfoTypeRegistry::shared());
    InfoTypeRegistry::shared().Register<PerkDefs>("PerkDefs");
    // The string is independent of the C++ class name, so renaming a class does not change its
    // registered name.
    registry.Register<WorldPerkFireWispUnitAttachment>("WorldPerkFireWispUnitAttachment");
    registry.Register<WorldUnitBaseAINodeSelectPerk>("WorldUnitBaseAINodeSelectPerk");
    registry.Register<ScreenWorldUIPerkSelectorEntry>("ScreenWorldUIPerkSelectorEntry");
    registry.Register<ScreenWorldUIPerkSelector>("ScreenWorldUIPerkSelector");
    registry.Register<ScreenWorldUIActivePerks>("ScreenWorldUIActivePerks");
}

} // namespace sf
