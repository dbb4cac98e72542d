/*
 * Decides which kind of button a land gets, fills it from the battle list and stands it over the
 * land's point in the 3D view. After creation the screen calls Setup and then SetWorldPosition;
 * from then on LateUpdate places the button again when the screen size changes. The base class
 * keeps the land id, the name and the placement, while derived classes override Setup for their
 * content and, where needed, SelectedValue for the id a press raises. The unlocked kind also runs
 * a looping bob that stops when it is disabled.
 */
#include "game/screens/battle/ScreenBattleSelectUIBattleButton.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/content/IntEx.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/progression/CurrenciesInfo.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/ui/ButtonGenericEmpty.h"

#include <fmt/format.h>

namespace sf
{

eBattleSelectButtonKind GetBattleSelectButtonKind(const BattleSelectServerData& battleList, const std::string& landId,
                                                  int currentReputationLevel)
{
    // Reputation is tested first, so a land that has battles but is still locked by reputation
    // does not show as unlocked. A land missing from the list also stops here and does not reach
    // ComingSoon.
    if (battleList.IsLandReputationLocked(landId, currentReputationLevel))
        return eBattleSelectButtonKind::ReputationLocked;
    if (battleList.LandContainsBattles(landId))
        return eBattleSelectButtonKind::Unlocked;
    return eBattleSelectButtonKind::ComingSoon;
}

const Reward* FindReputationXpReward(const BattleModeServerData& battle)
{
    // Type and id must both match, so XP of another id is passed over, as are null entries. The
    // first match wins, and the pointer returned is valid only as long as the battle keeps that
    // reward.
    for (const RewardPtr& reward : battle.rewardsToDisplay)
        if (reward && reward->type == eRewardType::Xp && reward->id == InventoryDefs::kReputationXpId)
            return reward.get();
    return nullptr;
}

void ScreenBattleSelectUIBattleButton::RegisterType(TypeBuilder<ScreenBattleSelectUIBattleButton>& type)
{
    type.Field("_titleText", &ScreenBattleSelectUIBattleButton::_titleText, "the land's name")
        .Field("_button", &ScreenBattleSelectUIBattleButton::_button, "what the player presses");
}

void ScreenBattleSelectUIBattleButton::Awake()
{
    // Place takes the canvas from this parent, so the button has to be created under the screen's
    // UI; without it Place returns early and the button is not moved.
    _screenUI = gameObject().GetComponentInParent<ScreenBaseUI>();
    if (ButtonGenericEmpty* pressed = _button.Get())
        _clicked = pressed->AddListener([this] { Pressed(); });
}

void ScreenBattleSelectUIBattleButton::OnDestroy()
{
    _clicked = {};
}

void ScreenBattleSelectUIBattleButton::Pressed()
{
    // The value is asked for at the moment of the press, so it reflects the latest Setup.
    _buttonSelectedEvent.Raise(SelectedValue());
}

void ScreenBattleSelectUIBattleButton::Setup(const std::string& landId, const BattleSelectServerData& battleList)
{
    (void)battleList;
    _landId = landId;
    SetTitleText(landId);
}

void ScreenBattleSelectUIBattleButton::SetTitleText(const std::string& landId)
{
    // When the land has no name text, its id is shown instead.
    if (UIText* title = _titleText.Get())
        title->SetText(TextDefs::GetText(eTextType::Land, landId, "Name").value_or(landId));
}

void ScreenBattleSelectUIBattleButton::SetWorldPosition(Camera& camera, const glm::vec3& worldPosition)
{
    // Camera and point are kept because LateUpdate repeats the placement later without the
    // screen's help.
    _camera = &camera;
    _worldPosition = worldPosition;
    Place();
}

void ScreenBattleSelectUIBattleButton::LateUpdate()
{
    const UISystem* ui = UISystem::Find(world());
    // `_placedForScreen` is written only once Place has all it needs, so an attempt that returned
    // early is repeated on later frames. A change of screen size triggers a new placement; camera
    // movement alone does not.
    if (_camera && ui != nullptr && ui->screenSize() != _placedForScreen)
        Place();
}

void ScreenBattleSelectUIBattleButton::Place()
{
    auto* rect = gameObject().GetComponent<RectTransform>();
    UISystem* ui = UISystem::Find(world());
    const Canvas* canvas = _screenUI != nullptr ? _screenUI->canvas() : nullptr;
    const Camera* camera = _camera.Get();
    if (rect == nullptr || ui == nullptr || canvas == nullptr || camera == nullptr)
        return;
    // The canvas takes the new shape's scale before the point is turned into its units.
    ui->ForceUpdateCanvases();
    _placedForScreen = ui->screenSize();
    // The division undoes the canvas scale: with a scale factor of 2, a point seen at pixel (960,
    // 540) is placed at (480, 270) canvas units.
    const ScreenPoint point = WorldToScreenPoint(*camera, _worldPosition, _placedForScreen);
    // Screen pixels from the bottom-left corner are canvas units times the canvas scale.
    rect->SetPosition(point.position / canvas->scaleFactor());
}

void ScreenBattleSelectUIBattleButtonUnlocked::RegisterType(TypeBuilder<ScreenBattleSelectUIBattleButtonUnlocked>& type)
{
    type.Inherits<ScreenBattleSelectUIBattleButton>()
        .Field("_starText", &ScreenBattleSelectUIBattleButtonUnlocked::_starText, "the stars to earn, \"0-3\"")
        .Field("_rewardText", &ScreenBattleSelectUIBattleButtonUnlocked::_rewardText,
               "the reputation XP the battle gives, \"+1,500\"");
}

void ScreenBattleSelectUIBattleButtonUnlocked::Setup(const std::string& landId,
                                                     const BattleSelectServerData& battleList)
{
    ScreenBattleSelectUIBattleButton::Setup(landId, battleList);
    // OnEnable can run before Setup, when there is nothing to show yet; this flag holds the bob
    // back until then.
    _isSetUp = true;
    _battle = battleList.GetBattleForLand(landId);
    const Reward* reward = _battle != nullptr ? FindReputationXpReward(*_battle) : nullptr;
    // A land without a battle and a battle without reputation XP both end here. Below this check
    // `_battle` is therefore not null, which the star count relies on.
    if (reward == nullptr)
    {
        gameObject().SetActive(false);
        return;
    }
    if (UIText* stars = _starText.Get())
        stars->SetText(fmt::format("0-{}", _battle->GetStarCount()));
    if (UIText* text = _rewardText.Get())
        text->SetText(fmt::format("+{}", IntEx::SeparateIntoThousands(reward->amount)));
    // An inactive button starts no tween now; OnEnable does it when the button is shown.
    if (isActiveAndEnabled())
        StartBob();
}

std::string ScreenBattleSelectUIBattleButtonUnlocked::SelectedValue() const
{
    return _battle != nullptr ? _battle->battleId : std::string();
}

void ScreenBattleSelectUIBattleButtonUnlocked::OnEnable()
{
    if (_isSetUp)
        StartBob();
}

void ScreenBattleSelectUIBattleButtonUnlocked::OnDisable()
{
    if (!_pointerTween)
        return;
    // Back to where it stood, so showing it again bobs from the same place.
    const bool hadStarted = _pointerTween->hasStarted();
    _pointerTween->Kill(false);
    _pointerTween.reset();
    // `_bobOrigin` is written only when a tween starts. Restoring it after one that never started
    // would move the button to an outdated position, or to zero.
    if (hadStarted)
        transform().SetLocalPosition(_bobOrigin);
}

void ScreenBattleSelectUIBattleButtonUnlocked::StartBob()
{
    // A second call replaces the running tween, so two of them never drive the same transform.
    if (_pointerTween)
        _pointerTween->Kill(false);
    // Along the button's own up, so a tilted button bobs the way it points.
    const glm::vec3 up = transform().localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The distance is negative, so the first leg runs against the button's up: an upright button
    // sinks 15 units in 1.5 seconds and the yoyo brings it back in the next 1.5, a cycle of 3
    // seconds.
    _pointerTween = TweenLocalPosition(transform(), up * kBobDistance, kBobSeconds);
    _pointerTween->SetRelative().SetEase(eEase::InOutSine).SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
    // The origin is read when the tween starts, not here, because the screen places the button
    // only after Setup, which may already have called StartBob.
    _pointerTween->SetTarget(this).OnStart([this] { _bobOrigin = transform().localPosition(); });
}

void ScreenBattleSelectUIBattleButtonReputationLocked::RegisterType(
    TypeBuilder<ScreenBattleSelectUIBattleButtonReputationLocked>& type)
{
    type.Inherits<ScreenBattleSelectUIBattleButton>()
        .Field("_requiredReputationLevel", &ScreenBattleSelectUIBattleButtonReputationLocked::_requiredReputationLevel,
               "the reputation level that opens the land")
        .Field("_requiredReputationBadge", &ScreenBattleSelectUIBattleButtonReputationLocked::_requiredReputationBadge,
               "the badge behind the level, hidden with it");
}

void ScreenBattleSelectUIBattleButtonReputationLocked::Setup(const std::string& landId,
                                                             const BattleSelectServerData& battleList)
{
    ScreenBattleSelectUIBattleButton::Setup(landId, battleList);
    // A missing land is not fatal: the warning is logged, the level text is emptied, and the
    // number and badge are both hidden.
    const BattleLandServerData* land = battleList.GetLand(landId);
    if (land == nullptr)
        DebugEx::LogWarning(
            DebugLoggerChannels::kScreen,
            fmt::format("The battle list has no land \"{}\": it shows as locked without a level", landId));
    if (UIText* level = _requiredReputationLevel.Get())
    {
        level->SetText(land != nullptr ? std::to_string(land->reputationLock) : std::string());
        // Visibility is set in both directions, so a later Setup with a land the list does contain
        // shows the level again.
        level->gameObject().SetActive(land != nullptr);
    }
    if (GameObject* badge = _requiredReputationBadge.Get())
        badge->SetActive(land != nullptr);
}

void ScreenBattleSelectUIBattleButtonLocked::RegisterType(TypeBuilder<ScreenBattleSelectUIBattleButtonLocked>& type)
{
    // Adds no fields of its own: the base Setup shows just the land's name, and the base
    // SelectedValue makes a press raise the land id.
    type.Inherits<ScreenBattleSelectUIBattleButton>();
}

} // namespace sf
