/*
 * Reads the dialogue asset into records and keeps them in the bound world for lookup by id.
 * LoadInfos parses and then goes through SetInfos, so loaded and directly supplied dialogues meet
 * the same check for duplicate ids. The store is replaced in a single step at the end, and a
 * failed load or a duplicate leaves the previous dialogues in place.
 */
#include "game/cutscenes/DialogueDefs.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"

#include <map>

namespace sf
{
namespace
{
// The map sorts by id, so the separate list is what preserves file order. Both must hold the same
// ids.
struct LoadedDialogues
{
    std::vector<std::string> ids;
    std::map<std::string, DialogueInfo> infos;
};
} // namespace

void DialogueLineInfo::DeclareFields(RecordFields<DialogueLineInfo>& fields)
{
    fields.Required("characterId", &DialogueLineInfo::characterId).Required("textId", &DialogueLineInfo::textId);
}

void DialogueInfo::DeclareFields(RecordFields<DialogueInfo>& fields)
{
    fields.Required("id", &DialogueInfo::id).Required("lineInfos", &DialogueInfo::lineInfos);
}

void DialogueDefs::LoadInfos()
{
    const auto text = AssetLoader::LoadAsset<TextAsset>(kDialogueInfoKey);
    if (text == nullptr)
        throw ContentError(std::string("DialogueDefs: no text asset \"") + kDialogueInfoKey + "\"");
    std::vector<DialogueInfo> dialogues;
    try
    {
        LoadContext ctx(kDialogueInfoKey, nullptr);
        FieldCodec<std::vector<DialogueInfo>>::Read(dialogues, Json::parse(text->text), ctx);
    }
    catch (const Json::parse_error& e)
    {
        throw ContentError(std::string(kDialogueInfoKey) + ": not valid JSON (" + e.what() + ")");
    }
    SetInfos(std::move(dialogues));
}

void DialogueDefs::SetInfos(std::vector<DialogueInfo> dialogues)
{
    LoadedDialogues loaded;
    for (DialogueInfo& dialogue : dialogues)
    {
        // Copied first because the dialogue, with its id, is moved into the map on the next line,
        // while the id is still needed for the error and the list.
        const std::string id = dialogue.id;
        if (!loaded.infos.emplace(id, std::move(dialogue)).second)
            throw ContentError(std::string(kDialogueInfoKey) + ": two dialogues have the id \"" + id + "\"");
        loaded.ids.push_back(id);
    }
    // Reached when no id was repeated. It discards the old entries, so pointers from
    // GetDialogueInfo and references from dialogueIds() must not be relied on across it.
    World::boundLocal<LoadedDialogues>() = std::move(loaded);
}

const std::vector<std::string>& DialogueDefs::dialogueIds()
{
    return World::boundLocal<LoadedDialogues>().ids;
}

const DialogueInfo* DialogueDefs::GetDialogueInfo(const std::string& id)
{
    const LoadedDialogues& loaded = World::boundLocal<LoadedDialogues>();
    auto it = loaded.infos.find(id);
    return it == loaded.infos.end() ? nullptr : &it->second;
}

} // namespace sf
