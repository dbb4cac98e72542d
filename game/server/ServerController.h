#pragma once
// The one service through which the game talks to the backend: it logs in, checks that this client version
// is still supported, fills the cache with everything the game shows, and offers one waitable operation
// per server function. Each operation refreshes the cache parts its function changed, reports analytics and,
// where a player must know, asks for an error popup whose closing can restart the start-up sequence.
//
// Calls finish on the main thread: the controller drains its queue in its own Update, before the tasks of
// the frame run. There are no retries here; the only repeat is the restart handler.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progression/ServerAnalyticsReporter.h"
#include "game/progression/ServerCachedData.h"
#include "game/progression/UtcClock.h"
#include "game/server/FunctionRequestHandler.h"
#include "game/server/IServerSdk.h"
#include "game/server/MainThreadQueue.h"
#include "game/server/PlayerInfo.h"
#include "game/server/ServerResponses.h"
#include "protocol/BattleCompletion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

struct PlayerIdRequest;

// A generic popup the controller wants shown: texts from the `Errors` group, its action buttons, and what a
// press does (null: closing only closes). The callback gets the button's index, or -1 for the close button.
struct ServerPopupRequest
{
    std::string titleTextId;
    std::string descriptionTextId;
    std::vector<std::string> buttonTextIds;
    std::string title;
    std::string description;
    std::vector<std::string> buttonTitles;
    std::function<void(int)> callback;
};

// What a finished battle reports to the battle definitions (they send the battle-end analytics). Raised
// before the new battle list is cached, so listeners read the count from before the battle.
struct ServerBattleCompletion
{
    protocol::BattleCompletion completion;
    std::int32_t starsEarned = 0;
};

using RewardResults = std::vector<std::shared_ptr<const RewardResult>>;

class ServerController : public Component
{
public:
    static constexpr const char* kStartUpConfig = "StartUpConfig";
    static constexpr const char* kChestInfo = "ChestInfo";
    static constexpr const char* kCurrenciesInfo = "CurrenciesInfo";
    static constexpr const char* kReputationRoad = "ReputationRoad";
    static constexpr const char* kUnlockTagsInfo = "UnlockTagsInfo";
    static constexpr const char* kStarSystemInfo = "StarSystemInfo";
    // Server-only; never requested.
    static constexpr const char* kBattleInfo = "BattleInfo";

    static void RegisterType(TypeBuilder<ServerController>& type);

    ServerController();
    ~ServerController() override;

    // The title this build connects to (a per-build configuration value).
    static const char* titleId();

    // Connects to the service at `baseUrl` over HTTP. Before Login.
    void Connect(const std::string& baseUrl);
    // Any SDK (tests pass the fake one). It must post its completions to `mainThreadQueue()`.
    void UseSdk(std::unique_ptr<IServerSdk> sdk);
    MainThreadQueue& mainThreadQueue() { return _mainThreadQueue; }
    // How battle ids meet the client's battle definitions; without one every battle is taken as it comes.
    void SetBattleClientDefinitions(std::shared_ptr<const IBattleClientDefinitions> definitions);
    // The version the platform reports (0 or less skips the check) and the platform's name.
    void SetClientIdentity(int clientVersion, std::string platformName);
    // The id to log in with; by default the user save's.
    void SetCustomIdSource(std::function<std::string()> source) { _customIdSource = std::move(source); }

    ServerCachedData& cachedData() { return _cachedData; }
    const ServerCachedData& cachedData() const { return _cachedData; }
    // Empty before the first successful login.
    const std::optional<PlayerInfo>& currentPlayer() const { return _currentPlayer; }
    const FunctionRequestHandler* functionRequestHandler() const { return _functionRequestHandler.get(); }

    EventSink<const std::string&> unitComponentLeveledUpEvent() { return _unitComponentLeveledUpEvent.sink(); }
    EventSink<const ServerPopupRequest&> popupRequestedEvent() { return _popupRequestedEvent.sink(); }
    // The restart handler asks for the app-loading screen (state `LoadInfos`, fade out and in 0.5 s,
    // `DeactivateAll`).
    EventSink<> restartRequestedEvent() { return _restartRequestedEvent.sink(); }
    EventSink<const ServerBattleCompletion&> battleMarkedCompleteEvent() { return _battleMarkedCompleteEvent.sink(); }
    // (slot index, chest id, when the chest is ready as an absolute UTC point): the chest-ready notice.
    EventSink<std::int32_t, const std::string&, UtcClock::TimePoint> chestUnlockScheduledEvent()
    {
        return _chestUnlockScheduledEvent.sink();
    }
    EventSink<const ServerAnalyticsReport&> analyticsReportedEvent() { return _analytics.analyticsReportedEvent(); }

    Task<> Login();
    Task<StartUpConfig> GetStartUpConfig();
    Task<> RefreshTitleData();
    Task<> RefreshCatalogCacheData();
    Task<> RefreshInventoryCacheData();
    Task<> RefreshUnitLoadouts();
    Task<> RefreshUserReputationRoad();
    Task<> RefreshUserStarSystem();
    Task<> RefreshBattleData();

    // A failure shows its popup and ends the wait normally.
    Task<> LevelUpUnitComponent(std::string unitComponentId);
    // The active loadout of the answer; nothing when it has none. The cache is not changed.
    Task<std::optional<UnitLoadout>> SetActiveUnitLoadout(std::string loadoutKey);
    // A failure is only logged.
    Task<> SetUnitLoadoutName(std::string loadoutKey, std::string name);
    // A failure shows its popup and ends the wait normally.
    Task<> SetUnitLoadoutComponent(std::string loadoutKey, std::string componentId);
    Task<RewardResults> ClaimReputationLevel(std::int32_t level);
    // Only the battle id, the team score, the player's position and the number of users go to the service.
    Task<std::shared_ptr<const RewardsResponse>> CompleteBattle(protocol::BattleCompletion completion);
    Task<> UnlockStarSystemSlot(std::int32_t slotIndex);
    // The star-slot screen's unlock: refused with the already-unlocking popup while another chest unlocks,
    // the unlock-failed popup on failure. True when the timer was started.
    Task<bool> TryUnlockStarSystemSlot(std::int32_t slotIndex);
    Task<RewardResults> ClaimStarSystemChest(std::int32_t slotIndex);
    Task<std::shared_ptr<const RewardsResponse>> DebugGiveRewards(std::vector<RewardPtr> rewards);

    // The restart handler of the error popups: asks for the start-up sequence once; further presses while
    // that restart is pending (until the next Login) do nothing.
    void GenericPopupErrorHandler(int buttonIndex);
    bool isRestartPending() const { return _restartPending; }

protected:
    void Awake() override;
    void Update() override;

private:
    Task<std::string> CallFunction(const char* functionName, const PlayerIdRequest& request);
    // Runs a read function and hands its answer to `store`; failures are logged and passed on.
    Task<> RefreshFromFunction(const char* functionName, std::function<void(const std::string&)> store);
    PlayerIdRequest BareRequest() const;
    template <typename TRequest> TRequest MakeRequest() const;
    const IBattleClientDefinitions& battleDefinitions() const;
    // Every member runs to its end; then the first failure, if any, is rethrown.
    static Task<> RunGroup(std::vector<Task<>> members);
    void ReportSdkCallError(const char* requestName);
    void ShowPopup(const char* titleId, const char* descriptionId, std::vector<std::string> buttonIds,
                   bool restartOnClose);
    void ShowLoginFailedPopup();
    void CheckClientVersion(const StartUpConfig& config) const;
    IServerSdk& sdk();

    ServerAnalyticsReporter _analytics;
    ServerCachedData _cachedData;
    MainThreadQueue _mainThreadQueue;
    // After the queue: an SDK's workers may still post to it while they stop.
    std::unique_ptr<IServerSdk> _sdk;
    std::shared_ptr<const IBattleClientDefinitions> _battleDefinitions;
    std::optional<PlayerInfo> _currentPlayer;
    std::unique_ptr<FunctionRequestHandler> _functionRequestHandler;
    std::function<std::string()> _customIdSource;
    int _clientVersion = -1;
    std::string _platformName;
    bool _restartPending = false;

    Event<const std::string&> _unitComponentLeveledUpEvent;
    Event<const ServerPopupRequest&> _popupRequestedEvent;
    Event<> _restartRequestedEvent;
    Event<const ServerBattleCompletion&> _battleMarkedCompleteEvent;
    Event<std::int32_t, const std::string&, UtcClock::TimePoint> _chestUnlockScheduledEvent;
};

} // namespace sf
