/*
 * Fills the hub from the server's cached data when it loads and turns button and chest presses
 * into queued screen changes. Load sets up the child widgets, captions, badge and ship, then
 * subscribes to chest presses and moves the onboarding on; Unload drops that subscription and
 * hands the ship back to the asset loader. Button presses come in through the methods registered
 * by name, chest presses through the event of the slots widget. Services and scene references are
 * looked up when needed and may be missing, so the code tests them before use.
 */
#include "game/screens/hub/ScreenHub.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/analytics/AnalyticsController.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/ScreenFindUsers.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/framework/ScreenShipyardInitialiseData.h"
#include "game/screens/hub/ScreenChestRewardInitialiseData.h"
#include "game/screens/hub/ScreenHubUIShopButton.h"
#include "game/screens/hub/ScreenHubUIStarChestRewards.h"
#include "game/screens/hub/ScreenStarSlot.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/NotificationBadge.h"
#include "game/world/units/UnitUserDisplay.h"

#include <fmt/format.h>

namespace sf
{
namespace
{
// Null when the world has no screen controller, so the handlers test it before they queue
// anything.
ScreenController* Controller(const Component& screen)
{
    return screen.world().service<ScreenController>();
}
// Points at the server controller's own data, not at a copy, and is null without a server. Records
// inside it can be missing as well, so callers test those separately.
const ServerCachedData* CachedData(const Component& screen)
{
    const ServerController* server = screen.world().service<ServerController>();
    return server ? &server->cachedData() : nullptr;
}
// The battle record as the list shares it, which the find-users screen keeps.
std::shared_ptr<IScreenInitialiseData> FindUsersInitialiseData(const BattleSelectServerData& battles,
                                                               const BattleModeServerData& battle)
{
    // The match is by address, not by id: the caller has a plain pointer to the record, and the
    // walk finds the shared pointer that owns it. An equal copy of the battle would not match and
    // would give null.
    for (const auto& [id, shared] : battles.availableBattles)
        if (shared.get() == &battle)
            return std::make_shared<ScreenFindUsersInitialiseData>(shared);
    return nullptr;
}
} // namespace

void ScreenHub::RegisterType(TypeBuilder<ScreenHub>& type)
{
    // The scene binds to these strings, so renaming a member must leave its string alone. The ship
    // and the chest subscription are not listed because they are made at run time.
    type.Inherits<ScreenBase>()
        .Field("_onboardingCollection", &ScreenHub::_onboardingCollection, "the hub's onboarding steps")
        .Field("battleButton", &ScreenHub::_battleButton, "to battle")
        .Field("editButton", &ScreenHub::_editButton, "to the shipyard")
        .Field("inviteButton", &ScreenHub::_inviteButton, "invite friends, still to come")
        .Field("shopButton", &ScreenHub::_shopButton, "the shop still to come")
        .Field("editButtonNotificationBadge", &ScreenHub::_editButtonNotificationBadge,
               "shown while a component can be levelled up")
        .Field("topBar", &ScreenHub::_topBar, "the shared top bar")
        .Field("starChestRewards", &ScreenHub::_starChestRewards, "the chest slots")
        .Method("EditUnitLoadoutButtonPressedHandler", &ScreenHub::EditUnitLoadoutButtonPressedHandler)
        .Method("BattleButtonPressedHandler", &ScreenHub::BattleButtonPressedHandler)
        .Method("InviteButtonPressedHandler", &ScreenHub::InviteButtonPressedHandler)
        .Method("ShopButtonPressedHandler", &ScreenHub::ShopButtonPressedHandler);
}

ScreenHubUIStarChestRewards* ScreenHub::starChestRewards() const
{
    return _starChestRewards.Get();
}
ScreenSharedUITopBar* ScreenHub::topBar() const
{
    return _topBar.Get();
}
UnitUserDisplay* ScreenHub::unitUserDisplay() const
{
    return _unitUserDisplay.Get();
}
NotificationBadge* ScreenHub::editButtonNotificationBadge() const
{
    return _editButtonNotificationBadge.Get();
}

Task<> ScreenHub::Load()
{
    if (ScreenSharedUITopBar* topBar = _topBar.Get())
        topBar->SetUp(ScreenSharedUITopBarMainButton::eType::Settings);
    if (ScreenHubUIStarChestRewards* chests = _starChestRewards.Get())
        chests->SetUp();
    SetCaptions();
    if (NotificationBadge* badge = _editButtonNotificationBadge.Get())
    {
        // A missing cache counts as nothing to level up, so the badge is then hidden explicitly.
        const ServerCachedData* cache = CachedData(*this);
        badge->SetDisplayed(cache != nullptr && cache->GetAllUnitLevelUpCount("") > 0);
    }
    CreateUnitUserDisplay();
    // The connection is kept in a member because the subscription lasts only as long as it does.
    if (ScreenHubUIStarChestRewards* chests = _starChestRewards.Get())
        _slotPressed = chests->slotPressedEvent().Subscribe([this](int slotIndex, eStarSystemSlotState state)
                                                            { SlotPressedHandler(slotIndex, state); });
    // Comes last, so that the onboarding starts on a hub whose slots, captions and ship are
    // already set up.
    ProgressOnboarding();
    co_return;
}

Task<> ScreenHub::Unload()
{
    // Assigning an empty connection ends the subscription before the rest is taken down, so a
    // chest press can no longer reach this screen.
    _slotPressed = {};
    // The ship was created by the hub, so the hub has to release it. There is none if Load found
    // no active loadout.
    if (UnitUserDisplay* display = _unitUserDisplay.Get())
        AssetLoader::ReleaseInstantiate(&display->gameObject());
    _unitUserDisplay.Reset();
    co_return;
}

void ScreenHub::SetCaptions()
{
    auto caption = [](ButtonGenericImageAndText* button, const char* textId)
    {
        // A text id without a text gives an empty caption, and a button missing from the scene is
        // passed over.
        if (button != nullptr)
            button->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenHub, textId).value_or(""));
    };
    caption(_battleButton.Get(), "BattleButtonTitle");
    caption(_editButton.Get(), "EditButtonTitle");
    caption(_inviteButton.Get(), "InviteButtonTitle");
    // The shop widget is not itself a captioned button; its caption belongs to another component
    // on the same object.
    if (ScreenHubUIShopButton* shop = _shopButton.Get())
        caption(shop->gameObject().GetComponent<ButtonGenericImageAndText>(), "ShopButtonTitle");
}

void ScreenHub::CreateUnitUserDisplay()
{
    const ServerCachedData* cache = CachedData(*this);
    // Ends up null in three cases: no cache, no loadouts in it, or none of them active. The hub
    // then opens without a ship.
    const UnitLoadout* loadout = cache && cache->unitLoadouts() ? cache->unitLoadouts()->GetActive() : nullptr;
    if (loadout == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen, "The hub has no active loadout to show");
        return;
    }
    // Parented to the hub at its origin and turned 135 degrees about the vertical axis.
    _unitUserDisplay = UnitUserDisplay::Create(loadout->components.hullId(), loadout->components.weaponId(),
                                               &gameObject(), glm::vec3(0.0f), glm::vec3(0.0f, _kUnitRotation, 0.0f));
}

OnboardingBlockerCollection* ScreenHub::onboardingCollection() const
{
    return _onboardingCollection.Get();
}

void ScreenHub::ProgressOnboarding()
{
    if (OnboardingBlockerCollection* collection = _onboardingCollection.Get())
        collection->TryProgressToNextBlocker();
}

void ScreenHub::UncachePost()
{
    // Load does not cover a return from an overlay, so the onboarding gets its chance to move on
    // here too.
    ProgressOnboarding();
}

void ScreenHub::EditUnitLoadoutButtonPressedHandler()
{
    ScreenController* controller = Controller(*this);
    const ServerCachedData* cache = CachedData(*this);
    // The loadouts must exist because the active key is read from them below; without them the
    // press does nothing.
    if (controller == nullptr || cache == nullptr || !cache->unitLoadouts())
        return;
    controller->QueueActivation(
        eScreenType::Shipyard, {},
        std::make_shared<ScreenShipyardInitialiseData>(cache->unitLoadouts()->activeLoadoutKey,
                                                       eUnitUserComponentType::Hull, std::nullopt),
        FadeEffect(kFadeSeconds), FadeEffect(kFadeSeconds), eScreenActivationTransitionType::DeactivateAll);
}

void ScreenHub::BattleButtonPressedHandler()
{
    ScreenController* controller = Controller(*this);
    const ServerCachedData* cache = CachedData(*this);
    if (controller == nullptr)
        return;
    // No battle data, or a count of 0 or 2, skips the shortcut and ends in the battle select; a
    // count of 1 takes it.
    const BattleSelectServerData* battles = cache ? cache->battleSelectData().get() : nullptr;
    // Only after the very first battle does the player sail straight into the next one at Joros Rest.
    if (battles != nullptr && battles->battlesCompleteCount == 1)
    {
        if (const BattleModeServerData* battle = battles->GetBattleForLand(kFirstBattleLandId))
        {
            controller->QueueActivation(eScreenType::FindUsers, {}, FindUsersInitialiseData(*battles, *battle),
                                        FadeEffect(kFadeSeconds), FadeEffect(kFadeSeconds),
                                        eScreenActivationTransitionType::DeactivateAll);
            // Without this return the battle select would be queued as well.
            return;
        }
        DebugEx::LogError(
            DebugLoggerChannels::kScreen,
            fmt::format("The battle list has no battle in {}: opening the battle select instead", kFirstBattleLandId));
    }
    controller->QueueActivation(eScreenType::BattleSelect, {}, nullptr, FadeEffect(kFadeSeconds),
                                FadeEffect(kFadeSeconds), eScreenActivationTransitionType::DeactivateAll);
}

void ScreenHub::InviteButtonPressedHandler()
{
    if (ScreenController* controller = Controller(*this))
        controller->QueueActivation(eScreenType::GenericPopup, {},
                                    std::make_shared<ScreenGenericPopupInitialiseData>(
                                        eTextGeneral::ScreenHub, "GenericPopupInviteFriendsTitle",
                                        "GenericPopupFeatureComingSoonDescription", std::vector<std::string>{}),
                                    nullptr, PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
    // Sent even when there was no controller to show the popup, so the press is still counted.
    SendLockedFeaturePressed("Invite Friends");
}

void ScreenHub::ShopButtonPressedHandler()
{
    // No screen opens for the shop; the shake is the whole visible answer to the press.
    if (ScreenHubUIShopButton* shop = _shopButton.Get())
        shop->Punch();
    SendLockedFeaturePressed("Shop");
}

void ScreenHub::SlotPressedHandler(int slotIndex, eStarSystemSlotState state)
{
    ScreenController* controller = Controller(*this);
    if (controller == nullptr)
        return;
    // The state is the one the slot widget showed when pressed. A ready chest goes straight to its
    // opening, an empty, locked or unlocking slot opens the star slot screen over the hub, and
    // None does nothing.
    switch (state)
    {
    case eStarSystemSlotState::Unacquired:
    case eStarSystemSlotState::Locked:
    case eStarSystemSlotState::Unlocking:
        controller->QueueActivation(eScreenType::StarSlot, {},
                                    std::make_shared<ScreenStarSlotInitialiseData>(slotIndex), nullptr, PlainEffect(),
                                    eScreenActivationTransitionType::CacheCurrent);
        break;
    case eStarSystemSlotState::Ready:
        if (ServerController* server = world().service<ServerController>())
            QueueStarSystemChestOpening(*controller, *server, slotIndex);
        break;
    case eStarSystemSlotState::None:
        break;
    }
}

void ScreenHub::SendLockedFeaturePressed(const char* featureName)
{
    // Both locked features share one event and differ only in this property. Without an analytics
    // service the press goes unrecorded.
    if (AnalyticsController* analytics = world().service<AnalyticsController>())
        analytics->SendEvent(kLockedFeatureEvent, Json{{"Feature Name", featureName}});
}

} // namespace sf
