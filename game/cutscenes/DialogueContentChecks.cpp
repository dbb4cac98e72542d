/*
 * Adds a check named "dialogues" that compares the dialogue content with the characters and the
 * Dialogue text table. Registering stores just the lambda; the loading happens when the check
 * runs. Missing references are reported through the context and the loop goes on, whereas an asset
 * that cannot be parsed throws out of the loaders.
 */
#include "game/cutscenes/DialogueContentChecks.h"

#include "game/content/ContentCheck.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/users/CharacterDefs.h"

namespace sf
{

void RegisterDialogueContentChecks(ContentCheckRegistry& registry)
{
    registry.Add("dialogues",
                 [](ContentCheckContext& ctx)
                 {
                     // Both loads come first because the lookups below read what they stored. The
                     // text tables are parsed into a local instead, which leaves the world's own
                     // tables as they were.
                     DialogueDefs::LoadInfos();
                     CharacterDefs::LoadInfos();
                     const TextTables tables =
                         TextDefs::ParseTables(AssetLoader::LoadAssets<TextAsset>(TextDefs::kTextInfoLabel));
                     const auto texts = tables.find(eTextType::Dialogue);
                     for (const std::string& id : DialogueDefs::dialogueIds())
                     {
                         // The id list and the lookup come from the same load, so each id has its
                         // dialogue and the pointer is not null.
                         const DialogueInfo& dialogue = *DialogueDefs::GetDialogueInfo(id);
                         if (dialogue.lineInfos.empty())
                             ctx.Fault(DialogueDefs::kDialogueInfoKey, "dialogue '" + id + "' has no lines");
                         for (const DialogueLineInfo& line : dialogue.lineInfos)
                         {
                             if (CharacterDefs::GetCharacterInfo(line.characterId) == nullptr)
                                 ctx.Fault(DialogueDefs::kDialogueInfoKey,
                                           "dialogue '" + id + "': no character \"" + line.characterId + "\"");
                             // The order of the tests matters: a missing Dialogue table must be
                             // ruled out before the iterator is read, and a missing group before
                             // at(), which would throw. In either case each line is reported as
                             // lacking its text.
                             const bool hasText = texts != tables.end() && texts->second.count(id) != 0 &&
                                                  texts->second.at(id).count(line.textId) != 0;
                             if (!hasText)
                                 ctx.Fault("DialogueTextInfo", "id '" + id + "': no text \"" + line.textId + "\"");
                         }
                     }
                     ctx.Count("dialogues", static_cast<int>(DialogueDefs::dialogueIds().size()));
                 });
}

} // namespace sf
