#pragma once
// Between choosing a battle and sailing it: the player's ship waits in a row of seats and the other users'
// ships join one by one, as if players were found; every one of them is a bot made up on the spot. When
// the room is full the battle's world screen opens with every user, in the order they joined.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIText.h"
#include "game/screens/framework/ScreenBase.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class BattleModeClientData;
class BattleModeServerData;
class BattleUserData;
class Camera;
class RectTransform;
class ScreenBaseUI;
class UnitUserDisplay;

struct ScreenFindUsersInitialiseData final : IScreenInitialiseData
{
    explicit ScreenFindUsersInitialiseData(std::shared_ptr<const BattleModeServerData> serverBattleData)
        : serverBattleData(std::move(serverBattleData))
    {
    }
    std::shared_ptr<const BattleModeServerData> serverBattleData;
};

// "2/4" and a spinner that turns while users are being found.
class ScreenFindUsersUICountBar final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenFindUsersUICountBar>& type);

    void SetCount(int seated, int userCount);
    UIText* count() const { return _count.Get(); }

protected:
    void Update() override;

private:
    float _spinnerSpeed = -100.0f;
    Ref<UIText> _count;
    Ref<GameObject> _spinnerTransform;
};

// A seat's card: the user's name, standing under the user's ship.
class ScreenFindUsersUIUsername final : public Component
{
public:
    // How far the card's bottom sits below its ship's waterline, so the ship stands in the card at any shape.
    static constexpr float kCardBottomBelowShip = 153.0f;
    // ...but never lower than this over the parent's bottom, where the count bar stands.
    static constexpr float kLowestCardBottom = 200.0f;
    static constexpr float kScaleInSeconds = 0.5f;
    static void RegisterType(TypeBuilder<ScreenFindUsersUIUsername>& type);

    void SetUsername(const std::string& username);
    // Under the point as `camera` sees it: its x in the screen UI, at the card's fixed height.
    void SetWorldPosition(const Camera& camera, const glm::vec3& worldPosition);
    void AnimateIn();
    UIText* username() const { return _username.Get(); }
    RectTransform* rectTransform() const { return _rectTransform; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RectTransform* _rectTransform = nullptr;
    ScreenBaseUI* _screenUI = nullptr;
    Ref<UIText> _username;
    TweenPtr _scaleTween;
};

class ScreenFindUsers final : public ScreenBase
{
public:
    static constexpr float _kDistanceBetweenUnits = 17.5f;
    static constexpr float _kUnitRotation = 135.0f;
    static constexpr float _kUnitTransitionPositionXStart = 30.0f;
    static constexpr float _kUnitTransitionPositionYStart = 15.0f;
    static constexpr float _kUnitTransitionPositionXSpeed = 30.0f;
    static constexpr float _kUnitTransitionPositionYSpeed = 10.0f;
    static constexpr int _kFullRoomDelay = 2000;
    static constexpr int _kDelayFindingFakeUserMin = 1000;
    static constexpr int _kDelayFindingFakeUserMax = 1500;
    static constexpr float kScreenFadeSeconds = 0.5f;
    static constexpr const char* kUsernameTemplateKey = "ScreenFindUsersUIUsernameTemplate";
    // What a seat shows until its user joins.
    static constexpr const char* kEmptySeatTemplateKey = "ScreenFindUsersUISeatEmptyTemplate";

    // The seat the first user (the player) takes: the middle one, the left of two middles.
    static int FirstSeat(int userCount);
    // The next seat step after `amendment`: centre, right, left, further right, further left. Its absolute
    // value is the number of users seated.
    static int NextSeatStep(int amendment);
    // The seat's place in the row, which is centred on 0.
    static float SeatPositionX(int seat, int userCount);

    static void RegisterType(TypeBuilder<ScreenFindUsers>& type);
    eScreenType screenType() const override { return eScreenType::FindUsers; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    // Seats the user at the next seat: the ship, its card, then the next seat and the count.
    void AddUserToRoom(std::shared_ptr<BattleUserData> userInfo, bool isAnimateIn);

    int userCount() const { return _userCount; }
    // In joining order, the player first.
    const std::vector<std::shared_ptr<BattleUserData>>& userDatas() const { return _userDatas; }
    // By seat; null where nobody sits yet.
    const std::vector<UnitUserDisplay*>& userUnitsObjects() const { return _userUnitsObjects; }
    const std::vector<ScreenFindUsersUIUsername*>& userUsernameObjects() const { return _userUsernameObjects; }
    int nextUnitIndex() const { return _nextUnitIndex; }
    int seatedCount() const;
    bool isJoining() const { return !_addBotUsersCancellationSource.IsDone(); }

protected:
    void Awake() override;
    Task<> Load() override;
    void ActivatePost() override;
    Task<> Unload() override;
    void OnDestroy() override;

private:
    Task<> AddBotUsers();
    void StartBattle();
    // Back to the map when the battle cannot be sailed; says why.
    void RefuseBattle(const std::string& why);
    void CancelJoining();
    void ReleaseSeats();
    std::shared_ptr<BattleUserData> CreatePlayerUserData() const;
    // Where the seat's ship stands, under the ships' parent.
    glm::vec3 SeatWorldPosition(int seat) const;
    ScreenFindUsersUIUsername* CreateCard(const char* templateKey, int seat, const std::string& name) const;

    std::shared_ptr<ScreenFindUsersInitialiseData> _initialiseData;
    std::shared_ptr<const BattleModeClientData> _clientBattle;
    Ref<UIText> _title;
    Ref<GameObject> _unitParentTransform;
    Ref<RectTransform> _unitUIParentTransform;
    Ref<ScreenFindUsersUICountBar> _countBar;
    Ref<Camera> _mainCamera;
    int _userCount = 1;
    std::vector<std::shared_ptr<BattleUserData>> _userDatas;
    std::vector<UnitUserDisplay*> _userUnitsObjects;
    std::vector<ScreenFindUsersUIUsername*> _userUsernameObjects;
    std::vector<ScreenFindUsersUIUsername*> _emptySeatObjects;
    std::vector<TweenPtr> _unitTweens;
    int _nextUnitIndex = 0;
    int _nextUnitOscillatingIndexAmendment = 0;
    int _nextForcedUnitInfoIndex = 0;
    std::vector<std::string> _takenBotUsernames;
    TaskHandle _addBotUsersCancellationSource;
    bool _isRefused = false;
};

} // namespace sf
