#pragma once
// Which scene each screen lives in: the "ScreenSceneLinkInfo" data asset, loaded once at start-up.

#include "engine/core/FieldCodec.h"
#include "game/screens/framework/ScreenTypes.h"

#include <map>
#include <memory>
#include <string>

namespace sf
{

template <typename T> class InfoTypeBuilder;

class ScreenSceneLinkInfo
{
public:
    static void RegisterInfoType(InfoTypeBuilder<ScreenSceneLinkInfo>& type);

    // The linked scene, or an empty key when the type has none.
    AssetKey GetSceneReferenceForType(eScreenType screenType) const;
    void SetSceneReference(eScreenType screenType, AssetKey scene)
    {
        _sceneLinkReferences[std::string(ToText(screenType))] = std::move(scene);
    }

private:
    // By the screen type's name, as content writes it.
    std::map<std::string, AssetKey> _sceneLinkReferences;
};

struct ScreenDefs
{
    static constexpr const char* kSceneLinkInfoKey = "ScreenSceneLinkInfo";

    // The links are kept per world, for the world bound to the calling thread (see World::bound).
    // Loads the link asset through the asset loader; without one, no screen can be opened (a warning).
    static void LoadInfos();
    static const ScreenSceneLinkInfo* sceneLinkInfo();
    // Tests and tools set their own links.
    static void SetSceneLinkInfo(std::shared_ptr<const ScreenSceneLinkInfo> info);
};

} // namespace sf
