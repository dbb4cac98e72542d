/*
 * Releases an attack's object, setting a flag first so repeated calls do nothing.
 */
#include "game/world/units/WorldUnitAttack.h"

#include "game/content/AssetLoader.h"

namespace sf
{

void WorldUnitAttack::Remove()
{
    if (_removed)
        return;
    _removed = true;
    AssetLoader::ReleaseInstantiate(&gameObject());
}

} // namespace sf
