/*
 * Resolves a component id to a catalog item, puts up the panel template for its kind and runs the
 * level-up behind its button. SetUp must store the id first, because Load finds the catalog item,
 * the template and the progress through it. The panel only raises events. The handlers here decide
 * what a press means, and FillPopup pushes the cached level and tokens back into the panel after a
 * call. _isUpgrading blocks presses while a call runs, and _isOnboardingRequirementFulfilled, read
 * during Load, decides whether the end of the upgrade effect leads on to the onboarding dialogue.
 */
#include "game/screens/shipyard/ScreenShipyardComponent.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/content/AssetLoader.h"
#include "game/cutscenes/OnboardingBlockerButton.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/progression/ServerItemInstance.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIPopup.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIUpgradeBurst.h"
#include "game/screens/shipyard/ShipyardOnboardingDialogue.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/units/ClientItemUnitUserComponent.h"

#include <fmt/format.h>

namespace sf
{
namespace
{
// The returned names are asset keys that Load passes to AssetLoader, and the content check lists
// the same three, so a new kind needs its key in both places. A null result makes Load log an
// error and close the screen.
const char* PopupTemplateKey(eUnitUserComponentType type)
{
    switch (type)
    {
    case eUnitUserComponentType::Hull:
        return "ScreenShipyardComponentUIPopupHull";
    case eUnitUserComponentType::Weapon:
        return "ScreenShipyardComponentUIPopupWeapon";
    case eUnitUserComponentType::Captain:
        return "ScreenShipyardComponentUIPopupCaptain";
    default:
        return nullptr;
    }
}
} // namespace

void ScreenShipyardComponent::RegisterType(TypeBuilder<ScreenShipyardComponent>& type)
{
    // The strings name the fields here, not the C++ members, so renaming a member leaves its key
    // as it was. Two keys carry a leading underscore and one does not.
    type.Inherits<ScreenBase>()
        .Field("_onboardingCollection", &ScreenShipyardComponent::_onboardingCollection,
               "the screen's onboarding steps")
        .Field("_unitHullVikingLongshipOnboardingBlocker",
               &ScreenShipyardComponent::_unitHullVikingLongshipOnboardingBlocker,
               "the step that lifts the upgrade button")
        .Field("unitHullVikingLongshipUpgradedDialogueId",
               &ScreenShipyardComponent::_unitHullVikingLongshipUpgradedDialogueId,
               "the dialogue after the onboarding upgrade")
        .Method("UpgradeButtonPressedHandler", &ScreenShipyardComponent::UpgradeButtonPressedHandler)
        .Method("BackButtonPressedHandler", &ScreenShipyardComponent::BackButtonPressedHandler);
}

void ScreenShipyardComponent::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    // The cast gives null for data of another type as well as for no data at all. The screen is
    // not closed here: unitComponentId copes with the null, and Load closes the screen when no
    // usable catalog item is found.
    _initialiseData = std::dynamic_pointer_cast<ScreenShipyardComponentInitialiseData>(initialiseData);
    if (_initialiseData == nullptr)
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The component screen was opened without a component id");
}

ScreenShipyardComponentUIPopup* ScreenShipyardComponent::popup() const
{
    return _popup.Get();
}

const std::string& ScreenShipyardComponent::unitComponentId() const
{
    // The function returns a reference, so the fallback string has to outlive the call. A local or
    // temporary string would leave the caller with a dangling reference.
    static const std::string kNone;
    return _initialiseData ? _initialiseData->unitComponentId() : kNone;
}

ServerController* ScreenShipyardComponent::server() const
{
    return world().service<ServerController>();
}

const ServerCatalogItemUnitUserComponent* ScreenShipyardComponent::CatalogItem() const
{
    const ServerController* controller = server();
    if (controller == nullptr)
        return nullptr;
    // A catalog entry of another type ends up as null, just like a missing one, so callers need a
    // single null test. The lookup runs again on every call and no pointer is kept between calls.
    return dynamic_cast<const ServerCatalogItemUnitUserComponent*>(
        controller->cachedData().FindCatalogItem(unitComponentId()));
}

ScreenShipyardComponent::Progress ScreenShipyardComponent::CurrentProgress() const
{
    // Starts from the values for a component that is not owned and overwrites them when the
    // inventory has it. The cache is read on each call, which is how Upgrade can compare the level
    // before and after the backend call.
    Progress progress;
    const ServerController* controller = server();
    const auto* instance = controller ? dynamic_cast<const ServerItemInstanceUnitUserComponent*>(
                                            controller->cachedData().FindInventoryItem(unitComponentId()))
                                      : nullptr;
    if (instance != nullptr)
    {
        progress.owned = true;
        progress.level = instance->level();
        progress.tokens = instance->tokens();
    }
    return progress;
}

void ScreenShipyardComponent::ActivatePre()
{
    // Black at an alpha of 0.3, so the screen underneath is dimmed but can still be seen.
    if (ScreenBaseUI* screenUi = ui())
        screenUi->CreateBackgroundColorOverlay(Color(0.0f, 0.0f, 0.0f, 1.0f), kBackgroundAlpha);
}

void ScreenShipyardComponent::ActivatePost()
{
    ProgressOnboarding();
}

void ScreenShipyardComponent::ProgressOnboarding()
{
    // The step gets its target before the collection is asked to move on, so it already knows
    // which button to lift if it becomes the current one. With no panel or no button the target is
    // set to null, which also clears an earlier one.
    if (OnboardingBlockerButton* step = _unitHullVikingLongshipOnboardingBlocker.Get())
    {
        const ScreenShipyardComponentUIPopup* popup = _popup.Get();
        const ButtonGenericImageAndText* upgrade = popup != nullptr ? popup->upgradeButton() : nullptr;
        step->SetIsolateTransform(upgrade != nullptr ? upgrade->gameObject().GetComponent<RectTransform>() : nullptr);
    }
    if (OnboardingBlockerCollection* collection = _onboardingCollection.Get())
        collection->TryProgressToNextBlocker();
}

bool ScreenShipyardComponent::IsOnboardingRequirementFulfilled() const
{
    const OnboardingBlockerButton* step = _unitHullVikingLongshipOnboardingBlocker.Get();
    const ServerController* server = this->server();
    // Without the step, or without a level requirement on it, this stays null and the result is
    // false, so upgrades on such a screen behave as ordinary ones.
    const auto* level =
        step != nullptr
            ? RequirementInfo::GetFirstInfoOfType<RequirementUnitComponentLevelInfo>(step->activateRequirementInfos())
            : nullptr;
    return level != nullptr && server != nullptr && OnboardingBlockerCollection::IsEnabled(world()) &&
           level->IsFulfilled(server->cachedData());
}

Task<> ScreenShipyardComponent::Load()
{
    const ServerCatalogItemUnitUserComponent* item = CatalogItem();
    const ClientItemUnitUserComponent* definition = item ? item->componentClientItem() : nullptr;
    const char* templateKey = definition ? PopupTemplateKey(definition->componentType()) : nullptr;
    // One test covers three failures: no catalog item, an item without a client definition, and a
    // kind with no template. Each step passes null on to the next.
    if (templateKey == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          fmt::format("The component screen has no component '{}' in the catalog", unitComponentId()));
        CloseWithoutPanel();
        co_return;
    }
    ScreenBaseUI* screenUi = ui();
    // The panel hangs under the UI's content transform when there is one. Otherwise it goes under
    // the screen's own object, so a missing content transform does not stop the panel from being
    // made.
    GameObject* parent = screenUi && screenUi->contentTrans() ? &screenUi->contentTrans()->gameObject() : &gameObject();
    _popup = AssetLoader::InstantiateObject<ScreenShipyardComponentUIPopup>(std::string(templateKey), parent);
    ScreenShipyardComponentUIPopup* popup = _popup.Get();
    if (popup == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen, fmt::format("No popup template '{}'", templateKey));
        CloseWithoutPanel();
        co_return;
    }
    FillPopup();
    // Read once while loading, before the upgrade button is connected, because a level-up changes
    // the cached level that this answer is based on.
    _isOnboardingRequirementFulfilled = IsOnboardingRequirementFulfilled();
    _backConnection = popup->backButtonPressedEvent().Subscribe([this] { BackButtonPressedHandler(); });
    _upgradeConnection = popup->upgradeButtonPressedEvent().Subscribe([this] { UpgradeButtonPressedHandler(); });
    // Only the first effect is listened to. With three effects on a panel, the stops of the other
    // two do not reach this screen, so one upgrade moves the onboarding on once.
    if (!popup->upgradeVfx().empty())
        if (ScreenShipyardComponentUIUpgradeBurst* first = popup->upgradeVfx().front().Get())
            _vfxStoppedConnection = first->stoppedEvent().Subscribe([this] { UpgradeVfxStoppedHandler(); });
    co_return;
}

Task<> ScreenShipyardComponent::Unload()
{
    // The handlers capture this screen, so they are disconnected before the panel that raises
    // their events is released.
    _backConnection = {};
    _upgradeConnection = {};
    _vfxStoppedConnection = {};
    if (ScreenShipyardComponentUIPopup* popup = _popup.Get())
        AssetLoader::ReleaseInstantiate(&popup->gameObject());
    _popup.Reset();
    co_return;
}

void ScreenShipyardComponent::CloseWithoutPanel()
{
    // Without a panel there is no back button: the overlay would leave the player stuck over the shipyard.
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueDeactivation(*this, PlainEffect());
}

void ScreenShipyardComponent::FillPopup()
{
    ScreenShipyardComponentUIPopup* popup = _popup.Get();
    const ServerCatalogItemUnitUserComponent* item = CatalogItem();
    if (popup == nullptr || item == nullptr)
        return;
    // Progress comes from the cache and not from what the upgrade was expected to do, so after a
    // failed call the panel shows the old level and tokens again.
    const Progress progress = CurrentProgress();
    popup->SetCatalogItem(*item, progress.level, progress.tokens);
}

void ScreenShipyardComponent::BackButtonPressedHandler()
{
    // Back does nothing while a level-up runs, which keeps the screen open until Upgrade has shown
    // the result.
    if (_isUpgrading)
        return;
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueDeactivation(*this, PlainEffect());
}

void ScreenShipyardComponent::UpgradeButtonPressedHandler()
{
    ScreenShipyardComponentUIPopup* popup = _popup.Get();
    const ServerCatalogItemUnitUserComponent* item = CatalogItem();
    const ServerController* controller = server();
    if (popup == nullptr || item == nullptr || controller == nullptr || _isUpgrading)
        return;
    const ServerCatalogItemUnitUserComponentCustomData* custom = item->componentCustomData();
    const Progress progress = CurrentProgress();
    // The costs are those of the next level: a component at level 3 is checked against the entries
    // for level 4. Missing custom data gives -1 for both, the same as the top level.
    const std::int32_t nextTokens = custom ? custom->GetRequiredTokensForLevel(progress.level + 1) : -1;
    const std::int32_t gold = custom ? custom->GetRequiredGoldForLevel(progress.level + 1) : -1;
    // At the top level both requirements are -1, which every balance would "afford": there is nothing to buy.
    if (progress.owned && (nextTokens < 0 || gold < 0))
        return;
    // Tokens are tested before gold, so a player short of both sees the tokens popup. With 12 of
    // 10 tokens and 400 of 500 gold, the gold popup opens. A component that is not owned gets past
    // the return above, fails here whatever its cost, and ends at the tokens popup.
    const bool tokensOk = progress.owned && progress.tokens >= nextTokens;
    if (tokensOk && controller->cachedData().GetCurrencyAmount(kGoldId) >= gold)
        StartTask(Upgrade(), "ScreenShipyardComponent.Upgrade");
    else if (tokensOk)
        ShowNotEnoughPopup("GenericPopupLevelUpNotEnoughGoldTitle", "GenericPopupLevelUpNotEnoughGoldDescription",
                           "GenericPopupLevelUpNotEnoughGoldButton");
    else
        ShowNotEnoughPopup("GenericPopupLevelUpNotEnoughTokensTitle", "GenericPopupLevelUpNotEnoughTokensDescription",
                           "GenericPopupLevelUpNotEnoughTokensButton");
}

void ScreenShipyardComponent::ShowNotEnoughPopup(const char* titleId, const char* descriptionId, const char* buttonId)
{
    // The arguments are text ids in this screen's text group, not finished sentences. CacheCurrent
    // is used because the player comes back to this panel, unlike the onboarding dialogue, which
    // is queued with DeactivateCurrent.
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueActivation(
            eScreenType::GenericPopup, {},
            std::make_shared<ScreenGenericPopupInitialiseData>(eTextGeneral::ScreenShipyardComponent, titleId,
                                                               descriptionId, std::vector<std::string>{buttonId}),
            nullptr, PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
}

Task<> ScreenShipyardComponent::Upgrade()
{
    ServerController* controller = server();
    if (controller == nullptr)
        co_return;
    // Set before the first co_await, so an upgrade or back press that arrives during the wait or
    // the call is refused by its handler.
    _isUpgrading = true;
    DisableInput();
    ScreenShipyardComponentUIPopup* popup = _popup.Get();
    if (popup != nullptr && popup->upgradeButton() != nullptr)
        popup->upgradeButton()->SetLoadingActive(true);

    // Taken before the call, since the call is what may change the cache. Going from 3 to 4 counts
    // as success; still 3 afterwards counts as failure.
    const std::int32_t levelBefore = CurrentProgress().level;
    co_await WaitSeconds(kCallDelaySeconds);
    co_await controller->LevelUpUnitComponent(unitComponentId());

    // A failed call has shown its popup and ends normally: only a risen cached level is a level-up.
    const bool succeeded = CurrentProgress().level > levelBefore;
    _lastUpgradeSucceeded = succeeded;
    // The panel may have gone during the awaits, so the pointer from before them must not be
    // reused. The reference is asked again and may now give null.
    popup = _popup.Get();
    if (popup != nullptr && succeeded)
    {
        popup->ShakePortrait();
        popup->PlayUpgradeEffects();
    }
    // Refilled after both success and failure. On success this brings in the new level, the
    // remaining tokens and the cost of the level after it, and sets the button's look before its
    // loading state is taken off.
    FillPopup();
    if (popup != nullptr && popup->upgradeButton() != nullptr)
        popup->upgradeButton()->SetLoadingActive(false);
    _isUpgrading = false;
    // Input stays off in one case, a successful onboarding upgrade, where UpgradeVfxStoppedHandler
    // takes the player to the dialogue. Turning it on here would let the player press back while
    // the effect still plays.
    if (!succeeded || !_isOnboardingRequirementFulfilled)
        EnableInput();
    if (!succeeded)
        _isOnboardingRequirementFulfilled = false;
}

void ScreenShipyardComponent::UpgradeVfxStoppedHandler()
{
    // An ordinary upgrade ends here: its effect stops and the player stays on the panel. The flag
    // is cleared before the dialogue is queued, so a second stop cannot queue it again.
    if (!_isOnboardingRequirementFulfilled)
        return;
    _isOnboardingRequirementFulfilled = false;
    // The upgraded dialogue replaces this screen; when it ends the battle select fades in.
    if (ScreenController* screens = world().service<ScreenController>())
        QueueOnboardingDialogueThenBattleSelect(*screens, _unitHullVikingLongshipUpgradedDialogueId,
                                                eScreenActivationTransitionType::DeactivateCurrent);
}

} // namespace sf
