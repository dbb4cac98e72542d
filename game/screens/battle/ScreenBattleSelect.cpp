/*
 * Builds the buttons of the land map from the cached battle list and turns their presses into
 * screen changes. Load takes the list and the reputation level from the server cache, finds the
 * land markers in the scene, makes a button for each and then moves the onboarding on. The kind
 * chosen for a land decides both the prefab of its button and the handler of its press: an
 * unlocked land leads to the find-users screen, the other two to a popup. `_lands` and
 * `_battleButtons` run in parallel, with null where a button could not be made.
 */
#include "game/screens/battle/ScreenBattleSelect.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/content/AssetLoader.h"
#include "game/cutscenes/OnboardingBlockerButton.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/progression/ServerCachedData.h"
#include "game/screens/battle/ScreenBattleSelectUIBattleButton.h"
#include "game/screens/battle/ScreenFindUsers.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/server/ServerController.h"

#include <fmt/format.h>

namespace sf
{

void ScreenBattleSelectLand::RegisterType(TypeBuilder<ScreenBattleSelectLand>& type)
{
    type.Field("_landId", &ScreenBattleSelectLand::_landId, "a land id of the battle list")
        .Field("_pointerPosition", &ScreenBattleSelectLand::_pointerPosition,
               "the point in the scene where the land's button stands");
}

glm::vec3 ScreenBattleSelectLand::pointerPosition() const
{
    if (const GameObject* point = _pointerPosition.Get())
        return point->transform().position();
    return transform().position();
}

void ScreenBattleSelect::RegisterType(TypeBuilder<ScreenBattleSelect>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_onboardingCollection", &ScreenBattleSelect::_onboardingCollection, "the map's onboarding steps")
        .Field("_parentTransform", &ScreenBattleSelect::_parentTransform, "where the land buttons are created")
        .Field("_topBar", &ScreenBattleSelect::_topBar, "gold, reputation and the way back to the hub")
        .Field("_mapCamera", &ScreenBattleSelect::_mapCamera, "the camera the map is seen through");
}

ScreenBattleSelectUIBattleButton* ScreenBattleSelect::GetBattleButton(const std::string& landId) const
{
    // Null entries stand for lands whose button could not be made, hence the check. If two lands
    // share an id, the first in scene order is returned.
    for (ScreenBattleSelectUIBattleButton* button : _battleButtons)
        if (button != nullptr && button->landId() == landId)
            return button;
    return nullptr;
}

ScreenSharedUITopBar* ScreenBattleSelect::topBar() const
{
    return _topBar.Get();
}

ScreenBattleSelectUIBattleButton* ScreenBattleSelect::GetOnboardingIsolateButton(
    const std::vector<const RequirementInfoList*>& activeBlockerRequirements) const
{
    if (activeBlockerRequirements.size() != 1 || activeBlockerRequirements.front() == nullptr)
        return nullptr;
    // The first next-battle requirement settles the result: if its land has no button the answer
    // is null, and later requirements are not tried.
    for (const auto& requirement : *activeBlockerRequirements.front())
        if (const auto* next = dynamic_cast<const RequirementBattleNextInfo*>(requirement.get()))
            return GetBattleButton(next->landId);
    return nullptr;
}

Task<> ScreenBattleSelect::Load()
{
    if (ScreenSharedUITopBar* bar = _topBar.Get())
        bar->SetUp(ScreenSharedUITopBarMainButton::eType::Back);
    const ServerController* server = world().service<ServerController>();
    _battleList = server != nullptr ? server->cachedData().battleSelectData() : nullptr;
    const int reputationLevel = server != nullptr ? server->cachedData().currentReputationLevel() : 0;
    if (!_battleList)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            "The battle select opened before the battle list was read: every land shows as locked");
        // An empty list stands in for the missing one, so the rest of Load runs unchanged and the
        // dereference below holds. A land absent from the list counts as reputation-locked, so
        // each button becomes that kind.
        _battleList = std::make_shared<const BattleSelectServerData>();
    }
    // The order matters: the buttons are made from the lands found here, and the onboarding looks
    // up its button among those just created.
    FindLands();
    CreateBattleButtons(*_battleList, reputationLevel);
    ProgressOnboarding();
    co_return;
}

void ScreenBattleSelect::ProgressOnboarding()
{
    OnboardingBlockerCollection* collection = _onboardingCollection.Get();
    if (collection == nullptr)
        return;
    const std::vector<OnboardingBlocker*> active = collection->GetActiveBlockers();
    if (active.size() == 1)
        if (auto* step = dynamic_cast<OnboardingBlockerButton*>(active.front()))
        {
            // The single step's requirements are wrapped in a list of one, the form
            // GetOnboardingIsolateButton accepts. Without a matching button the step is given a
            // null transform, which replaces a target set earlier.
            ScreenBattleSelectUIBattleButton* button = GetOnboardingIsolateButton({&step->activateRequirementInfos()});
            step->SetIsolateTransform(button ? button->gameObject().GetComponent<RectTransform>() : nullptr);
        }
    // Runs after the isolate transform has been set, so the step already has its target when the
    // collection acts on it. It also runs when no step, several steps or a step of another type is
    // active.
    collection->TryProgressToNextBlocker();
}

Task<> ScreenBattleSelect::Unload()
{
    // Buttons go before the list, because an unlocked button holds a raw pointer to a battle that
    // the list keeps alive.
    ReleaseBattleButtons();
    _battleList.reset();
    co_return;
}

void ScreenBattleSelect::FindLands()
{
    // The searches below add to the same vector root by root, so it has to start empty or a second
    // Load would list lands twice.
    _lands.clear();
    const Scene* scene = associatedSceneInstance().scene;
    if (scene == nullptr)
    {
        // Without a scene there are no roots to walk, so only the objects under this screen are
        // searched.
        gameObject().GetComponentsInChildren(_lands, true);
        return;
    }
    for (GameObject* root : scene->roots())
        root->GetComponentsInChildren(_lands, true);
}

void ScreenBattleSelect::CreateBattleButtons(const BattleSelectServerData& battleList, int reputationLevel)
{
    // Clearing the previous set first lets this run again without leaving old buttons or
    // subscriptions behind.
    ReleaseBattleButtons();
    // A null result is stored as well, which keeps each button at the same index as its land.
    for (const ScreenBattleSelectLand* land : _lands)
        _battleButtons.push_back(CreateBattleButton(*land, battleList, reputationLevel));
}

ScreenBattleSelectUIBattleButton* ScreenBattleSelect::CreateBattleButton(const ScreenBattleSelectLand& land,
                                                                         const BattleSelectServerData& battleList,
                                                                         int reputationLevel)
{
    RectTransform* parent = _parentTransform.Get();
    if (parent == nullptr)
        return nullptr;
    const std::string& landId = land.landId();
    const eBattleSelectButtonKind kind = GetBattleSelectButtonKind(battleList, landId, reputationLevel);
    // The last case, a land whose battles are still to come, uses `kButtonLockedKey`; a land
    // locked by reputation has a prefab of its own.
    const char* key = kind == eBattleSelectButtonKind::ReputationLocked ? kButtonReputationLockedKey
                      : kind == eBattleSelectButtonKind::Unlocked       ? kButtonUnlockedKey
                                                                        : kButtonLockedKey;
    // Each button under a holder named by its land, so "LandJorosRest/BattleButton" reaches one of them.
    GameObject* holder = world().CreateObject(landId, &parent->gameObject());
    holder->AddComponent<RectTransform>()->Stretch();
    auto* button = AssetLoader::InstantiateObject<ScreenBattleSelectUIBattleButton>(std::string(key), holder);
    if (button == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          fmt::format("The battle button \"{}\" of the land \"{}\" cannot be made", key, landId));
        // The holder was created before the button, so it has to be removed here or an empty
        // object named after the land would stay under the parent.
        holder->Destroy();
        return nullptr;
    }
    button->gameObject().SetName("BattleButton");
    // Each connection is kept in `_buttonConnections`, since a scoped connection ends when it is
    // destroyed. The id passed on is a battle id for the unlocked kind and a land id for the other
    // two.
    switch (kind)
    {
    case eBattleSelectButtonKind::ReputationLocked:
        _buttonConnections.push_back(button->buttonSelectedEvent().Subscribe(
            [this](const std::string& id) { ReputationLockedBattleButtonPressedHandler(id); }));
        break;
    case eBattleSelectButtonKind::Unlocked:
        _buttonConnections.push_back(
            button->buttonSelectedEvent().Subscribe([this](const std::string& id) { BattleButtonPressedHandler(id); }));
        break;
    case eBattleSelectButtonKind::ComingSoon:
        _buttonConnections.push_back(button->buttonSelectedEvent().Subscribe(
            [this](const std::string& id) { ComingSoonBattleButtonPressedHandler(id); }));
        break;
    }
    // Setup stores the land id that GetBattleButton searches by and, for an unlocked land, the
    // battle whose id a press raises. Placement comes after it and is skipped when there is no map
    // camera.
    button->Setup(landId, battleList);
    if (Camera* camera = _mapCamera.Get())
        button->SetWorldPosition(*camera, land.pointerPosition());
    return button;
}

void ScreenBattleSelect::ReleaseBattleButtons()
{
    // Subscriptions end before the buttons that own the events are released, so no handler of this
    // screen can be called while they go away.
    _buttonConnections.clear();
    for (ScreenBattleSelectUIBattleButton* button : _battleButtons)
    {
        if (button == nullptr)
            continue;
        // The parent is read while the button still exists. The button goes back through
        // AssetLoader, which instantiated it, while the holder came straight from the world and is
        // destroyed directly.
        GameObject* holder = button->gameObject().parent();
        AssetLoader::ReleaseInstantiate(&button->gameObject());
        if (holder != nullptr)
            holder->Destroy();
    }
    _battleButtons.clear();
}

void ScreenBattleSelect::BattleButtonPressedHandler(const std::string& battleId)
{
    ScreenController* controller = world().service<ScreenController>();
    // The lookup uses the list the buttons were made from, so a cache refresh while the map is
    // open does not change which battle a press starts. The checks below cover a missing list, an
    // unknown id and a null entry.
    const auto* battle = _battleList ? FindInServerMap(_battleList->availableBattles, battleId) : nullptr;
    if (controller == nullptr || battle == nullptr || *battle == nullptr)
    {
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          fmt::format("The battle \"{}\" is not in the battle list: nothing to start", battleId));
        return;
    }
    controller->QueueActivation(eScreenType::FindUsers, {}, std::make_shared<ScreenFindUsersInitialiseData>(*battle),
                                FadeEffect(kScreenFadeSeconds), FadeEffect(kScreenFadeSeconds),
                                eScreenActivationTransitionType::DeactivateAll);
}

void ScreenBattleSelect::ReputationLockedBattleButtonPressedHandler(const std::string& landId)
{
    (void)landId;
    QueuePopup("LandLockedTitle", "LandLockedDescription");
}

void ScreenBattleSelect::ComingSoonBattleButtonPressedHandler(const std::string& landId)
{
    (void)landId;
    QueuePopup("LandComingSoonTitle", "LandComingSoonDescription");
}

// Shared by both locked handlers, which differ only in their text ids. The ids are looked up under
// the texts of this screen, and the popup gets an empty list as its last argument. Without a
// ScreenController nothing is queued.
void ScreenBattleSelect::QueuePopup(const std::string& titleId, const std::string& descriptionId)
{
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueActivation(eScreenType::GenericPopup, {},
                                    std::make_shared<ScreenGenericPopupInitialiseData>(eTextGeneral::ScreenBattleSelect,
                                                                                       titleId, descriptionId,
                                                                                       std::vector<std::string>{}),
                                    nullptr, PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
}

} // namespace sf
