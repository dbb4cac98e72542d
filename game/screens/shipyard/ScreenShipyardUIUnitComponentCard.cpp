/*
 * Runs a component card that can be selected, which makes it taller and reveals its info and equip
 * buttons. Presses are passed on as events carrying the card, and the code here never changes the
 * selection in answer to a press; that comes from outside through SetSelected and SetUnselected.
 * The two overlay methods fill the card and record in flags how its buttons should look, and
 * SetSelected applies those flags again once the buttons are visible. Filling and selecting can
 * therefore happen in either order.
 */
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/ui/ButtonGenericEmpty.h"
#include "game/ui/ButtonGenericImageAndText.h"

namespace sf
{
namespace
{
// Sets a button's text and its active look, showing the text id itself when no text is found.
// Whether the button's game object is visible is left to the callers.
void Caption(ButtonGenericImageAndText* button, const char* textId, bool active)
{
    if (button == nullptr)
        return;
    // The buttons wait hidden until the card is selected, so their own Awake may not have found the caption.
    if (UIText* caption = button->gameObject().GetComponentInChildren<UIText>(true))
        caption->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenShipyard, textId).value_or(textId));
    button->SetActive(active);
}
} // namespace

void ScreenShipyardUIUnitComponentCard::RegisterType(TypeBuilder<ScreenShipyardUIUnitComponentCard>& type)
{
    type.Inherits<UIUnitComponentCard>()
        .Field("_equippedBackgroundOverlayObj", &ScreenShipyardUIUnitComponentCard::_equippedBackgroundOverlayObj,
               "the glow of the equipped card")
        .Field("_selectedButtonsObj", &ScreenShipyardUIUnitComponentCard::_selectedButtonsObj,
               "the info and equip buttons, shown while selected")
        .Field("_infoButton", &ScreenShipyardUIUnitComponentCard::_infoButton, "opens the component screen")
        .Field("_equipButton", &ScreenShipyardUIUnitComponentCard::_equipButton, "puts it on the loadout");
}

void ScreenShipyardUIUnitComponentCard::Awake()
{
    // The base class wakes first, before the selection state is applied on top of it.
    UIUnitComponentCard::Awake();
    _button = gameObject().GetComponent<ButtonGenericEmpty>();
    if (_button != nullptr)
        _cardClicked = _button->AddListener([this] { CardPressed(); });
    if (ButtonGenericImageAndText* info = _infoButton.Get())
        _infoClicked = info->AddListener([this] { _infoButtonPressedEvent.Raise(this); });
    if (ButtonGenericImageAndText* equip = _equipButton.Get())
        _equipClicked = equip->AddListener([this] { _equipButtonPressedEvent.Raise(this); });
    // A card filled while its screen was still hidden wakes later: keep what it was told.
    if (_isSelected)
        SetSelected();
    else
        SetUnselected();
}

void ScreenShipyardUIUnitComponentCard::OnDestroy()
{
    // The listeners capture this, so their connections are dropped before the base class is torn
    // down.
    _cardClicked = {};
    _infoClicked = {};
    _equipClicked = {};
    UIUnitComponentCard::OnDestroy();
}

void ScreenShipyardUIUnitComponentCard::CardPressed()
{
    // This event is raised for every press, ahead of the one that depends on whether the card is
    // selected.
    _cardButtonPressedEvent.Raise(this);
    (_isSelected ? _selectedPressedEvent : _unselectedPressedEvent).Raise(this);
}

void ScreenShipyardUIUnitComponentCard::SetSelected()
{
    // Set first and kept even if the widgets have not woken yet, since Awake reads it to restore
    // the selection.
    _isSelected = true;
    // A selected card grows downward to hold its buttons, and its group grows with it.
    if (RectTransform* rect = rectTransform())
        rect->SetSizeDelta(glm::vec2(rect->sizeDelta().x, kCardHeight + kSelectedButtonsHeight));
    if (GameObject* buttons = _selectedButtonsObj.Get())
        buttons->SetActive(true);
    // Looks set while the buttons were hidden are applied again now that they have woken.
    if (ButtonGenericImageAndText* info = _infoButton.Get())
        info->SetActive(_isInfoActive);
    if (ButtonGenericImageAndText* equip = _equipButton.Get())
        equip->SetActive(_isEquipActive);
    // The card's own button is inactive for as long as the card is selected; SetUnselected turns
    // it back on.
    if (_button != nullptr)
        _button->SetActive(false);
    if (RectTransform* rect = rectTransform())
        rect->SetAsLastSibling();
}

// Returns to the fixed card height instead of subtracting the buttons' height, so calling it
// twice, or on a card that was never selected, does no harm. The sibling order changed by
// SetSelected stays as it is.
void ScreenShipyardUIUnitComponentCard::SetUnselected()
{
    _isSelected = false;
    if (RectTransform* rect = rectTransform())
        rect->SetSizeDelta(glm::vec2(rect->sizeDelta().x, kCardHeight));
    if (GameObject* buttons = _selectedButtonsObj.Get())
        buttons->SetActive(false);
    if (_button != nullptr)
        _button->SetActive(true);
}

void ScreenShipyardUIUnitComponentCard::SetDefaultOverlay(std::int32_t level, std::int32_t tokens,
                                                          std::int32_t nextLevelTokenRequirement,
                                                          std::int32_t levelUpsAvailable, bool isEquipped)
{
    UIUnitComponentCard::SetDefaultOverlay(level, tokens, nextLevelTokenRequirement, levelUpsAvailable);
    _isEquipped = isEquipped;
    if (GameObject* glow = _equippedBackgroundOverlayObj.Get())
        glow->SetActive(isEquipped);
    // A requirement of 0 or less means no upgrade, and without the first test any token count
    // would pass it. With a requirement of 10, 10 tokens are enough and 9 are not.
    const bool canUpgrade = nextLevelTokenRequirement > 0 && tokens >= nextLevelTokenRequirement;
    // Remembered as well as applied below, because SetSelected needs both flags when it shows the
    // buttons.
    _isInfoActive = canUpgrade;
    _isEquipActive = !isEquipped;
    Caption(_infoButton.Get(), canUpgrade ? "UnitComponentCardInfoButtonActive" : "UnitComponentCardInfoButtonInactive",
            canUpgrade);
    // SetFindableOverlay hides this button, so a card that is filled again has to bring it back.
    if (ButtonGenericImageAndText* equip = _equipButton.Get())
        equip->gameObject().SetActive(true);
    Caption(_equipButton.Get(),
            isEquipped ? "UnitComponentCardEquipButtonInactive" : "UnitComponentCardEquipButtonActive", !isEquipped);
}

// Puts the card in a state with nothing to equip or upgrade: no glow, an inactive info button and
// a hidden equip button. The selection itself is not touched.
void ScreenShipyardUIUnitComponentCard::SetFindableOverlay(bool isComingSoon)
{
    UIUnitComponentCard::SetFindableOverlay(isComingSoon);
    _isEquipped = false;
    if (GameObject* glow = _equippedBackgroundOverlayObj.Get())
        glow->SetActive(false);
    // Cleared so that a later SetSelected doesn't bring back the active looks of an earlier
    // SetDefaultOverlay.
    _isInfoActive = false;
    _isEquipActive = false;
    Caption(_infoButton.Get(), "UnitComponentCardInfoButtonInactive", false);
    if (ButtonGenericImageAndText* equip = _equipButton.Get())
        equip->gameObject().SetActive(false);
}

} // namespace sf
