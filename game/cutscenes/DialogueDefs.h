#pragma once
// The dialogues story characters speak: the text asset "DialogueInfo", one JSON array of dialogues, each a
// list of lines by character and text id (the line's text is the dialogue's group of the Dialogue table).
// Loaded once by the start-up sequence and kept for the run.

#include "engine/core/RecordFields.h"

#include <string>
#include <vector>

namespace sf
{

struct DialogueLineInfo
{
    std::string characterId;
    // The sub-id of the line's text within the dialogue's text group.
    std::string textId;

    static void DeclareFields(RecordFields<DialogueLineInfo>& fields);
};

struct DialogueInfo
{
    // Also the text group of its lines.
    std::string id;
    std::vector<DialogueLineInfo> lineInfos;

    static void DeclareFields(RecordFields<DialogueInfo>& fields);
};

struct DialogueDefs
{
    static constexpr const char* kDialogueInfoKey = "DialogueInfo";

    // Replaces the dialogues with the asset's; bad content or two dialogues of one id throw ContentError
    // naming the asset.
    static void LoadInfos();
    // Replaces the dialogues with these, as a load would; for tests and tools. Two of one id throw ContentError.
    static void SetInfos(std::vector<DialogueInfo> dialogues);
    // Kept per world, for the world bound to the calling thread (see World::bound); in file order.
    static const std::vector<std::string>& dialogueIds();
    // Nothing when no dialogue has that id.
    static const DialogueInfo* GetDialogueInfo(const std::string& id);
};

} // namespace sf
