/*
 * Builds the card table for one component type and keeps its layout in step with the selection.
 * PopulateTable clears the old groups, sorts the catalog items, puts each into a group made on
 * demand, fills its overlay, pads the last rows and lays the groups out. Cards report presses to
 * their group, which shakes the card or asks the table to select it. Selecting can change a card's
 * height, so the table lays out again before it scrolls. Card and group pointers are valid until
 * the next Clear.
 */
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanelTable.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScrollRect.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/progression/ServerItemClasses.h"
#include "game/progression/ServerItemInstance.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentCard.h"
#include "game/server/ServerController.h"
#include "game/units/ClientItemUnitUserComponent.h"

#include <algorithm>
#include <cmath>

namespace sf
{
namespace
{
constexpr const char* kGroupTemplate = "ScreenShipyardUIUnitComponentTableGroup";
constexpr const char* kCardTemplate = "ScreenShipyardUIUnitComponentCard";
constexpr const char* kEmptyCardTemplate = "ScreenShipyardUIUnitComponentCardEmpty";
constexpr const char* kComingSoonTag = "isComingSoon";

const ServerCachedData* CachedData(const Component& component)
{
    const ServerController* server = component.world().service<ServerController>();
    return server ? &server->cachedData() : nullptr;
}
// A group's list also holds the empty places, so a null result is normal here and callers have to
// check for it.
ScreenShipyardUIUnitComponentCard* CardOf(GameObject* object)
{
    return object ? object->GetComponent<ScreenShipyardUIUnitComponentCard>() : nullptr;
}
} // namespace

void ScreenShipyardUIUnitComponentPanelTableGroup::RegisterType(
    TypeBuilder<ScreenShipyardUIUnitComponentPanelTableGroup>& type)
{
    type.Field("_titleRectTransform", &ScreenShipyardUIUnitComponentPanelTableGroup::_titleRectTransform,
               "the group's title strip");
}

void ScreenShipyardUIUnitComponentPanelTableGroup::Awake()
{
    _rectTransform = gameObject().GetComponent<RectTransform>();
    if (RectTransform* title = _titleRectTransform.Get())
        _title = title->gameObject().GetComponentInChildren<UIText>(true);
}

void ScreenShipyardUIUnitComponentPanelTableGroup::OnDestroy()
{
    _cardConnections.clear();
}

// Call this before adding cards: it shows or hides the title strip, and the strip's height goes
// into the position of cards placed later. Types other than NotFound and ReputationLocked have no
// title, so their cards start without that offset.
void ScreenShipyardUIUnitComponentPanelTableGroup::SetGroupType(eScreenShipyardTableGroupType type)
{
    _groupType = type;
    const char* titleId = type == eScreenShipyardTableGroupType::NotFound ? "UnitComponentPanelTableGroupNotFoundTitle"
                          : type == eScreenShipyardTableGroupType::ReputationLocked
                              ? "UnitComponentPanelTableGroupReputationLockedTitle"
                              : nullptr;
    if (RectTransform* title = _titleRectTransform.Get())
        title->gameObject().SetActive(titleId != nullptr);
    if (_title != nullptr && titleId != nullptr)
        _title->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenShipyard, titleId).value_or(titleId));
    RefreshHeight();
}

// Measures the strip only while it is active, so a hidden title takes no room: a strip 60 high
// counts as 60 when shown and as 0 when hidden.
float ScreenShipyardUIUnitComponentPanelTableGroup::TitleHeight() const
{
    RectTransform* title = _titleRectTransform.Get();
    return title != nullptr && title->gameObject().activeSelf() ? title->sizeDelta().y : 0.0f;
}

// The position follows from the index and the title height alone. A card that grows does not push
// later rows of its group down.
void ScreenShipyardUIUnitComponentPanelTableGroup::Place(GameObject& card, int index)
{
    const ShipyardCardPosition at = GetShipyardCardPosition(index, TitleHeight());
    if (RectTransform* rect = card.GetComponent<RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(at.x, at.y));
}

ScreenShipyardUIUnitComponentCard* ScreenShipyardUIUnitComponentPanelTableGroup::CreateCard()
{
    auto* card =
        AssetLoader::InstantiateObject<ScreenShipyardUIUnitComponentCard>(std::string(kCardTemplate), &gameObject());
    if (card == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The shipyard's card template is missing");
        return nullptr;
    }
    // The card is listed first, so its index is the new size minus one: the fourth card gets index
    // 3, the first place of the second row. Cards must be created before FillLastRow, or they
    // would land behind the empty places.
    _cards.push_back(&card->gameObject());
    Place(card->gameObject(), static_cast<int>(_cards.size()) - 1);
    _cardConnections.push_back(card->cardButtonPressedEvent().Subscribe(
        [this](ScreenShipyardUIUnitComponentCard* pressed) { CardPressed(pressed); }));
    _cardConnections.push_back(card->infoButtonPressedEvent().Subscribe(
        [this](ScreenShipyardUIUnitComponentCard* pressed) { _cardInfoRequestEvent.Raise(pressed); }));
    _cardConnections.push_back(card->equipButtonPressedEvent().Subscribe(
        [this](ScreenShipyardUIUnitComponentCard* pressed) { _cardEquipRequestEvent.Raise(pressed); }));
    return card;
}

// Reputation-locked cards, and cards still to find that are marked as coming soon, just shake and
// keep the selection as it is. Other cards, including the remaining ones still to find, ask the
// table to select them.
void ScreenShipyardUIUnitComponentPanelTableGroup::CardPressed(ScreenShipyardUIUnitComponentCard* card)
{
    const bool onlyShakes = _groupType == eScreenShipyardTableGroupType::ReputationLocked ||
                            (_groupType == eScreenShipyardTableGroupType::NotFound &&
                             card->overlayFindable() != nullptr && card->overlayFindable()->isComingsoon());
    if (onlyShakes)
        card->Shake();
    else
        _cardSelectRequestEvent.Raise(card);
}

void ScreenShipyardUIUnitComponentPanelTableGroup::FillLastRow()
{
    // Seven cards leave a remainder of 1, so two empty places bring the list to nine. A group with
    // no cards or a full last row gets none.
    while (_cards.size() % _kColumnCount != 0)
    {
        GameObject* empty = AssetLoader::InstantiateObject(std::string(kEmptyCardTemplate), &gameObject());
        // Without this exit a missing template would loop forever, since the list would stop
        // growing.
        if (empty == nullptr)
            break;
        _cards.push_back(empty);
        Place(*empty, static_cast<int>(_cards.size()) - 1);
    }
    RefreshHeight();
}

float ScreenShipyardUIUnitComponentPanelTableGroup::height() const
{
    // Index of the first card in the last row: for 7 cards (7 - 1) / 3 * 3 = 6, for 6 cards 5 / 3
    // * 3 = 3. Subtracting one first keeps a full row from pointing past the end, and the empty
    // case is split off because 0 - 1 would wrap around.
    const std::size_t lastRowStart = _cards.empty() ? 0 : (_cards.size() - 1) / _kColumnCount * _kColumnCount;
    float extra = 0.0f;
    // Only the last row can stick out below the group, so the tallest card there sets the extra:
    // heights of 340, 450 and 340 give 110. Cards shorter than the standard height leave it at 0.
    for (std::size_t i = lastRowStart; i < _cards.size(); ++i)
        if (const RectTransform* rect = _cards[i]->GetComponent<RectTransform>())
            extra = std::max(extra, rect->sizeDelta().y - _kCardHeight);
    return GetShipyardGroupHeight(static_cast<int>(_cards.size()), extra, TitleHeight());
}

void ScreenShipyardUIUnitComponentPanelTableGroup::RefreshHeight()
{
    // Keeps the width and replaces just the height.
    if (_rectTransform != nullptr)
        _rectTransform->SetSizeDelta(glm::vec2(_rectTransform->sizeDelta().x, height()));
}

void ScreenShipyardUIUnitComponentPanelTableGroup::Clear()
{
    // Connections go before the cards they listen to are released.
    _cardConnections.clear();
    for (GameObject* card : _cards)
        AssetLoader::ReleaseInstantiate(card);
    _cards.clear();
}

void ScreenShipyardUIUnitComponentPanelTable::Awake()
{
    _scrollRect = gameObject().GetComponentInChildren<UIScrollRect>(true);
}

void ScreenShipyardUIUnitComponentPanelTable::OnDestroy()
{
    _groupConnections.clear();
}

void ScreenShipyardUIUnitComponentPanelTable::Clear()
{
    // The selected card is about to be released; a stale pointer would have SetUnselected called
    // on it at the next selection.
    _selectedCard = nullptr;
    _groupConnections.clear();
    for (auto& [type, group] : _groups)
    {
        group->Clear();
        AssetLoader::ReleaseInstantiate(&group->gameObject());
    }
    _groups.clear();
}

// Returns the group of this type, creating it on first use. Groups without a card therefore do not
// exist and take no room in Layout. New groups go under the scroll view's content, or under the
// table itself if there is none.
ScreenShipyardUIUnitComponentPanelTableGroup&
ScreenShipyardUIUnitComponentPanelTable::Group(eScreenShipyardTableGroupType type)
{
    if (auto found = _groups.find(type); found != _groups.end())
        return *found->second;
    GameObject* parent = _scrollRect && _scrollRect->content() ? &_scrollRect->content()->gameObject() : &gameObject();
    auto* group = AssetLoader::InstantiateObject<ScreenShipyardUIUnitComponentPanelTableGroup>(
        std::string(kGroupTemplate), parent);
    if (group == nullptr)
    {
        // A missing template is a content fault; a bare group keeps the table usable.
        GameObject* object = world().CreateObject("TableGroup", parent);
        // The RectTransform is added first, because the group looks for it in its Awake.
        object->AddComponent<RectTransform>();
        group = object->AddComponent<ScreenShipyardUIUnitComponentPanelTableGroup>();
    }
    _groupConnections.push_back(group->cardSelectRequestEvent().Subscribe(
        [this](ScreenShipyardUIUnitComponentCard* card) { SetCardSelected(card); }));
    _groupConnections.push_back(group->cardInfoRequestEvent().Subscribe([this](ScreenShipyardUIUnitComponentCard* card)
                                                                        { _componentInfoRequestEvent.Raise(card); }));
    _groupConnections.push_back(group->cardEquipRequestEvent().Subscribe([this](ScreenShipyardUIUnitComponentCard* card)
                                                                         { _componentEquipRequestEvent.Raise(card); }));
    // Done before the group is handed out, so that its title height is settled when the first card
    // is placed.
    group->SetGroupType(type);
    _groups.emplace(type, group);
    return *group;
}

void ScreenShipyardUIUnitComponentPanelTable::PopulateTable(eUnitUserComponentType componentType)
{
    Clear();
    const ServerCachedData* cache = CachedData(*this);
    const auto itemClass = ServerItemClasses::GetItemClassForUnitUserComponent(componentType);
    // The old cards are already gone at this point, so without cached data or an item class the
    // table stays empty.
    if (cache == nullptr || !itemClass)
        return;
    auto items = cache->GetCatalogItemsOfClass<ServerCatalogItemUnitUserComponent>(*itemClass);
    // Items without a client item count as 0. The stable sort keeps items with equal order in the
    // sequence the cache gave them.
    auto order = [](const auto& item) { return item->clientItem() ? item->clientItem()->displayOrder() : 0; };
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
    const UnitLoadout* active = cache->unitLoadouts() ? cache->unitLoadouts()->GetActive() : nullptr;
    for (const auto& item : items)
    {
        const eScreenShipyardTableGroupType type = GetShipyardTableGroupType(*cache, item->id());
        ScreenShipyardUIUnitComponentCard* card = Group(type).CreateCard();
        // CreateCard has already logged the failure; the loop goes on with the next item.
        if (card == nullptr)
            continue;
        card->SetId(item->id());
        if (item->clientItem() != nullptr)
            card->LoadIcon(item->clientItem()->cardIconReference().key);
        const auto* custom = item->componentCustomData();
        if (custom != nullptr)
            card->SetRarity(custom->rarity);
        switch (type)
        {
        case eScreenShipyardTableGroupType::ReputationLocked:
            card->SetReputationLockedOverlay(custom ? custom->dropTableUnlockReputationLevel : 0);
            break;
        case eScreenShipyardTableGroupType::NotFound:
            card->SetFindableOverlay(item->IsTagged(kComingSoonTag));
            break;
        default:
        {
            const auto owned = cache->GetInventoryItem<ServerItemInstanceUnitUserComponent>(item->id());
            // A component that is not owned is shown as level 1 with no tokens. The requirement
            // asked for is that of the next level, so an owned component at level 3 looks up level
            // 4.
            const std::int32_t level = owned ? owned->level() : 1;
            card->SetDefaultOverlay(level, owned ? owned->tokens() : 0,
                                    custom ? custom->GetRequiredTokensForLevel(level + 1) : -1,
                                    owned ? owned->GetAvailableLevelUpCount(*cache) : 0,
                                    active != nullptr && active->components.IsComponentEquipped(item->id()));
            break;
        }
        }
        card->SetUnselected();
    }
    // Runs once the cards are in their groups, since the empty places have to come last.
    for (auto& [type, group] : _groups)
        group->FillLastRow();
    Layout();
}

void ScreenShipyardUIUnitComponentPanelTable::Layout()
{
    // Found, NotFound, ReputationLocked from the top, whichever are there.
    float y = 0.0f;
    // The map is ordered by type, which fixes the stacking order. Group heights of 700 and 400
    // give positions 0 and -730 and a content height of 730 + 400 + 30 = 1160; the spacing is also
    // added below the last group.
    for (auto& [type, group] : _groups)
    {
        group->RefreshHeight();
        if (RectTransform* rect = group->rectTransform())
            rect->SetAnchoredPosition(glm::vec2(0.0f, -y));
        y += group->height() + ScreenShipyardUIUnitComponentPanelTableGroup::_kSpacing;
    }
    if (RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr)
        content->SetSizeDelta(glm::vec2(content->sizeDelta().x, y));
}

ScreenShipyardUIUnitComponentCard*
ScreenShipyardUIUnitComponentPanelTable::GetCard(const std::string& unitComponentId) const
{
    for (const auto& [type, group] : _groups)
        for (GameObject* object : group->cards())
            if (ScreenShipyardUIUnitComponentCard* card = CardOf(object); card && card->id() == unitComponentId)
                return card;
    return nullptr;
}

// An id with no card in the table leaves the current selection alone and raises no event.
void ScreenShipyardUIUnitComponentPanelTable::SetCardSelected(const std::string& unitComponentId)
{
    if (ScreenShipyardUIUnitComponentCard* card = GetCard(unitComponentId))
        SetCardSelected(card);
}

// Unselects the previous card before selecting the new one, so that one card at most is selected.
// Passing the card that is already selected runs both steps on it and raises the event again. The
// event is also raised for selections made by code, so opening a tab reports its default card.
void ScreenShipyardUIUnitComponentPanelTable::SetCardSelected(ScreenShipyardUIUnitComponentCard* card)
{
    if (card == nullptr)
        return;
    if (_selectedCard != nullptr)
        _selectedCard->SetUnselected();
    _selectedCard = card;
    card->SetSelected();
    // Heights must be up to date before ScrollToCenter reads the content's size and the group's
    // position.
    Layout();
    ScrollToCenter(*card);
    _componentSelectedEvent.Raise(card);
}

void ScreenShipyardUIUnitComponentPanelTable::ScrollToCenter(const ScreenShipyardUIUnitComponentCard& card)
{
    RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
    RectTransform* viewport = _scrollRect ? _scrollRect->viewport() : nullptr;
    const RectTransform* cardRect = card.rectTransform();
    if (content == nullptr || viewport == nullptr || cardRect == nullptr)
        return;
    const float contentHeight = content->sizeDelta().y;
    const float viewportHeight = viewport->size().y;
    // A table that fits has nowhere to scroll.
    if (contentHeight - viewportHeight <= 0.0f)
        return;
    // The card's position is relative to its group and the group's to the content, so both are
    // needed. Positions grow negative downwards and are negated to get a distance from the top.
    const RectTransform* groupRect = cardRect->gameObject().parent()->GetComponent<RectTransform>();
    const float cardTop = -(groupRect ? groupRect->anchoredPosition().y : 0.0f) - cardRect->anchoredPosition().y;
    const float cardCentre = cardTop + cardRect->sizeDelta().y * 0.5f;
    // With content 2000, viewport 800, group at -730 and a 340 high card at -360, the card's top
    // is 1090 and its centre 1260. The offset is 1260 - 400 = 860, inside the range 0 to 1200, and
    // the scroll position becomes 1 - 860 / 1200, about 0.28. The clamp keeps cards near either
    // end from scrolling past the content.
    const float offset = std::clamp(cardCentre - viewportHeight * 0.5f, 0.0f, contentHeight - viewportHeight);
    // 1 is the top of a vertical scroll view.
    _scrollRect->SetNormalizedPosition(glm::vec2(0.0f, 1.0f - offset / (contentHeight - viewportHeight)));
}

} // namespace sf
