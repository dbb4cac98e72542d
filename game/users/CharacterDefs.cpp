/*
 * Fills two static containers from the character assets: a list of ids in load order and a map for
 * lookup by id.
 */
#include "game/users/CharacterDefs.h"

#include "game/content/AssetLoader.h"

namespace sf
{

void CharacterDefs::LoadInfos()
{
    // Loads before anything is cleared, so a throw here leaves the earlier characters in place.
    const auto characters = AssetLoader::LoadAssets<CharacterInfo>(kCharacterInfoLabel);
    _characterIds.assign(characters.size(), {});
    _characterInfos.clear();
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        const std::string& id = characters[i]->id();
        if (!_characterInfos.emplace(id, characters[i]).second)
            throw ContentError("CharacterDefs: two characters have the id \"" + id + "\"");
        _characterIds[i] = id;
    }
}

// The map keeps ownership; do not hold the pointer across another LoadInfos.
const CharacterInfo* CharacterDefs::GetCharacterInfo(const std::string& id)
{
    auto it = _characterInfos.find(id);
    return it == _characterInfos.end() ? nullptr : it->second.get();
}

} // namespace sf
