#pragma once
// A character who speaks in dialogues: its id (also the id of its texts in the Character table, whose
// "Name" is the shown name) and its portrait. One data asset per character, labelled "CharacterInfo".

#include "engine/core/FieldCodec.h"
#include "game/content/InfoTypeRegistry.h"

#include <string>

namespace sf
{

class CharacterInfo
{
public:
    static void RegisterInfoType(InfoTypeBuilder<CharacterInfo>& type);

    const std::string& id() const { return _id; }
    // A sprite key: a picture of the catalog or a sprite of an atlas ("<atlas key>/<name>").
    const std::string& portraitReference() const { return _portraitReference; }

private:
    std::string _id;
    std::string _portraitReference;
};

} // namespace sf
