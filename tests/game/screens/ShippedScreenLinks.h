#pragma once
// Links each of `types` to the shipped scene of its own name; screens left out stay unlinked, so a request to
// open one stays in the queue for a test to read.

#include "engine/core/FieldCodec.h"
#include "game/screens/framework/ScreenDefs.h"
#include "game/screens/framework/ScreenTypes.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace sf::testing
{

inline void LinkShippedScreens(std::initializer_list<eScreenType> types)
{
    auto links = std::make_shared<ScreenSceneLinkInfo>();
    for (eScreenType type : types)
        links->SetSceneReference(type, AssetKey{"Screens/" + std::string(ToText(type))});
    ScreenDefs::SetSceneLinkInfo(links);
}

} // namespace sf::testing
