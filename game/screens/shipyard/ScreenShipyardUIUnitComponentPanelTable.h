/*
 * Splits the work between a table, which owns the groups and the selection, and groups, which own
 * their cards and their height. Presses travel from card to group to table as events, while
 * selection and layout travel down as calls. PopulateTable replaces the whole content, so pointers
 * obtained from cards(), groups(), GetCard or selectedCard() must not be kept across it.
 */
#pragma once
// The shipyard's card table for one component kind: a group of owned cards, one of cards still to find
// and one of cards locked by reputation, stacked in a vertical scroll view, three cards a row.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/screens/shipyard/ShipyardStats.h"
#include "game/units/UnitTypes.h"

#include <map>
#include <string>
#include <vector>

namespace sf
{

class GameObject;
class RectTransform;
class ScreenShipyardUIUnitComponentCard;
class UIScrollRect;
class UIText;

class ScreenShipyardUIUnitComponentPanelTableGroup final : public Component
{
public:
    static constexpr float _kPadding = 10.0f;
    // Layout adds this after each group, the last one included.
    static constexpr float _kSpacing = 30.0f;
    static constexpr float _kCardWidth = 360.0f;
    // The standard height that height() compares the last row with; it must agree with the card's
    // own kCardHeight.
    static constexpr float _kCardHeight = 340.0f;
    // Used both to pad the last row and to find where it starts. It must stay above zero, as it is
    // a divisor.
    static constexpr int _kColumnCount = 3;

    static void RegisterType(TypeBuilder<ScreenShipyardUIUnitComponentPanelTableGroup>& type);

    EventSink<ScreenShipyardUIUnitComponentCard*> cardSelectRequestEvent() { return _cardSelectRequestEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> cardInfoRequestEvent() { return _cardInfoRequestEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> cardEquipRequestEvent() { return _cardEquipRequestEvent.sink(); }

    void SetGroupType(eScreenShipyardTableGroupType type);
    // Instantiates a card at the next place; the caller fills it.
    ScreenShipyardUIUnitComponentCard* CreateCard();
    // Empty places until the last row is full.
    void FillLastRow();
    // Call this when a card's height or the title has changed, because the group does not watch
    // either.
    void RefreshHeight();
    void Clear();

    eScreenShipyardTableGroupType groupType() const { return _groupType; }
    // Includes the empty places added by FillLastRow, so its size may exceed the number of
    // components.
    const std::vector<GameObject*>& cards() const { return _cards; }
    // Computed anew on each call from the present card sizes.
    float height() const;
    RectTransform* rectTransform() const { return _rectTransform; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Place(GameObject& card, int index);
    float TitleHeight() const;
    void CardPressed(ScreenShipyardUIUnitComponentCard* card);

    Event<ScreenShipyardUIUnitComponentCard*> _cardSelectRequestEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _cardInfoRequestEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _cardEquipRequestEvent;
    Ref<RectTransform> _titleRectTransform;
    RectTransform* _rectTransform = nullptr;
    UIText* _title = nullptr;
    std::vector<GameObject*> _cards;
    std::vector<ScopedConnection> _cardConnections;
    eScreenShipyardTableGroupType _groupType = eScreenShipyardTableGroupType::None;
};

class ScreenShipyardUIUnitComponentPanelTable final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardUIUnitComponentPanelTable>&) {}

    EventSink<ScreenShipyardUIUnitComponentCard*> componentSelectedEvent() { return _componentSelectedEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> componentInfoRequestEvent()
    {
        return _componentInfoRequestEvent.sink();
    }
    EventSink<ScreenShipyardUIUnitComponentCard*> componentEquipRequestEvent()
    {
        return _componentEquipRequestEvent.sink();
    }

    // Leaves the table with no selected card; the panel selects one afterwards.
    void PopulateTable(eUnitUserComponentType componentType);
    void SetCardSelected(const std::string& unitComponentId);
    void SetCardSelected(ScreenShipyardUIUnitComponentCard* card);
    // Searches the groups one after another and returns null when no card has the id.
    ScreenShipyardUIUnitComponentCard* GetCard(const std::string& unitComponentId) const;
    ScreenShipyardUIUnitComponentCard* selectedCard() const { return _selectedCard; }
    const std::map<eScreenShipyardTableGroupType, ScreenShipyardUIUnitComponentPanelTableGroup*>& groups() const
    {
        return _groups;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Clear();
    ScreenShipyardUIUnitComponentPanelTableGroup& Group(eScreenShipyardTableGroupType type);
    void Layout();
    void ScrollToCenter(const ScreenShipyardUIUnitComponentCard& card);

    Event<ScreenShipyardUIUnitComponentCard*> _componentSelectedEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _componentInfoRequestEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _componentEquipRequestEvent;
    UIScrollRect* _scrollRect = nullptr;
    // The key order is also the order from top to bottom, so changing the enum's values would
    // rearrange the table.
    std::map<eScreenShipyardTableGroupType, ScreenShipyardUIUnitComponentPanelTableGroup*> _groups;
    std::vector<ScopedConnection> _groupConnections;
    // Points to a card owned by one of the groups; Clear resets it before releasing them.
    ScreenShipyardUIUnitComponentCard* _selectedCard = nullptr;
};

} // namespace sf
