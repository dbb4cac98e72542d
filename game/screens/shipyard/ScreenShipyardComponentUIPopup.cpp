/*
 * Shows one component at a given level and token count, with what the next level would add.
 * SetCatalogItem drives it: it works out the upgrade state first, then fills the texts, picture,
 * token bar, button, rarity and stats, some of which read that state. The base class does the
 * shared parts, while the hull, weapon and captain kinds supply their own picture and stat bars
 * through LoadPortrait and SetStats. Button presses leave as events, so the panel never starts an
 * upgrade itself; its owner calls SetCatalogItem again and plays the shake and effects.
 */
#include "game/screens/shipyard/ScreenShipyardComponentUIPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIStatBar.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIUpgradeBurst.h"
#include "game/screens/shipyard/ShipyardStats.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIRaritySpriteSetter.h"
#include "game/units/UnitDefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace sf
{
namespace
{
std::string Text(eTextGeneral group, const char* id)
{
    // A missing text gives an empty string, so a label goes blank rather than showing its id.
    return TextDefs::GetText(eTextType::General, group, id).value_or("");
}
const UnitDefsUserInfo* UserUnitDefs()
{
    // Null while no unit definitions are available. The SetStats methods then return early and
    // leave their bars as they were.
    const UnitDefsInfo* info = UnitDefs::info();
    return info ? &info->user() : nullptr;
}
std::string Integer(float value)
{
    // Rounds down, so a value is not shown as higher than it is: 12.9 becomes 12.
    return fmt::format("{}", static_cast<long long>(std::floor(value)));
}
} // namespace

void ScreenShipyardComponentUIPopup::RegisterType(TypeBuilder<ScreenShipyardComponentUIPopup>& type)
{
    type.Field("titleText", &ScreenShipyardComponentUIPopup::_titleText, "the component's name")
        .Field("descriptionText", &ScreenShipyardComponentUIPopup::_descriptionText, "the component's description")
        .Field("portraitImage", &ScreenShipyardComponentUIPopup::_portraitImage, "the component's picture")
        .Field("levelTitleText", &ScreenShipyardComponentUIPopup::_levelTitleText, "\"Level\"")
        .Field("levelValueText", &ScreenShipyardComponentUIPopup::_levelValueText, "the level number")
        .Field("levelBarShineMaterial", &ScreenShipyardComponentUIPopup::_levelBarShineMaterial,
               "the token bar's look while an upgrade is ready")
        .Field("raritySpriteSetterBackground", &ScreenShipyardComponentUIPopup::_raritySpriteSetterBackground,
               "the panel's rarity frame")
        .Field("raritySpriteSetterTab", &ScreenShipyardComponentUIPopup::_raritySpriteSetterTab, "the rarity tab")
        .Field("rarityTabTitleText", &ScreenShipyardComponentUIPopup::_rarityTabTitleText, "the rarity's name")
        .Field("upgradeButton", &ScreenShipyardComponentUIPopup::_upgradeButton, "levels the component up")
        .Field("backButton", &ScreenShipyardComponentUIPopup::_backButton, "back to the shipyard")
        .Field("upgradeVfx", &ScreenShipyardComponentUIPopup::_upgradeVfx,
               "played on a level-up; the first one's stop lets onboarding go on");
}

ButtonGenericImageAndText* ScreenShipyardComponentUIPopup::upgradeButton() const
{
    return _upgradeButton.Get();
}
UIImage* ScreenShipyardComponentUIPopup::portraitImage() const
{
    return _portraitImage.Get();
}

void ScreenShipyardComponentUIPopup::ShowPortrait(const std::string& spriteKey) const
{
    UIImage* portrait = _portraitImage.Get();
    if (portrait == nullptr)
        return;
    // The sprite has to be set before the size, since the native size is that of the current
    // sprite.
    portrait->SetSprite(spriteKey);
    portrait->SetNativeSize();
}

void ScreenShipyardComponentUIPopup::Awake()
{
    // The bar and the arrow are searched for among the children instead of being registered as
    // fields. Either may be null, and SetLevelBar tests both before use.
    _levelBar = gameObject().GetComponentInChildren<FillBarWithTextUI>(true);
    _upgradeArrow = gameObject().GetComponentInChildren<UpgradeArrowAnimation>(true);
    if (UIText* title = _levelTitleText.Get())
        title->SetText(Text(eTextGeneral::UnitComponentCard, "DefaultLevelTitle"));
    // The listeners only pass the press on. The connections are kept so that OnDestroy can drop
    // them, because the lambdas capture this panel.
    if (ButtonGenericImageAndText* upgrade = _upgradeButton.Get())
        _buttonConnections.push_back(upgrade->AddListener([this] { _upgradeButtonPressedEvent.Raise(); }));
    if (ButtonGenericImage* back = _backButton.Get())
        _buttonConnections.push_back(back->AddListener([this] { _backButtonPressedEvent.Raise(); }));
}

void ScreenShipyardComponentUIPopup::OnDestroy()
{
    _buttonConnections.clear();
    // A shake still running holds this panel and the picture's rect in its callbacks, so it is
    // ended here rather than left to go on after the panel.
    if (_shakeTween)
        _shakeTween->Kill();
    _shakeTween = nullptr;
}

void ScreenShipyardComponentUIPopup::SetCatalogItem(const ServerCatalogItemUnitUserComponent& catalogItem,
                                                    std::int32_t level, std::int32_t tokens)
{
    const ServerCatalogItemUnitUserComponentCustomData* custom = catalogItem.componentCustomData();
    const std::int32_t maxLevel = custom ? custom->GetMaxLevel() : 1;
    // Asks for the cost of the level after the current one: at level 3 it is the entry for level
    // 4. Missing custom data gives -1.
    const std::int32_t next = custom ? custom->GetRequiredTokensForLevel(level + 1) : -1;
    // Decided before the calls below because the bar and the button read it. With a cost of 10, 8
    // tokens are too few, while 10 or 12 make the upgrade ready. A negative cost counts as the top
    // level whatever the maximum says, which covers a component without custom data. Gold plays no
    // part here; the screen checks it on the press.
    if (level >= maxLevel || next < 0)
        _upgradeState = eUpgradeState::MaxedLevel;
    else if (tokens < next)
        _upgradeState = eUpgradeState::InsufficientTokens;
    else
        _upgradeState = eUpgradeState::UpgradeReady;

    // A missing name falls back to the item's id, so the panel still says which component it
    // shows. A missing description is left blank.
    if (UIText* title = _titleText.Get())
        title->SetText(TextDefs::GetText(eTextType::Item, catalogItem.id(), "Name").value_or(catalogItem.id()));
    if (UIText* description = _descriptionText.Get())
        description->SetText(TextDefs::GetText(eTextType::Item, catalogItem.id(), "Description").value_or(""));
    LoadPortrait(catalogItem);
    SetLevelBar(level, tokens, next);
    SetUpgradeButton(catalogItem, level);
    SetRarity(custom ? custom->rarity : 0);
    // The next level is capped at the maximum. At level 10 of 10 both levels are 10, so the stats
    // compare equal and the gain is 0, and no level beyond the last is looked up.
    SetStats(catalogItem, level, std::min(level + 1, maxLevel), _upgradeState == eUpgradeState::UpgradeReady);
}

// The shared panel has no picture to choose. Each kind overrides this, because the sprite comes
// from a different place for each of them.
void ScreenShipyardComponentUIPopup::LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem)
{
    (void)catalogItem;
}

void ScreenShipyardComponentUIPopup::SetLevelBar(std::int32_t level, std::int32_t tokens, std::int32_t next)
{
    if (UIText* value = _levelValueText.Get())
        value->SetText(fmt::format("{}", level));
    FillBarWithTextUI* bar = _levelBar;
    const bool ready = _upgradeState == eUpgradeState::UpgradeReady;
    if (bar != nullptr)
    {
        if (_upgradeState == eUpgradeState::MaxedLevel)
        {
            // At the top level there is usually no next cost, only -1, so tokens against cost
            // would mean nothing. A fixed 1 of 1 fills the bar and a text takes the place of the
            // count.
            bar->SetOverrideText(Text(eTextGeneral::UnitComponentCard, "MaxLevelReached"));
            bar->SetFill(1.0f, 1.0f);
        }
        else
        {
            bar->SetOverrideText("");
            bar->SetFill(static_cast<float>(tokens), static_cast<float>(next));
        }
        // An empty material is passed when the upgrade is not ready. Without that, the shine would
        // stay on after a level-up had used up the tokens.
        bar->SetOverrideFillMaterial(ready ? _levelBarShineMaterial : std::string());
    }
    if (_upgradeArrow != nullptr)
        _upgradeArrow->gameObject().SetActive(ready);
}

void ScreenShipyardComponentUIPopup::SetUpgradeButton(const ServerCatalogItemUnitUserComponent& catalogItem,
                                                      std::int32_t level)
{
    ButtonGenericImageAndText* button = _upgradeButton.Get();
    if (button == nullptr)
        return;
    const std::string firstLine = Text(eTextGeneral::ScreenShipyardComponent, "UpgradeButtonTitleFirstLine");
    switch (_upgradeState)
    {
    case eUpgradeState::MaxedLevel:
        // The top level is the one state that turns the button off, since there is nothing left to
        // buy.
        button->SetActive(false);
        button->SetText(firstLine + "<br><size=60>" +
                        Text(eTextGeneral::ScreenShipyardComponent, "UpgradeButtonTitleSecondLineLevelMaxedOut") +
                        "</size>");
        break;
    case eUpgradeState::InsufficientTokens:
        // The button stays active with too few tokens so that a press still reaches the screen,
        // which answers with a popup about the shortage. The other default sprite shows the
        // difference, and the ready state goes back to -1.
        button->SetActive(true);
        button->SetAltDefaultSpriteIndex(0);
        button->SetText(firstLine + "<br><size=60>" +
                        Text(eTextGeneral::ScreenShipyardComponent, "UpgradeButtonTitleSecondLineNotEnoughTokens") +
                        "</size>");
        break;
    case eUpgradeState::UpgradeReady:
    // SetCatalogItem always picks one of the other three states, so None takes the ready look
    // without having one of its own.
    case eUpgradeState::None:
    {
        const auto* custom = catalogItem.componentCustomData();
        button->SetActive(true);
        button->SetAltDefaultSpriteIndex(-1);
        // The second line is the gold price followed by the icon: a price of 500 gives 500 and the
        // sprite named IconCurrencyGold. The price is shown even when the player cannot pay it.
        button->SetText(fmt::format("{0}<br><size=60>{1}<sprite name=Icon{2}></size>", firstLine,
                                    custom ? custom->GetRequiredGoldForLevel(level + 1) : 0, "CurrencyGold"));
        break;
    }
    }
}

void ScreenShipyardComponentUIPopup::SetRarity(std::int32_t rarity)
{
    if (UIRaritySpriteSetter* background = _raritySpriteSetterBackground.Get())
        background->SetRarity(rarity);
    if (UIRaritySpriteSetter* tab = _raritySpriteSetterTab.Get())
        tab->SetRarity(rarity);
    // The rarity number is part of the text id, so rarity 2 reads RarityTitle2. An id without a
    // text leaves the tab's label blank.
    if (UIText* title = _rarityTabTitleText.Get())
        title->SetText(Text(eTextGeneral::UnitComponent, fmt::format("RarityTitle{}", rarity).c_str()));
}

void ScreenShipyardComponentUIPopup::ShakePortrait()
{
    UIImage* portrait = _portraitImage.Get();
    auto* rect = portrait ? portrait->gameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr)
        return;
    // An earlier shake is ended before the position is read, because its kill callback puts the
    // picture back. Reading the position in mid-swing would make that offset the new resting
    // place, and repeated upgrades would move the picture away.
    if (_shakeTween)
        _shakeTween->Kill(true);
    const glm::vec2 origin = rect->anchoredPosition();
    // Each of the vibrations swings towards a new direction within the randomness of the last, shrinking
    // to nothing by the end, so the portrait settles back where it was.
    auto directions = std::make_shared<std::vector<glm::vec2>>();
    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<float> spread(-kShakeRandomness, kShakeRandomness);
    float angle = std::uniform_real_distribution<float>(0.0f, 360.0f)(random);
    for (int i = 0; i < kShakeVibrato; ++i)
    {
        // Half a turn plus a random part sends each swing to roughly the opposite side of the
        // last. From 30 degrees with a random part of 20, the next direction is 230 degrees.
        angle += 180.0f + spread(random);
        const float radians = glm::radians(angle);
        directions->push_back(glm::vec2(std::cos(radians), std::sin(radians)));
    }
    _shakeTween =
        TweenValue(world(), 0.0f, 1.0f, kShakeSeconds,
                   [rect, origin, directions](float t)
                   {
                       // Splits the whole run evenly among the directions. With 10 of them, t =
                       // 0.25 gives step 2.5: direction 2, halfway through its swing, where the
                       // sine is 1 and the fade is 0.75, so the picture is off by 0.75 of the
                       // strength.
                       const float step = t * static_cast<float>(directions->size());
                       // At t = 1 the step equals the number of directions, one past the last
                       // index, so it is held at the last. There must be at least one direction,
                       // because size() - 1 wraps round on an empty list.
                       const auto index = std::min(static_cast<std::size_t>(step), directions->size() - 1);
                       // The sine is 0 at the start and end of each step, so the picture is back
                       // at its origin whenever the direction changes and does not jump.
                       const float swing = std::sin((step - std::floor(step)) * glm::pi<float>());
                       rect->SetAnchoredPosition(origin + (*directions)[index] * kShakeStrength * swing * (1.0f - t));
                   });
    _shakeTween->OnKill(
        [this, rect, origin]
        {
            // The exact origin is written back however far the shake had got, and the pointer is
            // cleared so that the next shake does not try to end this one again.
            rect->SetAnchoredPosition(origin);
            _shakeTween = nullptr;
        });
}

void ScreenShipyardComponentUIPopup::PlayUpgradeEffects()
{
    // All effects start together, and empty references are skipped. The order in the list still
    // matters to the screen, which waits for the stop of the first.
    for (const auto& effect : _upgradeVfx)
        if (ScreenShipyardComponentUIUpgradeBurst* burst = effect.Get())
            burst->Play();
}

std::string ScreenShipyardComponentUIPopup::StatTitle(const char* nameId, const std::string& value)
{
    return fmt::format("{}: {}", Text(eTextGeneral::UnitComponent, nameId), value);
}

std::string ScreenShipyardComponentUIPopup::Difference(float value)
{
    // The plus sign is fixed text, so the value is meant to be zero or a gain: 4.7 gives + 4.
    return "+ " + Integer(value);
}

// Hull

void ScreenShipyardComponentUIPopupHull::RegisterType(TypeBuilder<ScreenShipyardComponentUIPopupHull>& type)
{
    type.Inherits<ScreenShipyardComponentUIPopup>()
        .Field("statBarSpeed", &ScreenShipyardComponentUIPopupHull::_statBarSpeed, "speed")
        .Field("statBarHp", &ScreenShipyardComponentUIPopupHull::_statBarHp, "health");
}

void ScreenShipyardComponentUIPopupHull::LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem)
{
    // A component of another kind gives null here and the picture stays as it was.
    const auto* hull = dynamic_cast<const ServerCatalogItemUnitUserHull*>(&catalogItem);
    if (hull != nullptr && hull->hullClientItem() != nullptr)
        ShowPortrait(hull->hullClientItem()->portraitSpriteReference().key);
}

std::vector<ScreenShipyardComponentUIStatBar*> ScreenShipyardComponentUIPopupHull::statBars() const
{
    // The entries may be null when a bar is not set in the template, so callers must test each
    // one.
    return {_statBarSpeed.Get(), _statBarHp.Get()};
}

void ScreenShipyardComponentUIPopupHull::SetStats(const ServerCatalogItemUnitUserComponent& catalogItem,
                                                  std::int32_t level, std::int32_t nextLevel, bool ready)
{
    const auto* hull = dynamic_cast<const ServerCatalogItemUnitUserHull*>(&catalogItem);
    const UnitDefsUserInfo* defs = UserUnitDefs();
    // Without a hull or the shared definitions there is nothing to scale the bars against, so both
    // are left untouched.
    if (hull == nullptr || defs == nullptr)
        return;
    const UnitDefsUserHullInfo& ranges = defs->hull();
    if (ScreenShipyardComponentUIStatBar* speed = _statBarSpeed.Get())
    {
        // The first value is for the current level and the second for the next. Both are turned
        // into a share of the highest speed in the definitions, so the bar can show the present
        // value and the gain on one scale. At the top level the two are equal.
        const float a = hull->GetMovementDisplayValues(level);
        const float b = hull->GetMovementDisplayValues(nextLevel);
        speed->SetTitle(StatTitle("StatSpeedName", Integer(a)));
        speed->SetIcon(ranges.displayStatSpeedIconReference().key);
        speed->UpdateFillBar(ranges.GetSpeedDisplayStatPercentageAgainstMax(a),
                             ranges.GetSpeedDisplayStatPercentageAgainstMax(b), ready, Difference(b - a));
    }
    if (ScreenShipyardComponentUIStatBar* hp = _statBarHp.Get())
    {
        // Health follows the same path as speed but has its own range, so its bar cannot be
        // compared in length with the speed bar.
        const float a = hull->GetHealthDisplayValues(level);
        const float b = hull->GetHealthDisplayValues(nextLevel);
        hp->SetTitle(StatTitle("StatHealthName", Integer(a)));
        hp->SetIcon(ranges.displayStatHealthIconReference().key);
        hp->UpdateFillBar(ranges.GetHpDisplayStatPercentageAgainstMax(a),
                          ranges.GetHpDisplayStatPercentageAgainstMax(b), ready, Difference(b - a));
    }
}

// Weapon

void ScreenShipyardComponentUIPopupWeapon::RegisterType(TypeBuilder<ScreenShipyardComponentUIPopupWeapon>& type)
{
    type.Inherits<ScreenShipyardComponentUIPopup>().Field(
        "statBarDamage", &ScreenShipyardComponentUIPopupWeapon::_statBarDamage, "damage per second");
}

void ScreenShipyardComponentUIPopupWeapon::LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem)
{
    const auto* weapon = dynamic_cast<const ServerCatalogItemUnitUserWeapon*>(&catalogItem);
    if (weapon != nullptr && weapon->weaponClientItem() != nullptr)
        ShowPortrait(weapon->weaponClientItem()->portraitSpriteReference().key);
}

std::vector<ScreenShipyardComponentUIStatBar*> ScreenShipyardComponentUIPopupWeapon::statBars() const
{
    return {_statBarDamage.Get()};
}

void ScreenShipyardComponentUIPopupWeapon::SetStats(const ServerCatalogItemUnitUserComponent& catalogItem,
                                                    std::int32_t level, std::int32_t nextLevel, bool ready)
{
    const auto* weapon = dynamic_cast<const ServerCatalogItemUnitUserWeapon*>(&catalogItem);
    const UnitDefsUserInfo* defs = UserUnitDefs();
    ScreenShipyardComponentUIStatBar* bar = _statBarDamage.Get();
    // The client item is required as well as the weapon, since the rate of fire is read from it
    // below.
    if (weapon == nullptr || weapon->weaponClientItem() == nullptr || defs == nullptr || bar == nullptr)
        return;
    // One rate of fire serves both levels; only the damage is looked up per level.
    const float rateOfFire = weapon->weaponClientItem()->rateOfFire();
    const float damageA = weapon->GetAttackDisplayValue(level);
    const float damageB = weapon->GetAttackDisplayValue(nextLevel);
    // Both values are rounded down before they are subtracted, so the gain matches the whole
    // numbers the player sees: 10.6 and 12.4 become 10 and 12 with + 2, where the raw difference
    // of 1.8 would read + 1.
    const float a = std::floor(GetWeaponDisplayDps(*weapon, level));
    const float b = std::floor(GetWeaponDisplayDps(*weapon, nextLevel));
    bar->SetTitle(StatTitle("StatDpsName", Integer(a)));
    bar->SetIcon(defs->weapon().DisplayStatDamageIconReference().key);
    // The bar is given damage and rate of fire separately and gets its share of the maximum from
    // the definitions, while the title and the gain use the damage per second worked out above.
    bar->UpdateFillBar(defs->weapon().GetDpsDisplayStatPercentageAgainstMax(damageA, rateOfFire),
                       defs->weapon().GetDpsDisplayStatPercentageAgainstMax(damageB, rateOfFire), ready,
                       Difference(b - a));
}

// Captain

void ScreenShipyardComponentUIPopupCaptain::RegisterType(TypeBuilder<ScreenShipyardComponentUIPopupCaptain>& type)
{
    type.Inherits<ScreenShipyardComponentUIPopup>().Field(
        "statBarLevel", &ScreenShipyardComponentUIPopupCaptain::_statBarLevel, "the captain's level");
}

void ScreenShipyardComponentUIPopupCaptain::LoadPortrait(const ServerCatalogItemUnitUserComponent& catalogItem)
{
    // A captain's picture is its card icon, which the general client item already has, so no cast
    // to the captain type is needed.
    const ClientItemUnitUserComponent* item = catalogItem.componentClientItem();
    if (item != nullptr)
        ShowPortrait(item->cardIconReference().key);
}

std::vector<ScreenShipyardComponentUIStatBar*> ScreenShipyardComponentUIPopupCaptain::statBars() const
{
    return {_statBarLevel.Get()};
}

void ScreenShipyardComponentUIPopupCaptain::SetStats(const ServerCatalogItemUnitUserComponent& catalogItem,
                                                     std::int32_t level, std::int32_t nextLevel, bool ready)
{
    const auto* captain = dynamic_cast<const ServerCatalogItemUnitUserCaptain*>(&catalogItem);
    const UnitDefsUserInfo* defs = UserUnitDefs();
    ScreenShipyardComponentUIStatBar* bar = _statBarLevel.Get();
    // A missing captain does not stop the method. The title and the bar need only the level, and
    // the captain is used for nothing but the icon.
    if (defs == nullptr || bar == nullptr)
        return;
    bar->SetTitle(StatTitle("StatLevelName", fmt::format("{}", level)));
    if (captain != nullptr && captain->captainClientItem() != nullptr)
        bar->SetIcon(captain->captainClientItem()->attackIconReference().key);
    // The level itself is the stat. From 4 to 5 the gain reads + 1, and at the top level, where
    // both are the same, + 0.
    bar->UpdateFillBar(defs->captain().GetLevelDisplayStatPercentageAgainstMax(level),
                       defs->captain().GetLevelDisplayStatPercentageAgainstMax(nextLevel), ready,
                       Difference(static_cast<float>(nextLevel - level)));
}

} // namespace sf
