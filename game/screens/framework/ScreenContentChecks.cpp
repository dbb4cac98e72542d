/*
 * Checks that the screen links and the first scene's starting screen lead to scenes that can be
 * opened. The registered check reads the link asset, tests the linked scenes against the catalog,
 * then reads the first scene's JSON to find which screen its controller names. Faults are reported
 * on the context and the check goes on, except where the links or the first scene cannot be found,
 * since the later steps depend on them.
 */
#include "game/screens/framework/ScreenContentChecks.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Json.h"
#include "game/content/AssetLoader.h"
#include "game/content/ContentCheck.h"
#include "game/screens/framework/ScreenDefs.h"

#include <algorithm>
#include <optional>

namespace sf
{
namespace
{

// The starting screen's name as the first scene authors it, with the older "Screen" prefix taken off.
std::optional<std::string> FindStartingScreen(const Json& object)
{
    // Depth first, an object's own components before its children, and startingScreenType before
    // startingScreen; the first string found wins. A field holding anything but a string is passed
    // over.
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("type", "") == "ScreenController")
            for (const char* field : {"startingScreenType", "startingScreen"})
                if (component.contains(field) && component[field].is_string())
                {
                    std::string name = component[field].get<std::string>();
                    // The search from position 0 matches a prefix only: "ScreenAppLoading" gives
                    // "AppLoading", while "AppLoading" stays as it is.
                    if (name.rfind("Screen", 0) == 0)
                        name = name.substr(6);
                    return name;
                }
    for (const Json& child : object.value("children", Json::array()))
        if (std::optional<std::string> found = FindStartingScreen(child))
            return found;
    return std::nullopt;
}

void CheckScreens(ContentCheckContext& ctx, const std::string& firstSceneKey)
{
    const auto links = AssetLoader::LoadAsset<ScreenSceneLinkInfo>(ScreenDefs::kSceneLinkInfoKey);
    if (links == nullptr)
    {
        ctx.Fault(ScreenDefs::kSceneLinkInfoKey, "the scene links cannot be read: no screen can be opened");
        return;
    }
    // Walks the enum by value with both ends included, so a type whose value lies outside these
    // two is not checked here.
    for (int value = static_cast<int>(eScreenType::AppLoading); value <= static_cast<int>(eScreenType::BattleSelect);
         ++value)
    {
        const auto type = static_cast<eScreenType>(value);
        const AssetKey scene = links->GetSceneReferenceForType(type);
        // A type without a link is no fault by itself; only the starting screen is required to
        // have one, below.
        if (scene.empty())
            continue;
        const AssetEntry* entry = ctx.catalog().Find(scene.key);
        // Both the entry's type and its label must match: a scene lacking the Screen label is a
        // fault just as a missing key is.
        const bool isScreen = entry != nullptr && entry->type == "Scene" &&
                              std::find(entry->labels.begin(), entry->labels.end(), "Screen") != entry->labels.end();
        if (!isScreen)
            ctx.Fault(ScreenDefs::kSceneLinkInfoKey, std::string("the link of ") + std::string(ToText(type)) +
                                                         " names \"" + scene.key +
                                                         "\", which is no catalogued scene labelled Screen");
        ctx.Count("screen links");
    }

    const AssetEntry* first = ctx.catalog().Find(firstSceneKey);
    if (first == nullptr)
    {
        ctx.Fault(firstSceneKey, "the first scene is not in the catalog");
        return;
    }
    std::optional<std::string> starting;
    // Root objects are searched in file order and the search stops at the first that yields a
    // name.
    for (const Json& object : ReadJsonFile(ctx.catalog().PathOf(*first)).value("objects", Json::array()))
        if ((starting = FindStartingScreen(object)))
            break;
    eScreenType type = eScreenType::None;
    // The text None parses as a type but opens nothing at start, so it is reported like a missing
    // or unknown name.
    if (!starting || !EnumFromText(*starting, type) || type == eScreenType::None)
        ctx.Fault(firstSceneKey, "the screen controller names no starting screen");
    else if (links->GetSceneReferenceForType(type).empty())
        ctx.Fault(firstSceneKey,
                  "the starting screen " + *starting + " has no scene link in " + ScreenDefs::kSceneLinkInfoKey);
}

} // namespace

void RegisterScreenContentChecks(ContentCheckRegistry& registry, std::string firstSceneKey)
{
    // Read strictly with the catalog's other data: a dangling scene key is named with its place.
    registry.AddDataKind<ScreenSceneLinkInfo>(ScreenDefs::kSceneLinkInfoKey);
    // The key is captured by value because the check runs after this function's parameter has
    // gone.
    registry.Add("screens", [firstSceneKey](ContentCheckContext& ctx) { CheckScreens(ctx, firstSceneKey); });
}

} // namespace sf
