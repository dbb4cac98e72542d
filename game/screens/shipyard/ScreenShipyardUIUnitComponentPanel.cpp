/*
 * Runs the tab row and relays what happens in the table below it. A tab press raises the tab's
 * component type, which the panel answers with SetActiveTab: it marks the open tab, refreshes the
 * badges, rebuilds the table and then selects a card. The table's selected, info and equip events
 * are raised again as the panel's own, so a listener needs to know the panel alone. Badges and the
 * default selection are read from the server's cached data; without it the tabs still switch, but
 * neither is updated.
 */
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/content/TextDefs.h"
#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerItemClasses.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentCard.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanelTable.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/NotificationBadge.h"

namespace sf
{
namespace
{
// Null for None tells the caller to leave the button's text as it is.
const char* TabTextId(eUnitUserComponentType type)
{
    switch (type)
    {
    case eUnitUserComponentType::Hull:
        return "UnitComponentPanelTabHull";
    case eUnitUserComponentType::Weapon:
        return "UnitComponentPanelTabWeapon";
    case eUnitUserComponentType::Captain:
        return "UnitComponentPanelTabCaptain";
    case eUnitUserComponentType::None:
        break;
    }
    return nullptr;
}
} // namespace

bool IsShipyardTabBadgeShown(const ServerCachedData& cache, eUnitUserComponentType type)
{
    // A type with no item class ends the test before the cache is asked, so its badge stays
    // hidden. Otherwise a count of 1 is enough to show it.
    const auto itemClass = ServerItemClasses::GetItemClassForUnitUserComponent(type);
    // Never the empty class, which would count every kind as the hub's badge does.
    return itemClass && !itemClass->empty() && cache.GetAllUnitLevelUpCount(*itemClass) > 0;
}

void ScreenShipyardUIUnitComponentPanelTabButton::RegisterType(
    TypeBuilder<ScreenShipyardUIUnitComponentPanelTabButton>& type)
{
    type.Field("_componentType", &ScreenShipyardUIUnitComponentPanelTabButton::_componentType,
               "Hull, Weapon or Captain");
}

void ScreenShipyardUIUnitComponentPanelTabButton::Awake()
{
    // Badge and button may each be absent: the methods below test for null, so a tab without a
    // badge still switches.
    _notificationBadge = gameObject().GetComponentInChildren<NotificationBadge>(true);
    _button = gameObject().GetComponent<ButtonGenericImageAndText>();
    if (_button != nullptr)
    {
        // When the text table has no entry, the id itself is shown, for example
        // "UnitComponentPanelTabHull", which makes a missing text visible on screen.
        if (const char* textId = TabTextId(_componentType))
            _button->SetText(
                TextDefs::GetText(eTextType::General, eTextGeneral::ScreenShipyard, textId).value_or(textId));
        _clicked = _button->AddListener([this] { _pressedEvent.Raise(_componentType); });
    }
}

void ScreenShipyardUIUnitComponentPanelTabButton::OnDestroy()
{
    // The listener captures this, so the connection has to go before the tab does.
    _clicked = {};
}

void ScreenShipyardUIUnitComponentPanelTabButton::SetTabActive(bool active)
{
    // Stored even when there is no button, so isTabActive() holds the last state that was set.
    _isTabActive = active;
    // The open tab reads as the lit one; the others wait greyed but pressable.
    if (_button != nullptr)
        _button->SetActive(active);
}

void ScreenShipyardUIUnitComponentPanelTabButton::RefreshBadge(const ServerCachedData& cache)
{
    if (_notificationBadge != nullptr)
        _notificationBadge->SetDisplayed(IsShipyardTabBadgeShown(cache, _componentType));
}

void ScreenShipyardUIUnitComponentPanel::RegisterType(TypeBuilder<ScreenShipyardUIUnitComponentPanel>& type)
{
    type.Field("_tabHullButton", &ScreenShipyardUIUnitComponentPanel::_tabHullButton, "the hulls' tab")
        .Field("_tabWeaponButton", &ScreenShipyardUIUnitComponentPanel::_tabWeaponButton, "the weapons' tab")
        .Field("_tabCaptainButton", &ScreenShipyardUIUnitComponentPanel::_tabCaptainButton, "the captains' tab");
}

void ScreenShipyardUIUnitComponentPanel::Awake()
{
    _table = gameObject().GetComponentInChildren<ScreenShipyardUIUnitComponentPanelTable>(true);
    // The tab refs are read here once, so they must be set before Awake runs; a tab that is null
    // at this point gets no subscription. A press passes no override, which makes SetActiveTab
    // fall back to the active loadout's component.
    for (auto* tab : {_tabHullButton.Get(), _tabWeaponButton.Get(), _tabCaptainButton.Get()})
        if (tab != nullptr)
            _connections.push_back(tab->pressedEvent().Subscribe([this](eUnitUserComponentType type)
                                                                 { SetActiveTab(type, std::nullopt); }));
    if (_table != nullptr)
    {
        _connections.push_back(_table->componentSelectedEvent().Subscribe(
            [this](ScreenShipyardUIUnitComponentCard* card) { _componentSelectedEvent.Raise(card); }));
        _connections.push_back(_table->componentInfoRequestEvent().Subscribe(
            [this](ScreenShipyardUIUnitComponentCard* card) { _componentInfoRequestEvent.Raise(card); }));
        _connections.push_back(_table->componentEquipRequestEvent().Subscribe(
            [this](ScreenShipyardUIUnitComponentCard* card) { _componentEquipRequestEvent.Raise(card); }));
    }
}

void ScreenShipyardUIUnitComponentPanel::OnDestroy()
{
    // The subscribed lambdas capture this; dropping them here keeps a late press from reaching a
    // destroyed panel.
    _connections.clear();
}

ScreenShipyardUIUnitComponentPanelTabButton*
ScreenShipyardUIUnitComponentPanel::tabButton(eUnitUserComponentType type) const
{
    // Matches on the type held by the tab, not on which ref it sits in. If two tabs had the same
    // type, the first in hull, weapon, captain order would be returned.
    for (auto* tab : {_tabHullButton.Get(), _tabWeaponButton.Get(), _tabCaptainButton.Get()})
        if (tab != nullptr && tab->componentType() == type)
            return tab;
    return nullptr;
}

void ScreenShipyardUIUnitComponentPanel::SetActiveTab(eUnitUserComponentType componentType,
                                                      std::optional<std::string> overrideSelectedComponentId)
{
    _componentType = componentType;
    const ServerController* server = world().service<ServerController>();
    // Stays null without a server controller. The badges then keep their previous state and no
    // default card is looked up.
    const ServerCachedData* cache = server ? &server->cachedData() : nullptr;
    for (auto* tab : {_tabHullButton.Get(), _tabWeaponButton.Get(), _tabCaptainButton.Get()})
    {
        if (tab == nullptr)
            continue;
        tab->SetTabActive(tab->componentType() == componentType);
        if (cache != nullptr)
            tab->RefreshBadge(*cache);
    }
    if (_table == nullptr)
        return;
    // Has to come before the selection: PopulateTable releases the old cards, and SetCardSelected
    // looks the id up among the new ones.
    _table->PopulateTable(componentType);
    std::optional<std::string> selected = std::move(overrideSelectedComponentId);
    // The loadout is asked when the caller named no component. Opening the weapon tab with
    // std::nullopt selects the weapon of the active loadout, while an override id is used even if
    // another component is equipped. With neither, the table is left without a selected card.
    if (!selected && cache != nullptr && cache->unitLoadouts())
        if (const UnitLoadout* active = cache->unitLoadouts()->GetActive())
            selected = active->components.GetComponentIdForType(componentType);
    if (selected)
        _table->SetCardSelected(*selected);
}

} // namespace sf
