/*
 * Checks the dialogue table from JSON text to lookup. Both tests write dialogues.json, hand the
 * folder a catalog that names it, and only then call LoadInfos, whose results are read back
 * through static functions. Good content must keep its order, and bad content must throw a
 * ContentError.
 */
#include "game/cutscenes/DialogueDefs.h"
#include "tests/game/content/ContentTestFolder.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

constexpr const char* kCatalog = R"([{"key": "DialogueInfo", "path": "dialogues.json", "type": "Text"}])";

TEST(DialogueDefsTest, DialoguesKeepFileOrderAndMissingIdsGiveNothing)
{
    ContentTestFolder folder;
    // DialogueB stands before DialogueA on purpose: a table sorted by id would fail the order
    // check below.
    folder.Write("dialogues.json", R"([
        {"id": "DialogueB", "lineInfos": [{"characterId": "CharacterA", "textId": "Line1"},
                                          {"characterId": "CharacterB", "textId": "Line2"}]},
        {"id": "DialogueA", "lineInfos": []}])");
    folder.Use(kCatalog);
    DialogueDefs::LoadInfos();
    EXPECT_EQ(DialogueDefs::dialogueIds(), (std::vector<std::string>{"DialogueB", "DialogueA"}));
    const DialogueInfo* dialogue = DialogueDefs::GetDialogueInfo("DialogueB");
    ASSERT_NE(dialogue, nullptr);
    ASSERT_EQ(dialogue->lineInfos.size(), 2u);
    EXPECT_EQ(dialogue->lineInfos[1].characterId, "CharacterB");
    EXPECT_EQ(dialogue->lineInfos[1].textId, "Line2");
    EXPECT_EQ(DialogueDefs::GetDialogueInfo("DialogueZ"), nullptr);
}

TEST(DialogueDefsTest, BadContentStopsTheLoadNamingTheAsset)
{
    // Pairs of content and the text its error must contain. The second misspells textId as
    // "textid", so an unknown key must be reported and not skipped; the third is cut off in
    // mid-object.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"([{"id": "DialogueA", "lineInfos": []}, {"id": "DialogueA", "lineInfos": []}])",
         "two dialogues have the id \"DialogueA\""},
        {R"([{"id": "DialogueA", "lineInfos": [{"characterId": "CharacterA", "textid": "Line1"}]}])", "textid"},
        {R"([{"id": "DialogueA",)", "not valid JSON"},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(expected);
        ContentTestFolder folder;
        folder.Write("dialogues.json", text);
        folder.Use(kCatalog);
        try
        {
            DialogueDefs::LoadInfos();
            // Reached only when the load returns without throwing.
            ADD_FAILURE() << "loaded";
        }
        catch (const ContentError& error)
        {
            EXPECT_NE(std::string(error.what()).find("DialogueInfo"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace sf
