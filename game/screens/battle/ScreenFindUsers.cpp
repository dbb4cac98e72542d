/*
 * Runs the waiting room shown before a battle is sailed. Load checks the battle, puts a card on
 * each seat and seats the player; ActivatePost then starts a coroutine that seats bots after short
 * random waits and, once the room is full, passes the collected users on to the world screen.
 * Seating goes through AddUserToRoom, which starts in the middle of the row and works outwards in
 * alternating steps. A battle that cannot be sailed is refused, which queues the way back to
 * battle selection. The coroutine and the ship tweens touch the seats' objects, so both must be
 * stopped before those objects are released.
 */
#include "game/screens/battle/ScreenFindUsers.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/progression/ServerCachedData.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/ServerController.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitDefsInfo.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/units/UnitUserDisplay.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sf
{

namespace
{
constexpr const char* kUnitsTextGroupCount = "Count";

// A text without a definition comes back as an empty string, so callers can use the result
// unchecked.
std::string FindUsersText(const std::string& subId)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::ScreenFindUsers, subId).value_or("");
}
} // namespace

void ScreenFindUsersUICountBar::RegisterType(TypeBuilder<ScreenFindUsersUICountBar>& type)
{
    type.Field("_spinnerSpeed", &ScreenFindUsersUICountBar::_spinnerSpeed, "degrees per second, clockwise below 0")
        .Field("_count", &ScreenFindUsersUICountBar::_count, "\"2/4\"")
        .Field("_spinnerTransform", &ScreenFindUsersUICountBar::_spinnerTransform, "what turns");
}

void ScreenFindUsersUICountBar::SetCount(int seated, int userCount)
{
    UIText* text = _count.Get();
    if (text == nullptr)
        return;
    // The pattern comes from the text definitions at run time, so the compiler cannot check it
    // against the two numbers. A malformed pattern throws here, and the plain form takes over: 2
    // seated of 4 gives "2/4".
    try
    {
        text->SetText(fmt::format(fmt::runtime(FindUsersText(kUnitsTextGroupCount)), seated, userCount));
    }
    catch (const fmt::format_error&)
    {
        text->SetText(fmt::format("{}/{}", seated, userCount));
    }
}

void ScreenFindUsersUICountBar::Update()
{
    GameObject* spinner = _spinnerTransform.Get();
    if (spinner == nullptr)
        return;
    Transform& t = spinner->transform();
    // The angle is scaled by the frame's time, so the speed does not depend on the frame rate: at
    // -100 degrees per second a frame of 0.02 seconds turns the spinner by -2 degrees. Multiplying
    // on the right turns it about its own z axis.
    t.SetLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(_spinnerSpeed * time().deltaTime), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void ScreenFindUsersUIUsername::RegisterType(TypeBuilder<ScreenFindUsersUIUsername>& type)
{
    type.Field("_username", &ScreenFindUsersUIUsername::_username, "the user's name");
}

// Both lookups are cached for SetWorldPosition, which leaves the card where it is when either of
// them found nothing.
void ScreenFindUsersUIUsername::Awake()
{
    _rectTransform = gameObject().GetComponent<RectTransform>();
    _screenUI = gameObject().GetComponentInParent<ScreenBaseUI>();
}

// The scale tween writes to this object's transform and must not run on after it is gone.
void ScreenFindUsersUIUsername::OnDestroy()
{
    if (_scaleTween)
        _scaleTween->Kill(false);
}

void ScreenFindUsersUIUsername::SetUsername(const std::string& username)
{
    if (UIText* text = _username.Get())
        text->SetText(username);
}

void ScreenFindUsersUIUsername::SetWorldPosition(const Camera& camera, const glm::vec3& worldPosition)
{
    const UISystem* ui = UISystem::Find(world());
    const Canvas* canvas = _screenUI != nullptr ? _screenUI->canvas() : nullptr;
    // Taken through _rectTransform, so a parent that is not null also proves that _rectTransform
    // can be used at the end of the method.
    const RectTransform* parent = _rectTransform != nullptr ? _rectTransform->parentRect() : nullptr;
    if (ui == nullptr || canvas == nullptr || parent == nullptr)
        return;
    // The point passes through three spaces: screen pixels, canvas units after the division by the
    // scale factor, then the parent's own space.
    const ScreenPoint point = WorldToScreenPoint(camera, worldPosition, ui->screenSize());
    const glm::vec2 local = parent->CanvasToLocal(point.position / canvas->scaleFactor());
    // The card is anchored at its parent's bottom; the point is relative to the parent's pivot.
    const float bottom = local.y - parent->rect().min.y - kCardBottomBelowShip;
    // With local.y at 0 and the parent's rect starting at -540, the ship is 540 above the bottom
    // and the card goes to 540 - 153 = 387. If the rect started at -300, the result of 147 would
    // be raised to the minimum of 200.
    _rectTransform->SetAnchoredPosition({local.x, std::max(bottom, kLowestCardBottom)});
}

void ScreenFindUsersUIUsername::AnimateIn()
{
    // Zero before the tween starts, so the card is not seen at full size first. OutBack overshoots
    // the full size a little and then settles on it.
    transform().SetLocalScale(glm::vec3(0.0f));
    _scaleTween = TweenLocalScale(transform(), glm::vec3(1.0f), kScaleInSeconds);
    _scaleTween->SetEase(eEase::OutBack).SetTarget(this);
}

// Halving as a floating-point number lets ceil round odd counts up: 4 users give 2 - 1 = seat 1, 5
// users give 3 - 1 = seat 2, and a single user gets seat 0.
int ScreenFindUsers::FirstSeat(int userCount)
{
    return static_cast<int>(std::ceil(userCount * 0.5)) - 1;
}

// Each step reverses the direction of the last and is one longer, so it jumps over the seats
// already filled. From 0 the steps run 1, -2, 3, -4; with 4 users starting at seat 1, that visits
// seats 1, 2, 0 and 3.
int ScreenFindUsers::NextSeatStep(int amendment)
{
    return amendment <= 0 ? 1 - amendment : -amendment - 1;
}

// Subtracting half the row's width centres it: 4 users stand at -26.25, -8.75, 8.75 and 26.25.
float ScreenFindUsers::SeatPositionX(int seat, int userCount)
{
    return seat * _kDistanceBetweenUnits - (userCount - 1) * (_kDistanceBetweenUnits * 0.5f);
}

void ScreenFindUsers::RegisterType(TypeBuilder<ScreenFindUsers>& type)
{
    type.Inherits<ScreenBase>()
        .Field("_title", &ScreenFindUsers::_title, "the screen's title")
        .Field("_unitParentTransform", &ScreenFindUsers::_unitParentTransform, "where the ships stand")
        .Field("_unitUIParentTransform", &ScreenFindUsers::_unitUIParentTransform, "where the seats' cards go")
        .Field("_countBar", &ScreenFindUsers::_countBar, "how many users are seated")
        .Field("_mainCamera", &ScreenFindUsers::_mainCamera, "the camera the row is seen through");
}

void ScreenFindUsers::Awake()
{
    ScreenBase::Awake();
    if (UIText* title = _title.Get())
        title->SetText(FindUsersText("Title"));
    _takenBotUsernames.clear();
}

// Data of another type turns into null here, and Load then refuses the battle.
void ScreenFindUsers::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    _initialiseData = std::dynamic_pointer_cast<ScreenFindUsersInitialiseData>(initialiseData);
}

// Each seating stores its step as the new amendment, and the steps grow by one in size, so the
// last one's absolute value is the count: after three users it is 3, after four it is -4.
int ScreenFindUsers::seatedCount() const
{
    return std::abs(_nextUnitOscillatingIndexAmendment);
}

// Each check that fails refuses the battle and ends the load early, so the members set further
// down are filled in just for a battle that passed the checks before them.
Task<> ScreenFindUsers::Load()
{
    const BattleModeServerData* battle = _initialiseData ? _initialiseData->serverBattleData.get() : nullptr;
    if (battle == nullptr)
    {
        RefuseBattle("the find-users screen was opened without a battle");
        co_return;
    }
    // Only a battle with star requirements has a world screen to sail it in.
    if (dynamic_cast<const BattleModePlunderServerData*>(battle) == nullptr)
    {
        RefuseBattle(
            fmt::format("the battle \"{}\" is no plunder battle (it has no star requirements)", battle->battleId));
        co_return;
    }
    const BattleDefs* defs = world().service<const BattleDefs>();
    _clientBattle = defs != nullptr ? defs->GetBattleInfo<BattleModeClientData>(battle->battleId) : nullptr;
    if (!_clientBattle)
    {
        RefuseBattle(fmt::format("the battle \"{}\" has no battle definition", battle->battleId));
        co_return;
    }
    _userCount = _clientBattle->userCount();
    // Checked before the seat vectors are sized, because a negative count cast to size_t would
    // become a huge one.
    if (_userCount < 1)
    {
        RefuseBattle(fmt::format("the battle \"{}\" is for {} users", battle->battleId, _userCount));
        co_return;
    }
    // The three vectors share the seat number as their index, while _userDatas is kept in joining
    // order.
    _userUnitsObjects.assign(static_cast<std::size_t>(_userCount), nullptr);
    _userUsernameObjects.assign(static_cast<std::size_t>(_userCount), nullptr);
    _emptySeatObjects.assign(static_cast<std::size_t>(_userCount), nullptr);
    for (int seat = 0; seat < _userCount; ++seat)
        _emptySeatObjects[static_cast<std::size_t>(seat)] =
            CreateCard(kEmptySeatTemplateKey, seat, fmt::format("EmptySeat{}", seat));
    // These counters must be set before the player is seated, as AddUserToRoom takes its seat from
    // them.
    _nextUnitIndex = FirstSeat(_userCount);
    _nextUnitOscillatingIndexAmendment = 0;
    _nextForcedUnitInfoIndex = 0;
    std::shared_ptr<BattleUserData> player = CreatePlayerUserData();
    if (!player)
    {
        RefuseBattle("the player has no active loadout to sail");
        co_return;
    }
    // Not animated: the player's ship stands in its place from the start, and the bots sail in
    // later.
    AddUserToRoom(std::move(player), false);
    co_return;
}

// Refusing a battle just queues another screen, so this one may still be activated; without the
// check, bots would join a room that has no valid battle.
void ScreenFindUsers::ActivatePost()
{
    if (_isRefused || !_clientBattle)
        return;
    _addBotUsersCancellationSource = StartTask(AddBotUsers(), "ScreenFindUsers.AddBotUsers");
}

// Null without a server controller or without user data for the local user; Load answers that with
// a refusal.
std::shared_ptr<BattleUserData> ScreenFindUsers::CreatePlayerUserData() const
{
    const ServerController* server = world().service<ServerController>();
    if (server == nullptr)
        return nullptr;
    const std::optional<PlayerUserData> player =
        UserDefs::GetPlayerUserData(server->cachedData(), ScreenWorld::localUserId());
    return player ? BattleUserData::CreateFromPlayer(*player) : nullptr;
}

// Ship and card both take their place from here, which keeps them lined up. Without a parent, the
// row's own coordinates serve as world coordinates.
glm::vec3 ScreenFindUsers::SeatWorldPosition(int seat) const
{
    const glm::vec3 local(SeatPositionX(seat, _userCount), 0.0f, 0.0f);
    const GameObject* parent = _unitParentTransform.Get();
    return parent != nullptr ? parent->transform().TransformPoint(local) : local;
}

// Can return null when the template yields no card, so callers check the result. Without a camera,
// the card keeps the position it was created with.
ScreenFindUsersUIUsername* ScreenFindUsers::CreateCard(const char* templateKey, int seat, const std::string& name) const
{
    RectTransform* parent = _unitUIParentTransform.Get();
    auto* card = AssetLoader::InstantiateObject<ScreenFindUsersUIUsername>(
        std::string(templateKey), parent != nullptr ? &parent->gameObject() : nullptr);
    if (card == nullptr)
        return nullptr;
    card->gameObject().SetName(name);
    if (const Camera* camera = _mainCamera.Get())
        card->SetWorldPosition(*camera, SeatWorldPosition(seat));
    return card;
}

void ScreenFindUsers::AddUserToRoom(std::shared_ptr<BattleUserData> userInfo, bool isAnimateIn)
{
    // The range check also closes a full room: after the last of 4 users the next index is -1,
    // after the last of 3 it is 3, and both lie outside the row.
    if (!userInfo || _nextUnitIndex < 0 || _nextUnitIndex >= _userCount)
        return;
    const int seat = _nextUnitIndex;
    const float x = SeatPositionX(seat, _userCount);
    const UnitLoadoutComponents& parts = userInfo->unitLoadout().components;

    UnitUserDisplay* unit = UnitUserDisplay::Create(parts.hullId(), parts.weaponId(), _unitParentTransform.Get(),
                                                    SeatWorldPosition(seat), glm::vec3(0.0f, _kUnitRotation, 0.0f));
    if (unit != nullptr && isAnimateIn)
    {
        Transform& t = unit->transform();
        // Ships come in from the side their seat is on. With 4 users, seat 2 at 8.75 starts from
        // 38.75 and seat 0 at -26.25 starts from -56.25.
        const float startX = x > 0.0f ? x + _kUnitTransitionPositionXStart : x - _kUnitTransitionPositionXStart;
        t.SetLocalPosition({startX, 0.0f, _kUnitTransitionPositionYStart});
        // Two tweens, because sideways and depth have speeds of their own: 30 units at 30 per
        // second take 1 second, 15 units at 10 per second take 1.5. Each setter reads the other
        // axes afresh, so neither undoes the other's progress. Both hold a reference to the ship's
        // transform and must be killed before the ship is released.
        auto sideways = TweenTo(
            world(), [&t] { return t.localPosition().x; },
            [&t](float value) {
                t.SetLocalPosition({value, t.localPosition().y, t.localPosition().z});
            },
            x, _kUnitTransitionPositionXSpeed);
        auto depth = TweenTo(
            world(), [&t] { return t.localPosition().z; },
            [&t](float value) {
                t.SetLocalPosition({t.localPosition().x, t.localPosition().y, value});
            },
            0.0f, _kUnitTransitionPositionYSpeed);
        for (const TweenPtr& tween : {sideways, depth})
        {
            tween->SetSpeedBased().SetEase(eEase::Linear).SetTarget(&unit->gameObject());
            _unitTweens.push_back(tween);
        }
    }

    ScreenFindUsersUIUsername* label = CreateCard(kUsernameTemplateKey, seat, fmt::format("Seat{}", seat));
    if (label != nullptr)
    {
        label->SetUsername(userInfo->loadoutName());
        if (isAnimateIn)
            label->AnimateIn();
    }
    // A reference to the slot itself, so that setting it to null empties the vector's entry and
    // ReleaseSeats does not release the same card again.
    if (ScreenFindUsersUIUsername*& empty = _emptySeatObjects[static_cast<std::size_t>(seat)])
    {
        AssetLoader::ReleaseInstantiate(&empty->gameObject());
        empty = nullptr;
    }

    // Moved last, after the hull, weapon and name have been read through userInfo.
    _userDatas.push_back(std::move(userInfo));
    _userUnitsObjects[static_cast<std::size_t>(seat)] = unit;
    _userUsernameObjects[static_cast<std::size_t>(seat)] = label;

    // Index and amendment must change together: the index picks the next seat, the amendment gives
    // both the following step and the count shown in the bar.
    const int step = NextSeatStep(_nextUnitOscillatingIndexAmendment);
    _nextUnitIndex += step;
    _nextUnitOscillatingIndexAmendment = step;
    if (ScreenFindUsersUICountBar* bar = _countBar.Get())
        bar->SetCount(seatedCount(), _userCount);
}

Task<> ScreenFindUsers::AddBotUsers()
{
    const UnitDefsInfo* unitDefs = UnitDefs::info();
    if (unitDefs == nullptr)
        throw std::runtime_error("the unit definitions are not loaded: no bots can join");
    const ServerController* server = world().service<ServerController>();
    const int reputationLevel = server != nullptr ? server->cachedData().currentReputationLevel() : 1;
    Random& random = Random::Of(world());
    // In a battle for one user the player already fills the room, so the loop is skipped and just
    // the closing delay runs.
    while (seatedCount() < _userCount)
    {
        const int delayMs = random.Range(_kDelayFindingFakeUserMin, _kDelayFindingFakeUserMax);
        co_await WaitSeconds(static_cast<float>(delayMs) / 1000.0f);
        const auto botIndex = static_cast<std::size_t>(_nextForcedUnitInfoIndex++);
        auto bot = CreateBattleBotUserData(*_clientBattle, botIndex, unitDefs->npc(), reputationLevel,
                                           _takenBotUsernames, RandomSource::shared());
        // Copied before the move, which leaves bot empty. The name then joins the taken ones that
        // are handed over when the next bot is made.
        const std::string name = bot->loadoutName();
        AddUserToRoom(std::move(bot), true);
        _takenBotUsernames.push_back(name);
    }
    co_await WaitSeconds(static_cast<float>(_kFullRoomDelay) / 1000.0f);
    StartBattle();
}

// Runs at the end of the joining coroutine. The users are passed on in joining order, with the
// player first.
void ScreenFindUsers::StartBattle()
{
    ScreenController* controller = world().service<ScreenController>();
    if (controller == nullptr || !_initialiseData || !_clientBattle)
        return;
    auto initialiseData = CreateWorldScreenInitialiseData(_initialiseData->serverBattleData, _userDatas);
    if (!initialiseData)
    {
        RefuseBattle(fmt::format("the battle \"{}\" has no world screen to sail it in",
                                 _initialiseData->serverBattleData->battleId));
        return;
    }
    ScreenWorld::QueueBattle(*controller, *_clientBattle, std::move(initialiseData));
}

void ScreenFindUsers::RefuseBattle(const std::string& why)
{
    // Set before the other screen is queued, so that ActivatePost does not start the bots while
    // this one is on its way out.
    _isRefused = true;
    DebugEx::LogError(DebugLoggerChannels::kScreen, "The battle cannot start: " + why);
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueActivation(eScreenType::BattleSelect, {}, nullptr, FadeEffect(kScreenFadeSeconds),
                                    FadeEffect(kScreenFadeSeconds), eScreenActivationTransitionType::DeactivateAll);
}

void ScreenFindUsers::CancelJoining()
{
    _addBotUsersCancellationSource.Stop();
    _addBotUsersCancellationSource = {};
}

// Tweens go first, since they write to the ships' transforms. Every released slot is set to null,
// which lets the method run again without releasing anything twice.
void ScreenFindUsers::ReleaseSeats()
{
    for (const TweenPtr& tween : _unitTweens)
        tween->Kill(false);
    _unitTweens.clear();
    for (UnitUserDisplay*& unit : _userUnitsObjects)
    {
        if (unit != nullptr)
            AssetLoader::ReleaseInstantiate(&unit->gameObject());
        unit = nullptr;
    }
    for (auto* cards : {&_userUsernameObjects, &_emptySeatObjects})
        for (ScreenFindUsersUIUsername*& card : *cards)
        {
            if (card != nullptr)
                AssetLoader::ReleaseInstantiate(&card->gameObject());
            card = nullptr;
        }
}

Task<> ScreenFindUsers::Unload()
{
    // Stopped before the seats are released; otherwise a bot could still join and create a ship
    // and a card that nothing cleans up.
    CancelJoining();
    ReleaseSeats();
    co_return;
}

void ScreenFindUsers::OnDestroy()
{
    // The scene's own objects, the ships among them, go with it; only what still runs is stopped.
    CancelJoining();
    for (const TweenPtr& tween : _unitTweens)
        tween->Kill(false);
    _unitTweens.clear();
}

} // namespace sf
