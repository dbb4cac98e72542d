/*
 * Keeps the bound world's characters in two forms: a list of ids in catalog order and a map for
 * lookup by id. LoadInfos fills both from one load, so after it succeeds each listed id can be
 * looked up.
 */
#include "game/users/CharacterDefs.h"

#include "engine/core/World.h"
#include "game/content/AssetLoader.h"

namespace sf
{

namespace
{
struct LoadedCharacters
{
    std::vector<std::string> ids;
    std::map<std::string, std::shared_ptr<const CharacterInfo>> infos;
};
} // namespace

void CharacterDefs::LoadInfos()
{
    const auto loaded = AssetLoader::LoadAssets<CharacterInfo>(kCharacterInfoLabel);
    LoadedCharacters& characters = World::boundLocal<LoadedCharacters>();
    characters.ids.assign(loaded.size(), {});
    characters.infos.clear();
    for (std::size_t i = 0; i < loaded.size(); ++i)
    {
        const std::string& id = loaded[i]->id();
        // emplace refuses a key that is already there. An empty id is a key like any other: one
        // gets through, a second throws.
        if (!characters.infos.emplace(id, loaded[i]).second)
            throw ContentError("CharacterDefs: two characters have the id \"" + id + "\"");
        characters.ids[i] = id;
    }
}

const CharacterInfo* CharacterDefs::GetCharacterInfo(const std::string& id)
{
    const LoadedCharacters& characters = World::boundLocal<LoadedCharacters>();
    auto it = characters.infos.find(id);
    return it == characters.infos.end() ? nullptr : it->second.get();
}

const std::vector<std::string>& CharacterDefs::characterIds()
{
    return World::boundLocal<LoadedCharacters>().ids;
}

} // namespace sf
