/*
 * Gives a shipyard card its selected and equipped state and turns presses on the card and its two
 * buttons into events that carry the card itself. The table group that creates a card subscribes
 * to the card, info and equip presses, and passes them up to the table and the panel. The table
 * then calls back with SetSelected or SetUnselected, so which card is selected is decided outside
 * the card. Overlays are set while the table is being filled, before a selection is made.
 */
#pragma once
// The shipyard's card: the shared card plus its own press, the equipped glow, and, while selected, the
// info and equip buttons.

#include "engine/core/Event.h"
#include "game/screens/shipyard/UIUnitComponentCard.h"
#include "game/ui/ButtonGenericImageAndText.h"

namespace sf
{

class ButtonGenericEmpty;

class ScreenShipyardUIUnitComponentCard final : public UIUnitComponentCard
{
public:
    // Has to match the table group's own _kCardHeight, which is also 340: the group takes a card's
    // height above that value as extra room. A card of 340 + 110 = 450 would therefore add 110.
    static constexpr float kCardHeight = 340.0f;
    static constexpr float kSelectedButtonsHeight = 110.0f;

    static void RegisterType(TypeBuilder<ScreenShipyardUIUnitComponentCard>& type);

    EventSink<ScreenShipyardUIUnitComponentCard*> cardButtonPressedEvent() { return _cardButtonPressedEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> infoButtonPressedEvent() { return _infoButtonPressedEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> equipButtonPressedEvent() { return _equipButtonPressedEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> selectedPressedEvent() { return _selectedPressedEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> unselectedPressedEvent() { return _unselectedPressedEvent.sink(); }

    void SetSelected();
    void SetUnselected();
    // For a component the user does not own, the table passes level 1, no tokens and no level-ups.
    // It passes -1 as nextLevelTokenRequirement when the catalog item has no component data.
    void SetDefaultOverlay(std::int32_t level, std::int32_t tokens, std::int32_t nextLevelTokenRequirement,
                           std::int32_t levelUpsAvailable, bool isEquipped);
    void SetFindableOverlay(bool isComingSoon);

    bool isSelected() const { return _isSelected; }
    bool isEquipped() const { return _isEquipped; }
    ButtonGenericImageAndText* infoButton() const { return _infoButton.Get(); }
    ButtonGenericImageAndText* equipButton() const { return _equipButton.Get(); }
    GameObject* equippedBackgroundOverlayObj() const { return _equippedBackgroundOverlayObj.Get(); }
    GameObject* selectedButtonsObj() const { return _selectedButtonsObj.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CardPressed();

    Event<ScreenShipyardUIUnitComponentCard*> _cardButtonPressedEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _infoButtonPressedEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _equipButtonPressedEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _selectedPressedEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _unselectedPressedEvent;
    Ref<GameObject> _equippedBackgroundOverlayObj;
    Ref<GameObject> _selectedButtonsObj;
    Ref<ButtonGenericImageAndText> _infoButton;
    Ref<ButtonGenericImageAndText> _equipButton;
    ButtonGenericEmpty* _button = nullptr;
    bool _isSelected = false;
    bool _isEquipped = false;
    bool _isInfoActive = false;
    bool _isEquipActive = false;
    // The connections are declared last, so they are destroyed before the events and pointers
    // above them.
    ScopedConnection _cardClicked;
    ScopedConnection _infoClicked;
    ScopedConnection _equipClicked;
};

} // namespace sf
