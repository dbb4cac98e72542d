/*
 * Fills one user's cell on the results screen and sets up a live render of that user's ship.
 * SetUser builds the rig from the loadout's hull and weapon, then writes the name, score, MVP tab
 * and background. The rig draws into a render texture that the cell's icon displays, so the rig,
 * texture and icon must be set up and taken down together. CreateUnitRenderer and
 * ReleaseUnitRenderer do that, and the release runs before each rebuild and on destruction.
 */
#include "game/screens/battle/ScreenBattleResultsUIUserCell.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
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
#include "game/world/units/UnitUIRenderer.h"
#include "game/world/units/UnitUserDisplay.h"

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
UnitUIRenderer* ScreenBattleResultsUIUserCell::unitUIRenderer() const
{
    return _unitUIRenderer.Get();
}
UIRawImage* ScreenBattleResultsUIUserCell::unitIcon() const
{
    return _unitIcon.Get();
}

// The caller decides who is MVP and who is the local player; nothing is compared here. The ship is
// set up first, but a failure there doesn't stop the name and score from being filled in.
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
    // Only the player's own cell swaps its sprite; other users keep the background the cell
    // already has.
    if (UIImage* background = _backgroundImage.Get(); background != nullptr && isPlayer)
        background->SetSprite(_playerBackgroundSprite);
}

// Any earlier rig and texture are released first, so setting another user doesn't leave two rigs
// under the holder.
void ScreenBattleResultsUIUserCell::CreateUnitRenderer(const std::string& hullId, const std::string& weaponId)
{
    ReleaseUnitRenderer();
    const UnitDefsInfo* units = UnitDefs::info();
    const ClientItemUnitUserHull* hull = units != nullptr ? units->user().hull().GetInfo(hullId) : nullptr;
    const AssetCatalog* catalog = AssetLoader::catalog();
    // Missing unit definitions leave the hull null, so they end here just like an unknown hull id.
    // The catalog is asked before instantiating, so a hull whose rig isn't in the content gives a
    // warning and a cell without a ship picture.
    if (hull == nullptr || catalog == nullptr || !catalog->Contains(hull->uiRenderTemplateReference().key))
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("The results have no rendering rig for the hull \"{}\"", hullId));
        // The release above has already taken the texture off the icon, so the icon is hidden
        // instead of staying up with nothing to show. A later call that succeeds turns it on again
        // at the end.
        if (UIRawImage* icon = _unitIcon.Get())
            icon->gameObject().SetActive(false);
        return;
    }
    GameObject* holder = _unitDisplayUIRendererHolderTransform.Get();
    auto* rig = AssetLoader::InstantiateObject<UnitUIRenderer>(hull->uiRenderTemplateReference(), holder);
    if (rig == nullptr)
        return;
    // The rig is recorded before the remaining steps, so ReleaseUnitRenderer can find it even if
    // this method returns early because there is no icon.
    _unitUIRenderer = rig;
    rig->SetRotation({0.0f, kUnitYaw, 0.0f});
    // The weapon is added through the rig's display, and a rig without one goes on without a
    // weapon.
    if (UnitUserDisplay* display = rig->unitUserDisplay())
        display->CreateWeapon(weaponId);
    UIRawImage* icon = _unitIcon.Get();
    if (icon == nullptr)
        return;
    // Drawn at twice the cell's canvas size, so the ship stays sharp on large screens.
    const RectTransform* rect = icon->gameObject().GetComponent<RectTransform>();
    // A 192 by 110 icon gives a 384 by 220 texture, and that size also stands in when the icon has
    // no RectTransform. Each side is raised to at least 1, so a rect with no size yet still gives
    // a 2 by 2 texture and not an empty one.
    const glm::vec2 size = rect != nullptr ? glm::max(rect->size(), glm::vec2(1.0f)) : glm::vec2(192, 110);
    _unitRenderTexture =
        std::make_shared<RenderTexture>(static_cast<int>(size.x * 2.0f), static_cast<int>(size.y * 2.0f));
    // Camera and icon must get the same texture: the rig's camera draws into it and the icon
    // displays it.
    rig->SetCameraRenderTexture(_unitRenderTexture);
    icon->SetRenderTexture(_unitRenderTexture);
    icon->gameObject().SetActive(true);
}

// Each step allows for its part being absent, so this can run before a rig was ever made, after a
// failed creation, or twice in a row. The icon lets go of the texture before the cell drops its
// own reference.
void ScreenBattleResultsUIUserCell::ReleaseUnitRenderer()
{
    if (UIRawImage* icon = _unitIcon.Get())
        icon->SetRenderTexture(nullptr);
    if (UnitUIRenderer* rig = _unitUIRenderer.Get())
        AssetLoader::ReleaseInstantiate(&rig->gameObject());
    _unitUIRenderer = {};
    _unitRenderTexture.reset();
}

// The rig came from the asset loader, so it must be handed back there when the cell goes.
void ScreenBattleResultsUIUserCell::OnDestroy()
{
    ReleaseUnitRenderer();
}

} // namespace sf
