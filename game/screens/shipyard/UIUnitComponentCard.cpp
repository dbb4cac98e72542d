/*
 * Fills a component card and switches between its three overlays. The card finds its overlay
 * components in Awake; each overlay setter then goes through ShowOverlay, which records the choice
 * and toggles the overlay objects, before passing the values to the overlay itself. Missing
 * overlays, texts and images are skipped. The card also tracks its icon key and its shake tween,
 * both of which are released in OnDestroy.
 */
#include "game/screens/shipyard/UIUnitComponentCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/UIRaritySpriteSetter.h"

namespace sf
{
namespace
{
// A missing text falls back to its own id, so the gap shows on the card as a readable key instead
// of a blank.
std::string CardText(const char* id)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::UnitComponentCard, id).value_or(id);
}
// Toggles the whole game object the component sits on, not just the component, so everything below
// an overlay goes with it.
void Show(Component* component, bool shown)
{
    if (component != nullptr)
        component->gameObject().SetActive(shown);
}
} // namespace

void UIUnitComponentCardOverlayDefault::RegisterType(TypeBuilder<UIUnitComponentCardOverlayDefault>& type)
{
    type.Field("_levelTitleText", &UIUnitComponentCardOverlayDefault::_levelTitleText, "the word over the level")
        .Field("_levelValueText", &UIUnitComponentCardOverlayDefault::_levelValueText, "the level number")
        .Field("_fillBarShineMaterial", &UIUnitComponentCardOverlayDefault::_fillBarShineMaterial,
               "the card bar's look while a level-up is possible")
        .Field("_upgradeIcon", &UIUnitComponentCardOverlayDefault::_upgradeIcon, "shown while a level-up is possible")
        .Field("_fillBar", &UIUnitComponentCardOverlayDefault::_fillBar, "cards collected toward the next level");
}

// Writes every part on each call, so a card can be refreshed after a level-up without first being
// reset.
void UIUnitComponentCardOverlayDefault::Set(std::int32_t level, std::int32_t tokens,
                                            std::int32_t nextLevelTokenRequirement, std::int32_t levelUpsAvailable)
{
    if (UIText* title = _levelTitleText.Get())
        title->SetText(CardText("DefaultLevelTitle"));
    if (UIText* value = _levelValueText.Get())
        value->SetText(std::to_string(level));
    // Decided by the count passed in, not by comparing tokens with the requirement, so the caller
    // must keep the two consistent.
    const bool canLevelUp = levelUpsAvailable > 0;
    if (GameObject* icon = _upgradeIcon.Get())
        icon->SetActive(canLevelUp);
    if (FillBarWithTextUI* bar = _fillBar.Get())
    {
        // Only a negative requirement means the top level; zero takes the ordinary branch.
        if (nextLevelTokenRequirement < 0)
        {
            bar->SetOverrideText(CardText("MaxLevelReached"));
            // Equal amounts give a full bar whatever the token count. In the other branch 30
            // tokens toward 50 are passed on as 30 of 50.
            bar->SetFill(1.0f, 1.0f);
        }
        else
        {
            bar->SetOverrideText("");
            bar->SetFill(static_cast<float>(tokens), static_cast<float>(nextLevelTokenRequirement));
        }
        // Set outside the branches because a level-up can be available or not in either case, and
        // written both ways so an earlier highlight does not linger.
        bar->SetOverrideFillMaterial(canLevelUp ? _fillBarShineMaterial : std::string());
        bar->SetForceFullSprite(canLevelUp);
    }
}

void UIUnitComponentCardOverlayFindable::RegisterType(TypeBuilder<UIUnitComponentCardOverlayFindable>& type)
{
    type.Field("_stripTitle", &UIUnitComponentCardOverlayFindable::_stripTitle, "where to find it");
}

void UIUnitComponentCardOverlayFindable::Set(bool isComingSoon)
{
    // Kept beside the text so that callers can ask which of the two titles is shown without
    // comparing localized strings.
    _isComingSoon = isComingSoon;
    if (UIText* title = _stripTitle.Get())
        title->SetText(CardText(isComingSoon ? "ComingSoonTitle" : "FindableStripTitle"));
}

void UIUnitComponentCardOverlayReputationLocked::RegisterType(
    TypeBuilder<UIUnitComponentCardOverlayReputationLocked>& type)
{
    type.Field("_stripTitle", &UIUnitComponentCardOverlayReputationLocked::_stripTitle, "why it is locked")
        .Field("_stripIconValue", &UIUnitComponentCardOverlayReputationLocked::_stripIconValue,
               "the reputation level that unlocks it");
}

void UIUnitComponentCardOverlayReputationLocked::Set(std::int32_t requiredReputationLevel)
{
    if (UIText* title = _stripTitle.Get())
        title->SetText(CardText("ReputationLockedStripTitle"));
    if (UIText* value = _stripIconValue.Get())
        value->SetText(std::to_string(requiredReputationLevel));
}

void UIUnitComponentCard::RegisterType(TypeBuilder<UIUnitComponentCard>& type)
{
    type.Field("_backgroundRaritySetter", &UIUnitComponentCard::_backgroundRaritySetter, "the frame by rarity")
        .Field("_iconImage", &UIUnitComponentCard::_iconImage, "the component's picture");
}

// These are plain pointers cached once. Until this has run they are null, and the overlay setters
// only record the chosen overlay without showing or filling anything.
void UIUnitComponentCard::Awake()
{
    _rectTransform = gameObject().GetComponent<RectTransform>();
    _overlayDefault = gameObject().GetComponentInChildren<UIUnitComponentCardOverlayDefault>(true);
    _overlayFindable = gameObject().GetComponentInChildren<UIUnitComponentCardOverlayFindable>(true);
    _reputationLockedOverlay = gameObject().GetComponentInChildren<UIUnitComponentCardOverlayReputationLocked>(true);
}

void UIUnitComponentCard::OnDestroy()
{
    UnloadIcon();
    // The tween works on this card's transform, so it is stopped before the card goes away. The
    // kill has to come before the reset, which gives up the pointer needed to reach it.
    if (_shakeTween)
        _shakeTween->Kill();
    _shakeTween.reset();
}

void UIUnitComponentCard::SetId(const std::string& id)
{
    _id = id;
    gameObject().SetName(id);
}

// Unloads first, then records the new key, because UnloadIcon clears _iconSprite and would wipe a
// key stored earlier. The key is recorded even when there is no image to show it.
void UIUnitComponentCard::LoadIcon(const std::string& reference)
{
    UnloadIcon();
    _iconSprite = reference;
    if (UIImage* icon = _iconImage.Get())
        icon->SetSprite(reference);
}

void UIUnitComponentCard::UnloadIcon()
{
    _iconSprite.clear();
    if (UIImage* icon = _iconImage.Get())
        icon->SetSprite("");
}

void UIUnitComponentCard::SetRarity(int rarity)
{
    if (UIRaritySpriteSetter* setter = _backgroundRaritySetter.Get())
        setter->SetRarity(rarity);
}

// The overlay is made visible before it is filled; the two setters below follow the same order.
void UIUnitComponentCard::SetDefaultOverlay(std::int32_t level, std::int32_t tokens,
                                            std::int32_t nextLevelTokenRequirement, std::int32_t levelUpsAvailable)
{
    ShowOverlay(eUIUnitComponentCardOverlay::Default);
    if (_overlayDefault != nullptr)
        _overlayDefault->Set(level, tokens, nextLevelTokenRequirement, levelUpsAvailable);
}

void UIUnitComponentCard::SetFindableOverlay(bool isComingSoon)
{
    ShowOverlay(eUIUnitComponentCardOverlay::Findable);
    if (_overlayFindable != nullptr)
        _overlayFindable->Set(isComingSoon);
}

void UIUnitComponentCard::SetReputationLockedOverlay(std::int32_t requiredReputationLevel)
{
    ShowOverlay(eUIUnitComponentCardOverlay::ReputationLocked);
    if (_reputationLockedOverlay != nullptr)
        _reputationLockedOverlay->Set(requiredReputationLevel);
}

// Exactly one overlay matches a value other than None; None would hide all three. A new card
// reports None, but its overlay objects keep the state they were created with until the first call
// here.
void UIUnitComponentCard::ShowOverlay(eUIUnitComponentCardOverlay overlay)
{
    _overlay = overlay;
    Show(_overlayDefault, overlay == eUIUnitComponentCardOverlay::Default);
    Show(_overlayFindable, overlay == eUIUnitComponentCardOverlay::Findable);
    Show(_reputationLockedOverlay, overlay == eUIUnitComponentCardOverlay::ReputationLocked);
}

void UIUnitComponentCard::Shake()
{
    // Ends a punch still in progress so that two tweens never move the same transform at once when
    // the card is shaken repeatedly.
    if (_shakeTween)
        _shakeTween->Kill(true);
    _shakeTween = PunchLocalPosition(gameObject().transform(), glm::vec3(20.0f, 0.0f, 0.0f), 0.4f, 12, 1.0f);
}

bool UIUnitComponentCard::isShaking() const
{
    // The pointer is kept after the punch has finished, so its presence alone does not mean the
    // card is moving.
    return _shakeTween && _shakeTween->isActive();
}

} // namespace sf
