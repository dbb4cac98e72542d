/*
 * Registers two content checks, one for the dialogue characters and one for the bot names. Each
 * loads its data through the same LoadInfos the game's definitions offer, walks the result,
 * reports faults to the context and ends by giving it a count.
 */
#include "game/users/UserContentChecks.h"

#include "engine/ui/SpriteLibrary.h"
#include "game/content/AppDefs.h"
#include "game/content/ContentCheck.h"
#include "game/content/TextDefs.h"
#include "game/users/CharacterDefs.h"
#include "game/users/UserDefs.h"

#include <set>

namespace sf
{

void RegisterUserContentChecks(ContentCheckRegistry& registry)
{
    registry.AddDataKind<CharacterInfo>(CharacterDefs::kCharacterInfoLabel);

    registry.Add("characters",
                 [](ContentCheckContext& ctx)
                 {
                     // Must come first, since characterIds and GetCharacterInfo below read what it
                     // stores. Two characters with one id throw here and do not reach the faults
                     // below.
                     CharacterDefs::LoadInfos();
                     const TextTables tables =
                         TextDefs::ParseTables(AssetLoader::LoadAssets<TextAsset>(TextDefs::kTextInfoLabel));
                     const auto names = tables.find(eTextType::Character);
                     const std::set<std::string> sprites = CatalogSpriteKeys(ctx.catalog());
                     for (const std::string& id : CharacterDefs::characterIds())
                     {
                         // Not checked for null: the ids and the infos come from the same load.
                         const CharacterInfo* character = CharacterDefs::GetCharacterInfo(id);
                         if (id.empty())
                             ctx.Fault("characters", "a character has no id");
                         // The order matters: the first test guards the use of `names`, and the
                         // second guards at(id), which throws for a missing id.
                         if (names == tables.end() || names->second.count(id) == 0 ||
                             names->second.at(id).count("Name") == 0)
                             ctx.Fault("CharacterTextInfo", "id '" + id + "': no \"Name\" text for the character");
                         if (!sprites.contains(character->portraitReference()))
                             ctx.Fault("character '" + id + "'", "the portrait \"" + character->portraitReference() +
                                                                     "\" is not a sprite of the catalog");
                     }
                     ctx.Count("characters", static_cast<int>(CharacterDefs::characterIds().size()));
                 });

    registry.Add("bot names",
                 [](ContentCheckContext& ctx)
                 {
                     UserDefs::LoadInfos();
                     const auto& names = UserDefs::botLoadoutNames();
                     std::set<std::string> seen;
                     for (const std::string& name : names)
                     {
                         // insert reports false from the second occurrence of a name on, so the
                         // first one passes.
                         if (!seen.insert(name).second)
                             ctx.Fault(UserDefs::kBotLoadoutNamesKey, "\"" + name + "\" appears twice");
                         // Finds no other character both in "" and in a name made only of spaces,
                         // so one test covers the two.
                         if (name.find_first_not_of(' ') == std::string::npos)
                             ctx.Fault(UserDefs::kBotLoadoutNamesKey, "an empty name");
                         if (static_cast<int>(name.size()) > AppDefs::kUsernameCharacterLimit)
                             ctx.Fault(UserDefs::kBotLoadoutNamesKey,
                                       "\"" + name + "\" is longer than a loadout name may be");
                     }
                     // An empty list skips the loop above, so it needs a fault of its own.
                     if (names.empty())
                         ctx.Fault(UserDefs::kBotLoadoutNamesKey, "no names");
                     ctx.Count("bot names", static_cast<int>(names.size()));
                 });
}

} // namespace sf
