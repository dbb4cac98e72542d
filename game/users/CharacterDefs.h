#pragma once
// The characters of the dialogues, loaded once at start-up from every "CharacterInfo" asset and kept with
// the world bound to the calling thread (see World::bound).

#include "game/users/CharacterInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf
{

struct CharacterDefs
{
    static constexpr const char* kCharacterInfoLabel = "CharacterInfo";

    // Replaces the characters with the catalog's, in catalog order. Two characters with one id stop the
    // load with ContentError.
    static void LoadInfos();
    // Null when no character has the id.
    static const CharacterInfo* GetCharacterInfo(const std::string& id);
    static const std::vector<std::string>& characterIds();
};

} // namespace sf
