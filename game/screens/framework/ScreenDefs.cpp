#include "game/screens/framework/ScreenDefs.h"

#include "engine/core/DebugEx.h"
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
    auto it = _sceneLinkReferences.find(std::string(ToText(screenType)));
    return it == _sceneLinkReferences.end() ? AssetKey{} : it->second;
}

void ScreenDefs::LoadInfos()
{
    const AssetCatalog* catalog = AssetLoader::catalog();
    if (catalog == nullptr || !catalog->Contains(kSceneLinkInfoKey))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, std::string("No \"") + kSceneLinkInfoKey +
                                                              "\" asset: screens can only open by scene override");
        _sceneLinkInfo = std::make_shared<ScreenSceneLinkInfo>();
        return;
    }
    _sceneLinkInfo = AssetLoader::LoadAsset<ScreenSceneLinkInfo>(kSceneLinkInfoKey);
}

} // namespace sf
