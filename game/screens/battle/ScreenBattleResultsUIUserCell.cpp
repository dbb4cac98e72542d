#include "game/screens/battle/ScreenBattleResultsUIUserCell.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/IntEx.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/ScreenBattleResultsUIMvpTab.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitDefsInfo.h"
#include "game/world/battle/BattleData.h"

#include <fmt/format.h>

namespace sf
{

void ScreenBattleResultsUIUserCell::RegisterType(TypeBuilder<ScreenBattleResultsUIUserCell>& type)
{
    type.Field("_username", &ScreenBattleResultsUIUserCell::_username, "the user's loadout name")
        .Field("_unitIcon", &ScreenBattleResultsUIUserCell::_unitIcon, "shows the rig's render of the ship")
        .Field("_unitDisplayUIRendererHolderTransform",
               &ScreenBattleResultsUIUserCell::_unitDisplayUIRendererHolderTransform,
               "the rig is made under this object, away from everything else in the world")
        .Field("_score", &ScreenBattleResultsUIUserCell::_score, "the user's score")
        .Field("_backgroundImage", &ScreenBattleResultsUIUserCell::_backgroundImage, "the cell's background")
        .Field("_playerBackgroundSprite", &ScreenBattleResultsUIUserCell::_playerBackgroundSprite,
               "the background of the player's own cell")
        .Field("_transition", &ScreenBattleResultsUIUserCell::_transition, "slides the cell in")
        .Field("_mvpTab", &ScreenBattleResultsUIUserCell::_mvpTab, "shown on the best of several users");
}

ScreenElementTransition* ScreenBattleResultsUIUserCell::transition() const
{
    return _transition.Get();
}
ScreenBattleResultsUIUserCellMvpTab* ScreenBattleResultsUIUserCell::mvpTab() const
{
    return _mvpTab.Get();
}
UIText* ScreenBattleResultsUIUserCell::username() const
{
    return _username.Get();
}
UIText* ScreenBattleResultsUIUserCell::score() const
{
    return _score.Get();
}
UIImage* ScreenBattleResultsUIUserCell::backgroundImage() const
{
    return _backgroundImage.Get();
}
UIRawImage* ScreenBattleResultsUIUserCell::unitIcon() const
{
    return _unitIcon.Get();
}

void ScreenBattleResultsUIUserCell::SetUser(const BattleUserData& userInfo, int score, bool isMvp, bool isPlayer)
{
    _isUserSet = true;
    const UnitLoadoutComponents& components = userInfo.unitLoadout().components;
    CreateUnitRenderer(components.hullId(), components.weaponId());
    if (UIText* name = _username.Get())
        name->SetText(userInfo.loadoutName());
    if (UIText* text = _score.Get())
        text->SetText(IntEx::SeparateIntoThousands(score));
    if (ScreenBattleResultsUIUserCellMvpTab* tab = _mvpTab.Get())
        tab->SetShown(isMvp);
    if (UIImage* background = _backgroundImage.Get(); background != nullptr && isPlayer)
        background->SetSprite(_playerBackgroundSprite);
}

void ScreenBattleResultsUIUserCell::CreateUnitRenderer(const std::string& hullId, const std::string& weaponId)
{
    ReleaseUnitRenderer();
    const UnitDefsInfo* units = UnitDefs::info();
    const ClientItemUnitUserHull* hull = units != nullptr ? units->user().hull().GetInfo(hullId) : nullptr;
    const AssetCatalog* catalog = AssetLoader::catalog();
    if (hull == nullptr || catalog == nullptr || !catalog->Contains(hull->uiRenderTemplateReference().key))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("The results have no rendering rig for the hull \"{}\"", hullId));
        if (UIRawImage* icon = _unitIcon.Get())
            icon->gameObject().SetActive(false);
        return;
    }
    GameObject* holder = _unitDisplayUIRendererHolderTransform.Get();
    _unitUIRenderer = Ref<GameObject>(AssetLoader::InstantiateObject(hull->uiRenderTemplateReference(), holder));
    (void)weaponId;
}

void ScreenBattleResultsUIUserCell::ReleaseUnitRenderer()
{
    AssetLoader::ReleaseInstantiate(_unitUIRenderer.Get());
    _unitUIRenderer = {};
}

void ScreenBattleResultsUIUserCell::OnDestroy()
{
    ReleaseUnitRenderer();
}

} // namespace sf
