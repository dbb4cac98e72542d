/*
 * Registers CharacterInfo with the given registry under the name "CharacterInfo".
 */
#include "game/users/UserInfoTypes.h"

#include "game/content/InfoTypeRegistry.h"
#include "game/users/CharacterInfo.h"

namespace sf
{

void RegisterUserInfoTypes(InfoTypeRegistry& registry)
{
    registry.Register<CharacterInfo>("CharacterInfo");
}

} // namespace sf
