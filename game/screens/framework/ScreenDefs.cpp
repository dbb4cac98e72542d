/*
 * Keeps the table from screen type to scene for the bound world and answers lookups in it.
 * LoadInfos fills it from the asset catalog, or with an empty table when the asset is absent.
 * SetSceneLinkInfo swaps the whole table, and readers reach it through sceneLinkInfo.
 */
#include "game/screens/framework/ScreenDefs.h"

#include "engine/core/DebugEx.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"
#include "game/content/InfoTypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

void ScreenSceneLinkInfo::RegisterInfoType(InfoTypeBuilder<ScreenSceneLinkInfo>& type)
{
    type.Field("sceneLinkReferences", &ScreenSceneLinkInfo::_sceneLinkReferences,
               "screen type name -> scene key, e.g. {\"Policy\": \"Screens/Policy\"}");
}

AssetKey ScreenSceneLinkInfo::GetSceneReferenceForType(eScreenType screenType) const
{
    // The key is the enum value's text, so an entry matches only when content spells it exactly
    // the same; find adds nothing on a miss.
    auto it = _sceneLinkReferences.find(std::string(ToText(screenType)));
    return it == _sceneLinkReferences.end() ? AssetKey{} : it->second;
}

namespace
{
struct LoadedSceneLinks
{
    std::shared_ptr<const ScreenSceneLinkInfo> info;
};
} // namespace

// The pointer is borrowed: a later SetSceneLinkInfo can free the table behind it, so fetch it
// again rather than keep it.
const ScreenSceneLinkInfo* ScreenDefs::sceneLinkInfo()
{
    return World::boundLocal<LoadedSceneLinks>().info.get();
}

void ScreenDefs::SetSceneLinkInfo(std::shared_ptr<const ScreenSceneLinkInfo> info)
{
    World::boundLocal<LoadedSceneLinks>().info = std::move(info);
}

void ScreenDefs::LoadInfos()
{
    const AssetCatalog* catalog = AssetLoader::catalog();
    if (catalog == nullptr || !catalog->Contains(kSceneLinkInfoKey))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, std::string("No \"") + kSceneLinkInfoKey +
                                                              "\" asset: screens can only open by scene override");
        // An empty table instead of null, so a lookup still works and gives the empty key for each
        // type.
        SetSceneLinkInfo(std::make_shared<ScreenSceneLinkInfo>());
        return;
    }
    SetSceneLinkInfo(AssetLoader::LoadAsset<ScreenSceneLinkInfo>(kSceneLinkInfoKey));
}

} // namespace sf
