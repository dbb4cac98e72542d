/*
 * Connects three tabs to one card table, so that a single type is open at a time. The panel owns
 * the switch: tabs merely report their type, and SetActiveTab brings tabs, badges and table into
 * line with it. Card events pass through the panel unchanged, with a pointer to a card that the
 * table releases on its next rebuild, so a listener should not keep that pointer across a tab
 * change.
 */
#pragma once
// The shipyard's lower half: the hull, weapon and captain tabs with their level-up badges over the card
// table of the open tab.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/units/UnitTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace sf
{

class ButtonGenericImageAndText;
class NotificationBadge;
class ScreenShipyardUIUnitComponentCard;
class ScreenShipyardUIUnitComponentPanelTable;
class ServerCachedData;

// Whether a tab's badge shows: a level-up is possible among the user's components of its item class.
bool IsShipyardTabBadgeShown(const ServerCachedData& cache, eUnitUserComponentType type);

class ScreenShipyardUIUnitComponentPanelTabButton final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardUIUnitComponentPanelTabButton>& type);

    EventSink<eUnitUserComponentType> pressedEvent() { return _pressedEvent.sink(); }
    // Changes the look and the flag of this one tab; the panel calls it on its other tabs too, so
    // that one reads as open.
    void SetTabActive(bool active);
    void RefreshBadge(const ServerCachedData& cache);

    eUnitUserComponentType componentType() const { return _componentType; }
    bool isTabActive() const { return _isTabActive; }
    NotificationBadge* notificationBadge() const { return _notificationBadge; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Event<eUnitUserComponentType> _pressedEvent;
    // Decides which type a press reports, which text the tab shows and which item class its badge
    // counts.
    eUnitUserComponentType _componentType = eUnitUserComponentType::None;
    NotificationBadge* _notificationBadge = nullptr;
    ButtonGenericImageAndText* _button = nullptr;
    bool _isTabActive = false;
    ScopedConnection _clicked;
};

class ScreenShipyardUIUnitComponentPanel final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenShipyardUIUnitComponentPanel>& type);

    EventSink<ScreenShipyardUIUnitComponentCard*> componentSelectedEvent() { return _componentSelectedEvent.sink(); }
    EventSink<ScreenShipyardUIUnitComponentCard*> componentInfoRequestEvent()
    {
        return _componentInfoRequestEvent.sink();
    }
    EventSink<ScreenShipyardUIUnitComponentCard*> componentEquipRequestEvent()
    {
        return _componentEquipRequestEvent.sink();
    }

    // Rebuilds the table of `componentType` and selects `overrideSelectedComponentId`, or the active
    // loadout's component of that type.
    void SetActiveTab(eUnitUserComponentType componentType, std::optional<std::string> overrideSelectedComponentId);

    // None until the first SetActiveTab, since Awake opens no tab by itself.
    eUnitUserComponentType componentType() const { return _componentType; }
    ScreenShipyardUIUnitComponentPanelTable* table() const { return _table; }
    // Null when no tab is set for the type, so the result must be checked.
    ScreenShipyardUIUnitComponentPanelTabButton* tabButton(eUnitUserComponentType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Event<ScreenShipyardUIUnitComponentCard*> _componentSelectedEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _componentInfoRequestEvent;
    Event<ScreenShipyardUIUnitComponentCard*> _componentEquipRequestEvent;
    // A null ref is tolerated: the loops over the three tabs skip it.
    Ref<ScreenShipyardUIUnitComponentPanelTabButton> _tabHullButton;
    Ref<ScreenShipyardUIUnitComponentPanelTabButton> _tabWeaponButton;
    Ref<ScreenShipyardUIUnitComponentPanelTabButton> _tabCaptainButton;
    // Found among the children in Awake and not owned. While it is null, SetActiveTab stops after
    // updating the tabs.
    ScreenShipyardUIUnitComponentPanelTable* _table = nullptr;
    eUnitUserComponentType _componentType = eUnitUserComponentType::None;
    // Holds the tab and table subscriptions together, so that OnDestroy can drop them in one step.
    std::vector<ScopedConnection> _connections;
};

} // namespace sf
