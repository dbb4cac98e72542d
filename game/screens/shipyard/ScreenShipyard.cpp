/*
 * Runs the shipyard screen: it previews a ship, lists the components to choose from, and sends
 * equip and rename requests to the server. OnEnable finds the panels and subscribes to their
 * events, and Load fills them, so Load relies on the pointers OnEnable stored. Selecting a card
 * changes only the preview, while an equip goes to the server and the loadout is then read back
 * from the cache. _activeLoadout is the loadout last read that way, and _previewComponents is the
 * set last shown.
 */
#include "game/screens/shipyard/ScreenShipyard.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerButton.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/screens/shipyard/ScreenShipyardComponent.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentCard.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanel.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanelTable.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitLoadoutPanel.h"
#include "game/screens/shipyard/ShipyardOnboardingDialogue.h"
#include "game/server/ServerController.h"
#include "game/units/ClientItemUnitUserComponent.h"
#include "game/world/units/UnitUserDisplay.h"

#include <fmt/format.h>

namespace sf
{
namespace
{
// Falls back to the id, so a missing text shows up as its key and not as a blank title.
std::string StatTitle(const char* id)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::UnitComponent, id).value_or(id);
}
// Returns a copy with one slot replaced; the slots are ordered hull, weapon, captain. Putting
// weapon W2 into {H1, W1, C1} gives {H1, W2, C1}, and None gives the set back unchanged.
UnitLoadoutComponents WithComponent(const UnitLoadoutComponents& components, eUnitUserComponentType type,
                                    const std::string& id)
{
    switch (type)
    {
    case eUnitUserComponentType::Hull:
        return {id, components.weaponId(), components.captainId()};
    case eUnitUserComponentType::Weapon:
        return {components.hullId(), id, components.captainId()};
    case eUnitUserComponentType::Captain:
        return {components.hullId(), components.weaponId(), id};
    case eUnitUserComponentType::None:
        break;
    }
    return components;
}
} // namespace

void ScreenShipyard::RegisterType(TypeBuilder<ScreenShipyard>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_onboardingCollection", &ScreenShipyard::_onboardingCollection, "the shipyard's onboarding steps")
        .Field("_onboardingBlockerUnitHullVikingLongshipInfo",
               &ScreenShipyard::_onboardingBlockerUnitHullVikingLongshipInfo,
               "lifts the info button of its component-level requirement's card")
        .Field("_onboardingBlockerUnitWeaponFlamethrower", &ScreenShipyard::_onboardingBlockerUnitWeaponFlamethrower,
               "lifts the card of its equipped-component requirement")
        .Field("_onboardingBlockerUnitWeaponFlamethrowerEquip",
               &ScreenShipyard::_onboardingBlockerUnitWeaponFlamethrowerEquip,
               "lifts the equip button of its equipped-component requirement's card")
        .Field("_unitWeaponFlamethrowerEquipedDialogueId", &ScreenShipyard::_unitWeaponFlamethrowerEquipedDialogueId,
               "the dialogue after the onboarding's flamethrower equip");
}

void ScreenShipyard::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    // The cast yields null for data of another type. Load then opens the hull tab, and EquipAsync
    // uses the cached active loadout key.
    _initialiseData = std::dynamic_pointer_cast<ScreenShipyardInitialiseData>(initialiseData);
}

void ScreenShipyard::OnEnable()
{
    ScreenBase::OnEnable();
    _topBar = gameObject().GetComponentInChildren<ScreenSharedUITopBar>(true);
    _uiUnitComponentPanel = gameObject().GetComponentInChildren<ScreenShipyardUIUnitComponentPanel>(true);
    _uiUnitLoadoutPanel = gameObject().GetComponentInChildren<ScreenShipyardUIUnitLoadoutPanel>(true);
    // Dropped before subscribing again, so a repeated enable does not leave two handlers on one
    // event.
    _connections.clear();
    if (_uiUnitComponentPanel != nullptr)
    {
        _connections.push_back(_uiUnitComponentPanel->componentSelectedEvent().Subscribe(
            [this](ScreenShipyardUIUnitComponentCard* card) { ComponentSelected(card); }));
        _connections.push_back(_uiUnitComponentPanel->componentInfoRequestEvent().Subscribe(
            [this](ScreenShipyardUIUnitComponentCard* card) { ComponentInfoRequested(card); }));
        _connections.push_back(_uiUnitComponentPanel->componentEquipRequestEvent().Subscribe(
            [this](ScreenShipyardUIUnitComponentCard* card) { ComponentEquipRequested(card); }));
    }
    if (_uiUnitLoadoutPanel != nullptr)
        _connections.push_back(_uiUnitLoadoutPanel->requestUsernameChangeEvent().Subscribe(
            [this](const std::string& name) { UsernameChangeRequested(name); }));
    if (ServerController* server = world().service<ServerController>())
        _connections.push_back(server->unitComponentLeveledUpEvent().Subscribe([this](const std::string& componentId)
                                                                               { ComponentLeveledUp(componentId); }));
}

void ScreenShipyard::OnDisable()
{
    _connections.clear();
    ScreenBase::OnDisable();
}

Task<> ScreenShipyard::Load()
{
    if (_topBar != nullptr)
        _topBar->SetUp(ScreenSharedUITopBarMainButton::eType::Back);
    // Must come first, since the name, the preview and the stats below are all taken from
    // _activeLoadout.
    ReadActiveLoadout();
    if (_uiUnitLoadoutPanel != nullptr)
    {
        _uiUnitLoadoutPanel->SetUsername(_activeLoadout.name);
        if (auto* speed = _uiUnitLoadoutPanel->statSpeed())
            speed->SetTitle(StatTitle("StatSpeedName"));
        if (auto* health = _uiUnitLoadoutPanel->statHealth())
            health->SetTitle(StatTitle("StatHealthName"));
        if (auto* damage = _uiUnitLoadoutPanel->statDamage())
            damage->SetTitle(StatTitle("StatDpsName"));
    }
    ShowLoadout(_activeLoadout.components);
    if (_uiUnitComponentPanel != nullptr)
        _uiUnitComponentPanel->SetActiveTab(
            _initialiseData ? _initialiseData->startingUnitComponentType() : eUnitUserComponentType::Hull,
            _initialiseData ? _initialiseData->startingUnitComponentId() : std::nullopt);
    co_return;
}

Task<> ScreenShipyard::Unload()
{
    // Disconnected before the ship is released, so no later card event can bring a new one into
    // the unloaded screen.
    _connections.clear();
    ReleaseUnit();
    co_return;
}

void ScreenShipyard::ReadActiveLoadout()
{
    const ServerController* server = world().service<ServerController>();
    const auto& loadouts = server ? server->cachedData().unitLoadouts() : nullptr;
    const UnitLoadout* active = loadouts ? loadouts->GetActive() : nullptr;
    if (active == nullptr)
    {
        // _activeLoadout is left as it was, so the screen goes on with the loadout it read last.
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, "The shipyard has no active loadout to show");
        return;
    }
    // A copy, so a change in the cache reaches the screen only when this method runs again.
    _activeLoadout = *active;
}

void ScreenShipyard::ReleaseUnit()
{
    if (UnitUserDisplay* display = _unitUserDisplay.Get())
        AssetLoader::ReleaseInstantiate(&display->gameObject());
    // Reset even when the display was already gone, so ShowUnit finds no ship here and builds a
    // new one.
    _unitUserDisplay.Reset();
}

void ScreenShipyard::ShowUnit(const UnitLoadoutComponents& components)
{
    // Only the hull and weapon go into building the display, so a change of captain alone keeps
    // the ship in place. The comparison must come before _previewComponents is overwritten, or the
    // two sets would always match.
    const bool sameShip = _unitUserDisplay.Get() != nullptr && components.hullId() == _previewComponents.hullId() &&
                          components.weaponId() == _previewComponents.weaponId();
    _previewComponents = components;
    // An empty hull id builds nothing and leaves the present ship standing, though the preview set
    // has already been updated.
    if (sameShip || components.hullId().empty())
        return;
    ReleaseUnit();
    _unitUserDisplay = UnitUserDisplay::Create(components.hullId(), components.weaponId(), &gameObject(),
                                               glm::vec3(0.0f), glm::vec3(0.0f, _kUnitRotation, 0.0f));
}

void ScreenShipyard::ShowLoadout(const UnitLoadoutComponents& components)
{
    ShowUnit(components);
    const ServerController* server = world().service<ServerController>();
    // Takes the shown set and the equipped one. On Load they are the same; after a card is
    // selected they differ in one slot at most.
    if (server != nullptr && _uiUnitLoadoutPanel != nullptr)
        _uiUnitLoadoutPanel->SetStats(
            GetShipyardLoadoutStats(server->cachedData(), components, _activeLoadout.components));
}

void ScreenShipyard::ComponentSelected(ScreenShipyardUIUnitComponentCard* card)
{
    const ServerController* server = world().service<ServerController>();
    if (card == nullptr || server == nullptr)
        return;
    const auto item = server->cachedData().GetCatalogItem<ServerCatalogItemUnitUserComponent>(card->id());
    const ClientItemUnitUserComponent* definition = item ? item->clientItem() : nullptr;
    if (definition == nullptr)
        return;
    // Starts from the equipped loadout and not from the last preview, so selections do not add up.
    // With H1 and W1 equipped, selecting H2 and then W2 previews H1 with W2.
    ShowLoadout(WithComponent(_activeLoadout.components, definition->componentType(), card->id()));
    RefreshOnboarding();
}

// Points three onboarding steps at elements of the cards now in the table. Each step names its
// component through its own activation requirement, so no id is written here. When the step, the
// requirement or the card is missing, that step keeps the target it had.
void ScreenShipyard::RefreshOnboarding()
{
    const ScreenShipyardUIUnitComponentPanelTable* table =
        _uiUnitComponentPanel != nullptr ? _uiUnitComponentPanel->table() : nullptr;
    auto cardOf = [table](const std::string& id) { return table != nullptr ? table->GetCard(id) : nullptr; };
    // Takes a Component so that it serves both a card and a button on it.
    auto rectOf = [](Component* element)
    { return element ? element->gameObject().GetComponent<RectTransform>() : nullptr; };
    if (OnboardingBlockerButton* step = _onboardingBlockerUnitHullVikingLongshipInfo.Get())
        if (const auto* level = RequirementInfo::GetFirstInfoOfType<RequirementUnitComponentLevelInfo>(
                step->activateRequirementInfos()))
            if (ScreenShipyardUIUnitComponentCard* card = cardOf(level->id))
                step->SetIsolateTransform(rectOf(card->infoButton()));
    if (OnboardingBlockerButton* step = _onboardingBlockerUnitWeaponFlamethrower.Get())
        if (const auto* equipped =
                RequirementInfo::GetFirstInfoOfType<RequirementActiveLoadoutEquipedUnitComponentInfo>(
                    step->activateRequirementInfos()))
            if (ScreenShipyardUIUnitComponentCard* card = cardOf(equipped->id))
                step->SetIsolateTransform(rectOf(card));
    if (OnboardingBlockerButton* step = _onboardingBlockerUnitWeaponFlamethrowerEquip.Get())
        if (const auto* equipped =
                RequirementInfo::GetFirstInfoOfType<RequirementActiveLoadoutEquipedUnitComponentInfo>(
                    step->activateRequirementInfos()))
            if (ScreenShipyardUIUnitComponentCard* card = cardOf(equipped->id))
                step->SetIsolateTransform(rectOf(card->equipButton()));
    // Runs after the targets are set, so a step that opens here already points at a current card.
    if (OnboardingBlockerCollection* collection = _onboardingCollection.Get())
        collection->TryProgressToNextBlocker();
}

bool ScreenShipyard::IsEquipOnboardingRequirementMet() const
{
    const OnboardingBlockerButton* step = _onboardingBlockerUnitWeaponFlamethrowerEquip.Get();
    // Also false while onboarding is disabled for this world, whatever the step itself requires.
    return step != nullptr && OnboardingBlockerCollection::IsEnabled(world()) && step->AreRequirementsMet();
}

void ScreenShipyard::ComponentInfoRequested(ScreenShipyardUIUnitComponentCard* card)
{
    if (card == nullptr)
        return;
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueActivation(eScreenType::ShipyardComponent, {},
                                    std::make_shared<ScreenShipyardComponentInitialiseData>(card->id()), nullptr,
                                    PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
}

void ScreenShipyard::ComponentEquipRequested(ScreenShipyardUIUnitComponentCard* card)
{
    // One equip at a time: EquipAsync sets the flag and clears it after the server has answered.
    if (card == nullptr || _isEquipping)
        return;
    StartTask(EquipAsync(card->id()), "ScreenShipyard.Equip");
}

// The id is taken by value because the coroutine outlives the call, and the card it came from may
// be replaced during the wait.
Task<> ScreenShipyard::EquipAsync(std::string componentId)
{
    ServerController* server = world().service<ServerController>();
    if (server == nullptr)
        co_return;
    // Read before the change: the blocker asks whether the player has yet to equip it.
    const bool onboardingWasDue = IsEquipOnboardingRequirementMet();
    // The flag and the input lock are both undone after the server's answer, so a return added
    // between here and there must undo them too.
    _isEquipping = true;
    DisableInput();
    ScreenShipyardUIUnitComponentCard* card = _uiUnitComponentPanel && _uiUnitComponentPanel->table()
                                                  ? _uiUnitComponentPanel->table()->GetCard(componentId)
                                                  : nullptr;
    if (card != nullptr && card->equipButton() != nullptr)
        card->equipButton()->SetLoadingActive(true);
    // The loadout the screen was opened for comes first, then the cached active one. The key stays
    // empty when no loadouts are cached.
    const std::string loadoutKey = _initialiseData ? _initialiseData->loadoutKey()
                                   : server->cachedData().unitLoadouts()
                                       ? server->cachedData().unitLoadouts()->activeLoadoutKey
                                       : std::string();
    co_await server->SetUnitLoadoutComponent(loadoutKey, componentId);
    // Whatever the answer, show what the cache holds: a refused equip leaves the old component on.
    ReadActiveLoadout();
    // Stays on the tab now in view, which may have changed since the request, and passes the
    // requested component whether or not the equip was accepted.
    if (_uiUnitComponentPanel != nullptr)
        _uiUnitComponentPanel->SetActiveTab(_uiUnitComponentPanel->componentType(), componentId);
    // Looked up again, because SetActiveTab may have replaced the card found before the wait; the
    // earlier pointer must not be used from here on.
    if (ScreenShipyardUIUnitComponentCard* rebuilt = _uiUnitComponentPanel && _uiUnitComponentPanel->table()
                                                         ? _uiUnitComponentPanel->table()->GetCard(componentId)
                                                         : nullptr;
        rebuilt != nullptr && rebuilt->equipButton() != nullptr)
        rebuilt->equipButton()->SetLoadingActive(false);
    EnableInput();
    _isEquipping = false;
    // Both tests are needed: the step was due before the request, and the cache now has the
    // component on. A refused equip therefore does not move the onboarding forward.
    if (onboardingWasDue && _activeLoadout.components.IsComponentEquipped(componentId))
        ContinueEquipOnboarding(componentId);
}

void ScreenShipyard::ContinueEquipOnboarding(const std::string& componentId)
{
    DebugEx::Log(DebugLoggerChannels::kScreen,
                 LogValue(fmt::format("Onboarding plays {} after equipping {}",
                                      _unitWeaponFlamethrowerEquipedDialogueId, componentId)));
    if (ScreenController* screens = world().service<ScreenController>())
        QueueOnboardingDialogueThenBattleSelect(*screens, _unitWeaponFlamethrowerEquipedDialogueId,
                                                eScreenActivationTransitionType::None);
}

void ScreenShipyard::UsernameChangeRequested(const std::string& name)
{
    ServerController* server = world().service<ServerController>();
    if (server == nullptr || !server->cachedData().unitLoadouts())
        return;
    // Shown at once, and replaced by the cache's name when the call ends.
    if (_uiUnitLoadoutPanel != nullptr)
        _uiUnitLoadoutPanel->SetUsername(name);
    // The key is read now, so the request stays with this loadout even if another becomes active
    // before the server answers.
    StartTask(RenameAsync(server->cachedData().unitLoadouts()->activeLoadoutKey, name), "ScreenShipyard.Rename");
}

Task<> ScreenShipyard::RenameAsync(std::string loadoutKey, std::string name)
{
    ServerController* server = world().service<ServerController>();
    _isRenaming = true;
    // Both strings are the coroutine's own and are moved away here, so the name shown afterwards
    // has to come from the cache.
    co_await server->SetUnitLoadoutName(std::move(loadoutKey), std::move(name));
    _isRenaming = false;
    // The server's name on success, the old one when it refused.
    ReadActiveLoadout();
    if (_uiUnitLoadoutPanel != nullptr)
        _uiUnitLoadoutPanel->SetUsername(_activeLoadout.name);
}

// The id is not needed, as the whole tab in view is set up again whichever component levelled up.
void ScreenShipyard::ComponentLeveledUp(const std::string& componentId)
{
    (void)componentId;
    if (_uiUnitComponentPanel == nullptr)
        return;
    const auto* table = _uiUnitComponentPanel->table();
    // The selection is kept as a copied id and not as a card pointer, because SetActiveTab may
    // replace the cards. With nothing selected it stays empty, and the tab is set up without a
    // chosen component.
    std::optional<std::string> selected;
    if (table != nullptr && table->selectedCard() != nullptr)
        selected = table->selectedCard()->id();
    _uiUnitComponentPanel->SetActiveTab(_uiUnitComponentPanel->componentType(), selected);
}

} // namespace sf
