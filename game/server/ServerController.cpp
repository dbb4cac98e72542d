/*
 * Logs a player in to the game backend, keeps a local cache of what the server answers, and turns
 * failures into popups, analytics and log entries. An SDK has to be installed first; Login then
 * obtains the player and builds the function handler, without which server functions cannot be
 * called. A typical operation fills a request with the player id, awaits the answer as JSON text,
 * parses it, puts the result into the cache or refreshes the affected parts, and raises an event.
 * Answers travel through the main-thread queue, so awaited calls depend on Update being run.
 * Popups that demand a restart share one pending flag, which the next Login clears.
 */
#include "game/server/ServerController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/RuntimePlatform.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/save/SaveDataController.h"
#include "game/server/HttpServerSdk.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerRequests.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#ifndef SALTFIRE_TITLE_ID
#error "SALTFIRE_TITLE_ID names the backend title this build connects to"
#endif

namespace sf
{
namespace
{

constexpr const char* kChannel = DebugLoggerChannels::kGeneral;

// Battles taken as the server lists them, until the battle definitions install their own lookup.
class UncheckedBattleDefinitions final : public IBattleClientDefinitions
{
public:
    // Ignores the id and never returns an empty optional, so with this fallback no battle in an
    // answer lacks a type.
    std::optional<eBattleType> GetBattleType(const std::string&) const override { return eBattleType::Plunder; }
};

void LogFailure(const std::exception& error)
{
    DebugEx::LogException(error);
}

// Parses into a const object that the cache and its readers can share without copying. A parse
// failure throws before there is a pointer to store, so callers that write `Set...(ReadShared...)`
// leave the old cache entry in place.
template <typename T> std::shared_ptr<const T> ReadShared(const std::string& text, const char* what)
{
    return std::make_shared<const T>(ServerJson::ReadText<T>(text, what));
}

} // namespace

void ServerController::RegisterType(TypeBuilder<ServerController>& type)
{
    type.Method("GenericPopupErrorHandler", &ServerController::GenericPopupErrorHandler);
}

// `_cachedData` takes a reference to `_analytics`, which works because `_analytics` is declared
// before it and is therefore built first and destroyed last. The platform name found here stands
// until SetClientIdentity replaces it.
ServerController::ServerController()
    : _cachedData(_analytics), _platformName(RuntimePlatformName(CurrentRuntimePlatform()))
{
}

ServerController::~ServerController() = default;

const char* ServerController::titleId()
{
    return SALTFIRE_TITLE_ID;
}

void ServerController::Awake()
{
    DebugEx::Log(kChannel, fmt::format("ServerController: connecting to backend title {}", titleId()));
}

void ServerController::Update()
{
    // Completions posted to the queue are handed over here, so an operation waiting on the backend
    // makes no progress while this component is not updated.
    _mainThreadQueue.Drain();
}

void ServerController::Connect(const std::string& baseUrl)
{
    HttpServerSdk::Settings settings;
    settings.baseUrl = baseUrl;
    settings.titleId = titleId();
    // The SDK gets a reference to the controller's own queue, which is why the queue is declared
    // before `_sdk` and outlives it.
    UseSdk(std::make_unique<HttpServerSdk>(std::move(settings), _mainThreadQueue));
}

void ServerController::UseSdk(std::unique_ptr<IServerSdk> sdk)
{
    _sdk = std::move(sdk);
}

void ServerController::SetBattleClientDefinitions(std::shared_ptr<const IBattleClientDefinitions> definitions)
{
    _battleDefinitions = std::move(definitions);
}

void ServerController::SetClientIdentity(int clientVersion, std::string platformName)
{
    _clientVersion = clientVersion;
    _platformName = std::move(platformName);
}

// Turns a missing connection into an ordinary exception. The SDK calls reach it inside their try
// blocks, so calling Login before Connect or UseSdk ends in the login-failed popup like a network
// failure does.
IServerSdk& ServerController::sdk()
{
    if (_sdk == nullptr)
        throw std::runtime_error("there is no connection to a game server");
    return *_sdk;
}

const IBattleClientDefinitions& ServerController::battleDefinitions() const
{
    // One shared fallback for all controllers; being static, it can be returned by reference. The
    // choice is made at each call, so definitions installed later apply from the next answer that
    // is read.
    static const UncheckedBattleDefinitions unchecked;
    return _battleDefinitions ? *_battleDefinitions : unchecked;
}

PlayerIdRequest ServerController::BareRequest() const
{
    return MakeRequest<PlayerIdRequest>();
}

// Creates a request of the given type with the player id filled in; the caller adds the remaining
// fields. With no player yet, the id keeps its default value and nothing is thrown here:
// CallFunction is what refuses the call.
template <typename TRequest> TRequest ServerController::MakeRequest() const
{
    TRequest request;
    if (_currentPlayer)
        request.playerId = _currentPlayer->playerId;
    return request;
}

// This is a plain function that returns the handler's task, not a coroutine. A missing login
// therefore throws at the call itself, before there is a task to await, so the call has to stand
// inside the caller's try block, as it does throughout this file.
Task<std::string> ServerController::CallFunction(const char* functionName, const PlayerIdRequest& request)
{
    if (_functionRequestHandler == nullptr)
        throw std::logic_error(fmt::format("{} needs a logged-in player", functionName));
    // Built before the first wait, so the request may be a temporary of the caller.
    return _functionRequestHandler->ExecuteRequest(functionName, request.ToJson(), true);
}

// Wraps each task so that its exception is stored instead of escaping, which lets WaitAll see
// every member through to its end. "First" means first in time, not in the list: if the third
// member fails and then the first one does, the third one's exception is rethrown and the other is
// dropped.
Task<> ServerController::RunGroup(std::vector<Task<>> members)
{
    auto firstFailure = std::make_shared<std::exception_ptr>();
    std::vector<Task<>> guarded;
    guarded.reserve(members.size());
    // The wrapper captures nothing and takes the task and the failure slot as parameters.
    // Parameters are kept in the coroutine's own frame, while captures would vanish with the
    // temporary lambda at the end of this statement.
    for (Task<>& member : members)
        guarded.push_back(
            [](Task<> task, std::shared_ptr<std::exception_ptr> failure) -> Task<>
            {
                try
                {
                    co_await task;
                }
                catch (...)
                {
                    if (!*failure)
                        *failure = std::current_exception();
                }
            }(std::move(member), firstFailure));
    co_await WaitAll(std::move(guarded));
    if (*firstFailure)
        std::rethrow_exception(*firstFailure);
}

// Used for calls made directly through the SDK, not for server functions. The call type is the
// same for all of them, so "Call Name" is what tells a login, title data, catalog or inventory
// failure apart.
void ServerController::ReportSdkCallError(const char* requestName)
{
    _analytics.SendEvent("Server Call Error",
                         {{"Call Type", ToText(eCallType::TitleData)}, {"Call Name", requestName}});
}

void ServerController::ShowPopup(const char* titleId, const char* descriptionId, std::vector<std::string> buttonIds,
                                 bool restartOnClose)
{
    // A text id without an entry is shown as the id itself, so a missing text still gives a
    // readable popup instead of a blank one.
    auto errorsText = [](const std::string& id)
    { return TextDefs::GetText(eTextType::General, eTextGeneral::Errors, id).value_or(id); };
    ServerPopupRequest request;
    // Inside this method `titleId` is the parameter, a text id; it hides the static method of the
    // same name, which returns the backend title.
    request.titleTextId = titleId;
    request.descriptionTextId = descriptionId;
    request.title = errorsText(titleId);
    request.description = errorsText(descriptionId);
    // The titles must be looked up before the ids are moved into the request in the next
    // statement. Both lists keep the same order, so one button index fits both.
    for (const std::string& id : buttonIds)
        request.buttonTitles.push_back(errorsText(id));
    request.buttonTextIds = std::move(buttonIds);
    // Without a restart the callback stays null and a press only closes the popup. The handler
    // ignores the index, so any button and the close button all lead to the restart.
    if (restartOnClose)
        request.callback = [this](int buttonIndex) { GenericPopupErrorHandler(buttonIndex); };
    DebugEx::Log(kChannel, fmt::format("ServerController: error popup {} \"{}\"", titleId, request.title));
    _popupRequestedEvent.Raise(request);
}

void ServerController::ShowLoginFailedPopup()
{
    ShowPopup("ServerLoginFailedTitle", "ServerLoginFailedDescription", {"ServerLoginFailedButton"}, true);
}

void ServerController::GenericPopupErrorHandler(int)
{
    // Repeated presses on a popup, or a second popup closing, must restart once.
    if (_restartPending)
        return;
    // Set before the event is raised, so a listener that gets back here while handling the event
    // finds the restart already pending and cannot start a second one.
    _restartPending = true;
    DebugEx::Log(kChannel, "ServerController: restarting the start-up sequence");
    _restartRequestedEvent.Raise();
}

// Throws when this client must not go on and returns silently otherwise. With version 12 and a
// list of 10 and 11 for this platform it throws; with 11 it passes. A platform that the config
// does not list also passes, whereas a config without the whole table is an error.
void ServerController::CheckClientVersion(const StartUpConfig& config) const
{
    if (_clientVersion <= 0)
        return;
    if (!config.supportedClientVersions)
        throw std::runtime_error("StartUpConfig has no supportedClientVersions");
    const auto* versions = FindInServerMap(*config.supportedClientVersions, _platformName);
    if (versions != nullptr && std::find(versions->begin(), versions->end(), _clientVersion) == versions->end())
        throw std::runtime_error(ServerConstants::kClientNotSupportedErrorCode);
}

// Works in three stages, each with its own failure popup: the SDK login, the version check, and
// the filling of the cache. Every failure is also rethrown, so the caller must handle the
// exception as well as the popup that offers the restart.
Task<> ServerController::Login()
{
    // Cleared before anything can fail; otherwise a second failed login would show a popup whose
    // restart does nothing.
    _restartPending = false;
    SdkLoginResult login;
    try
    {
        // A source that was set takes precedence over the save, whatever it returns. If there is
        // no source and no save user either, the id is passed on empty.
        std::string customId;
        if (_customIdSource)
            customId = _customIdSource();
        else if (const SaveDataController* saves = world().service<SaveDataController>();
                 saves != nullptr && saves->user() != nullptr)
            customId = saves->user()->id;
        login = co_await sdk().LoginWithCustomId(std::move(customId), true);
    }
    catch (const std::exception& error)
    {
        ReportSdkCallError(IServerSdk::kLoginRequestName);
        LogFailure(error);
        ShowLoginFailedPopup();
        throw;
    }

    _currentPlayer = PlayerInfo{login.entityToken, login.playerId, login.sessionTicket};
    // Must follow the assignment of `_currentPlayer`, which it dereferences, and come before the
    // player refreshes below, which go through CallFunction. The start-up config does not need it,
    // since title data is read directly from the SDK.
    _functionRequestHandler = std::make_unique<FunctionRequestHandler>(*_currentPlayer, *_sdk, _analytics);

    try
    {
        // Checked before the cache is filled, so an unsupported client stops here. Any failure to
        // fetch or read the config lands in the same catch and shows the same popup as an
        // unsupported version.
        const StartUpConfig config = co_await GetStartUpConfig();
        CheckClientVersion(config);
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        ShowPopup("ClientNotSupportedTitle", "ClientNotSupportedDescription", {}, true);
        throw;
    }

    try
    {
        {
            std::vector<Task<>> titleAndCatalog;
            titleAndCatalog.push_back(RefreshTitleData());
            titleAndCatalog.push_back(RefreshCatalogCacheData());
            co_await RunGroup(std::move(titleAndCatalog));
        }
        // The inventory's balances are matched to currencies through the title data read above.
        std::vector<Task<>> player;
        player.push_back(RefreshInventoryCacheData());
        player.push_back(RefreshUnitLoadouts());
        player.push_back(RefreshUserReputationRoad());
        player.push_back(RefreshUserStarSystem());
        player.push_back(RefreshBattleData());
        // These five may finish in any order, since each stores a separate part of the cache. One
        // failure fails the login, but the others still finish and keep what they stored.
        co_await RunGroup(std::move(player));
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        ShowLoginFailedPopup();
        throw;
    }
    DebugEx::Log(kChannel, fmt::format("ServerController: logged in as player {}{}", login.playerId,
                                       login.newlyCreated ? " (new account)" : ""));
}

Task<StartUpConfig> ServerController::GetStartUpConfig()
{
    SdkTitleDataResult data;
    try
    {
        std::vector<std::string> keys = {kStartUpConfig};
        data = co_await sdk().GetTitleData(std::move(keys));
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        throw;
    }
    // An absent config is an error here, because the version check cannot be made without it;
    // RefreshTitleData, in contrast, tolerates absent records.
    auto it = data.data.find(kStartUpConfig);
    if (it == data.data.end())
    {
        const std::runtime_error absent("the title data has no StartUpConfig");
        LogFailure(absent);
        throw absent;
    }
    // Outside the try block, so a config that cannot be parsed is not logged here; the exception
    // reaches the caller, and Login logs it.
    co_return ServerJson::ReadText<StartUpConfig>(it->second, kStartUpConfig);
}

// Fetches five records in one call. Only a failed call is reported as a server call error; a
// record that does not parse just throws to the caller.
Task<> ServerController::RefreshTitleData()
{
    SdkTitleDataResult data;
    try
    {
        std::vector<std::string> keys = {kChestInfo, kCurrenciesInfo, kReputationRoad, kUnlockTagsInfo,
                                         kStarSystemInfo};
        data = co_await sdk().GetTitleData(std::move(keys));
    }
    catch (const std::exception&)
    {
        ReportSdkCallError(IServerSdk::kTitleDataRequestName);
        throw;
    }

    // Returns a pointer into `data`, which lives until the end of the coroutine, or null when the
    // server sent no such record.
    auto text = [&](const char* key) -> const std::string*
    {
        auto it = data.data.find(key);
        return it == data.data.end() ? nullptr : &it->second;
    };
    // Everything is read before anything is stored, so a bad record leaves the cache as it was.
    std::shared_ptr<const ChestInfo> chests;
    std::shared_ptr<const CurrenciesInfo> currencies;
    std::shared_ptr<const ReputationRoadInfo> road;
    std::shared_ptr<const std::vector<UnlockTagInfo>> tags;
    std::shared_ptr<const StarSystemInfo> starSystem;
    if (const std::string* value = text(kChestInfo))
        chests = ReadShared<ChestInfo>(*value, kChestInfo);
    if (const std::string* value = text(kCurrenciesInfo))
        currencies = ReadShared<CurrenciesInfo>(*value, kCurrenciesInfo);
    if (const std::string* value = text(kReputationRoad))
        road = ReadShared<ReputationRoadInfo>(*value, kReputationRoad);
    if (const std::string* value = text(kUnlockTagsInfo))
        tags = ReadShared<std::vector<UnlockTagInfo>>(*value, kUnlockTagsInfo);
    if (const std::string* value = text(kStarSystemInfo))
        starSystem = ReadShared<StarSystemInfo>(*value, kStarSystemInfo);
    // A record the answer lacked is still null here and its setter is skipped. If only the chest
    // record arrives, chests are replaced and the other four keep their earlier values.
    if (chests)
        _cachedData.SetChestInfo(std::move(chests));
    if (currencies)
        _cachedData.SetCurrenciesInfo(std::move(currencies));
    if (road)
        _cachedData.SetReputationRoad(std::move(road));
    if (tags)
        _cachedData.SetUnlockTagsInfo(std::move(tags));
    if (starSystem)
        _cachedData.SetStarSystemInfo(std::move(starSystem));
}

Task<> ServerController::RefreshCatalogCacheData()
{
    std::vector<SdkCatalogItem> items;
    try
    {
        items = co_await sdk().GetCatalogItems(ServerConstants::kServiceCatalogId);
    }
    catch (const std::exception&)
    {
        ReportSdkCallError(IServerSdk::kCatalogRequestName);
        throw;
    }
    // Reached only after a successful call, so a failure leaves the previous catalog in use. The
    // same holds for the inventory and balances below.
    _cachedData.SetCatalog(items);
}

Task<> ServerController::RefreshInventoryCacheData()
{
    SdkInventoryResult inventory;
    try
    {
        inventory = co_await sdk().GetUserInventory();
    }
    catch (const std::exception&)
    {
        ReportSdkCallError(IServerSdk::kInventoryRequestName);
        throw;
    }
    _cachedData.SetInventory(inventory.items);
    _cachedData.SetVirtualCurrencies(inventory.virtualCurrencies);
}

// Shared path of the four player reads. `store` runs inside the try block, so an answer that
// cannot be parsed is logged and rethrown just like a failed call. The callers pass lambdas that
// hold `this`, so the controller has to outlive the task.
Task<> ServerController::RefreshFromFunction(const char* functionName, std::function<void(const std::string&)> store)
{
    try
    {
        const std::string text = co_await CallFunction(functionName, BareRequest());
        store(text);
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        throw;
    }
}

Task<> ServerController::RefreshUnitLoadouts()
{
    return RefreshFromFunction(
        protocol::kGetUnitLoadouts, [this](const std::string& text)
        { _cachedData.SetUnitLoadouts(ReadShared<UnitLoadouts>(text, protocol::kGetUnitLoadouts)); });
}

Task<> ServerController::RefreshUserReputationRoad()
{
    return RefreshFromFunction(protocol::kGetUserReputationData,
                               [this](const std::string& text)
                               {
                                   _cachedData.SetUserReputationRoad(ServerJson::ReadText<UserReputationDataResponse>(
                                       text, protocol::kGetUserReputationData));
                               });
}

Task<> ServerController::RefreshUserStarSystem()
{
    return RefreshFromFunction(
        protocol::kGetUserStarSystem, [this](const std::string& text)
        { _cachedData.SetUserStarSystemData(ReadShared<UserStarSystemData>(text, protocol::kGetUserStarSystem)); });
}

Task<> ServerController::RefreshBattleData()
{
    return RefreshFromFunction(protocol::kGetUserBattles,
                               [this](const std::string& text)
                               {
                                   const Json document = ServerJson::Parse(text, protocol::kGetUserBattles);
                                   try
                                   {
                                       // Parse is given the function name but Read is not, so the
                                       // catch below adds it as a prefix; the log then shows which
                                       // answer was malformed. The rethrown error is still a
                                       // ServerDataError.
                                       _cachedData.SetUserBattles(std::make_shared<const BattleSelectServerData>(
                                           BattleSelectServerData::Read(document, battleDefinitions())));
                                   }
                                   catch (const ServerDataError& error)
                                   {
                                       throw ServerDataError(std::string(protocol::kGetUserBattles) + ": " +
                                                             error.what());
                                   }
                               });
}

Task<> ServerController::LevelUpUnitComponent(std::string unitComponentId)
{
    try
    {
        auto request = MakeRequest<UnitComponentRequest>();
        request.unitComponentId = unitComponentId;
        co_await CallFunction(protocol::kLevelUpUnitComponent, request);

        // The cache still holds the level from before the call.
        std::int32_t level = 1;
        // Null both for an unknown id and for an item of another kind; either way the level stays
        // 1. A cached level of 3 is reported as 4, an item not found as 2. Looking this up after
        // the refresh would count the new level twice.
        const auto* instance =
            dynamic_cast<const ServerItemInstanceUnitUserComponent*>(_cachedData.FindInventoryItem(unitComponentId));
        if (instance != nullptr)
            level = instance->level();
        else
            DebugEx::LogWarning(kChannel, fmt::format("ServerController: levelled up '{}', which the cached inventory "
                                                      "lacks; reported as from level 1",
                                                      unitComponentId));
        _analytics.SendEvent("Unit Component Level Up", {{"Unit Component Id", unitComponentId}, {"Level", level + 1}});
        co_await RefreshInventoryCacheData();
        // Raised after the refresh, so listeners find the new level in the cache. If the refresh
        // fails, the event is not raised and the failure popup appears, even though the server has
        // already answered the level-up.
        _unitComponentLeveledUpEvent.Raise(unitComponentId);
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        ShowPopup("ServerUnitComponentLevelUpFailedTitle", "ServerUnitComponentLevelUpFailedDescription", {}, false);
    }
}

Task<std::optional<UnitLoadout>> ServerController::SetActiveUnitLoadout(std::string loadoutKey)
{
    std::optional<UnitLoadout> active;
    try
    {
        auto request = MakeRequest<ActiveUnitLoadoutRequest>();
        request.activeUnitLoadoutKey = loadoutKey;
        const std::string text = co_await CallFunction(protocol::kSetActiveUnitLoadout, request);
        const auto loadouts = ServerJson::ReadText<UnitLoadouts>(text, protocol::kSetActiveUnitLoadout);
        // `found` points into `loadouts`, which ends with this block, so the loadout is copied out
        // before it is returned.
        if (const UnitLoadout* found = loadouts.GetActive())
            active = *found;
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        throw;
    }
    co_return active;
}

Task<> ServerController::SetUnitLoadoutName(std::string loadoutKey, std::string name)
{
    try
    {
        auto request = MakeRequest<UnitLoadoutNameRequest>();
        request.unitLoadoutKey = loadoutKey;
        request.name = name;
        const std::string text = co_await CallFunction(protocol::kSetUnitLoadoutName, request);
        // Sent once the server has answered, before the answer is parsed. An unreadable answer
        // therefore still counts as a rename in the analytics, while the cache keeps the old
        // loadouts.
        _analytics.SendEvent("Unit Loadout Name Set", {{"Unit Loadout", loadoutKey}, {"Name", name}});
        _cachedData.SetUnitLoadouts(ReadShared<UnitLoadouts>(text, protocol::kSetUnitLoadoutName));
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
    }
}

Task<> ServerController::SetUnitLoadoutComponent(std::string loadoutKey, std::string componentId)
{
    try
    {
        auto request = MakeRequest<UnitLoadoutComponentRequest>();
        request.unitLoadoutKey = loadoutKey;
        request.unitComponentId = componentId;
        const std::string text = co_await CallFunction(protocol::kSetUnitLoadoutComponent, request);
        _analytics.SendEvent("Unit Loadout Component Equipped",
                             {{"Unit Loadout", loadoutKey}, {"Unit Component Id", componentId}});
        // The answer carries the full set of loadouts, so it replaces the cached set directly and
        // no further read is needed.
        _cachedData.SetUnitLoadouts(ReadShared<UnitLoadouts>(text, protocol::kSetUnitLoadoutComponent));
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        ShowPopup("ServerUnitLoadoutEquipFailedTitle", "ServerUnitLoadoutEquipFailedDescription", {}, false);
    }
}

Task<RewardResults> ServerController::ClaimReputationLevel(std::int32_t level)
{
    RewardResults results;
    try
    {
        auto request = MakeRequest<ClaimReputationLevelRequest>();
        request.level = level;
        const std::string text = co_await CallFunction(protocol::kClaimReputationLevel, request);
        _analytics.SendEvent("Reputation Level Reward Claimed", {{"Reputation Level", level}});
        std::vector<Task<>> refreshes;
        refreshes.push_back(RefreshInventoryCacheData());
        refreshes.push_back(RefreshUserReputationRoad());
        // The rewards are returned only once the cache reflects them. If either refresh fails, the
        // caller gets the exception and the restart popup instead of the rewards, although the
        // server has already processed the claim.
        co_await RunGroup(std::move(refreshes));
        results =
            RewardResultsOf(ServerJson::ReadText<RewardsResponse>(text, protocol::kClaimReputationLevel).actualRewards);
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        ShowPopup("ServerClaimReputationLevelRewardsFailedTitle", "ServerClaimReputationLevelRewardsFailedDescription",
                  {}, true);
        throw;
    }
    co_return results;
}

Task<std::shared_ptr<const RewardsResponse>> ServerController::CompleteBattle(protocol::BattleCompletion completion)
{
    std::shared_ptr<const RewardsResponse> rewards;
    try
    {
        auto request = MakeRequest<CompleteBattleRequest>();
        request.completion = completion;
        const std::string text = co_await CallFunction(protocol::kCompleteBattle, request);
        CompleteBattleResponse response;
        try
        {
            response =
                CompleteBattleResponse::Read(ServerJson::Parse(text, protocol::kCompleteBattle), battleDefinitions());
        }
        catch (const ServerDataError& error)
        {
            throw ServerDataError(std::string(protocol::kCompleteBattle) + ": " + error.what());
        }
        // An answer without rewards counts as 0 stars and an empty response.
        rewards = response.rewardsResponse ? response.rewardsResponse : std::make_shared<const RewardsResponse>();
        const Reward* star = rewards->GetResultFor(eRewardType::Star);
        _battleMarkedCompleteEvent.Raise(ServerBattleCompletion{completion, star != nullptr ? star->amount : 0});
        // The battle list comes with this answer, which is why RefreshBattleData is not among the
        // refreshes below.
        _cachedData.SetUserBattles(response.battlesUpdateResponse);
        std::vector<Task<>> refreshes;
        refreshes.push_back(RefreshInventoryCacheData());
        refreshes.push_back(RefreshUserReputationRoad());
        refreshes.push_back(RefreshUserStarSystem());
        co_await RunGroup(std::move(refreshes));
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        ShowPopup("ServerBattleCompleteFailedTitle", "ServerBattleCompleteFailedDescription", {}, true);
        throw;
    }
    co_return rewards;
}

// Logs and rethrows without a popup; TryUnlockStarSystemSlot adds the popup for the screen.
Task<> ServerController::UnlockStarSystemSlot(std::int32_t slotIndex)
{
    try
    {
        auto request = MakeRequest<StarSystemSlotRequest>();
        request.slotIndex = slotIndex;
        const std::string text = co_await CallFunction(protocol::kUnlockStarSystemSlot, request);
        // The analytics read the slot from before the call.
        const UserStarSystemSlot* cached =
            _cachedData.userStarSystemData() ? _cachedData.userStarSystemData()->GetSlot(slotIndex) : nullptr;
        if (cached == nullptr)
            DebugEx::LogWarning(kChannel,
                                fmt::format("ServerController: unlocked slot {}, which the cache lacks", slotIndex));
        _analytics.SendEvent("Star Chest Unlocking", {{"Chest Id", cached != nullptr ? cached->chestId() : ""}});

        auto data = ReadShared<UserStarSystemData>(text, protocol::kUnlockStarSystemSlot);
        _cachedData.SetUserStarSystemData(data);
        // The notice takes chest and time from the server's answer, not from the old cache. `data`
        // is held here as well as in the cache, so the slot stays valid even if a listener causes
        // the cache to be replaced.
        if (const UserStarSystemSlot* returned = data->GetSlot(slotIndex))
            _chestUnlockScheduledEvent.Raise(slotIndex, returned->chestId(), returned->GetUnlockDateTime());
        else
            DebugEx::LogWarning(kChannel, fmt::format("ServerController: the answer has no slot {}; no chest-ready "
                                                      "notice is scheduled",
                                                      slotIndex));
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        throw;
    }
}

Task<bool> ServerController::TryUnlockStarSystemSlot(std::int32_t slotIndex)
{
    const auto& slots = _cachedData.userStarSystemData();
    // Decided from the cache alone, which saves a server call. Without cached slots the check is
    // skipped and the server decides.
    if (slots && slots->IsSlotUnlocking(_cachedData.starSystemInfo().get()))
    {
        ShowPopup("ServerStarSystemSlotAlreadyUnlockingTitle", "ServerStarSystemSlotAlreadyUnlockingDescription", {},
                  false);
        co_return false;
    }
    try
    {
        co_await UnlockStarSystemSlot(slotIndex);
    }
    catch (const std::exception&)
    {
        ShowPopup("ServerStarSystemSlotChestUnlockTitle", "ServerStarSystemSlotChestUnlockDescription", {}, false);
        co_return false;
    }
    co_return true;
}

Task<RewardResults> ServerController::ClaimStarSystemChest(std::int32_t slotIndex)
{
    RewardResults results;
    try
    {
        auto request = MakeRequest<StarSystemSlotRequest>();
        request.slotIndex = slotIndex;
        const std::string text = co_await CallFunction(protocol::kClaimStarSystemChest, request);
        // Read before the refreshes, because they replace the cached slots and the chest id for
        // the analytics is taken from the state before the claim.
        const UserStarSystemSlot* cached =
            _cachedData.userStarSystemData() ? _cachedData.userStarSystemData()->GetSlot(slotIndex) : nullptr;
        if (cached == nullptr)
            DebugEx::LogWarning(kChannel,
                                fmt::format("ServerController: opened slot {}, which the cache lacks", slotIndex));
        _analytics.SendEvent("Star Chest Opened", {{"Chest Id", cached != nullptr ? cached->chestId() : ""}});
        std::vector<Task<>> refreshes;
        refreshes.push_back(RefreshInventoryCacheData());
        refreshes.push_back(RefreshUserStarSystem());
        refreshes.push_back(RefreshUserReputationRoad());
        co_await RunGroup(std::move(refreshes));
        results =
            RewardResultsOf(ServerJson::ReadText<RewardsResponse>(text, protocol::kClaimStarSystemChest).actualRewards);
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        ShowPopup("ServerStarSystemSlotChestOpenTitle", "ServerStarSystemSlotChestOpenDescription", {}, true);
        throw;
    }
    co_return results;
}

// Returns the server's answer without touching the cache; a caller that wants to see the new
// rewards there has to run the refreshes itself.
Task<std::shared_ptr<const RewardsResponse>> ServerController::DebugGiveRewards(std::vector<RewardPtr> rewards)
{
    std::shared_ptr<const RewardsResponse> response;
    try
    {
        auto request = MakeRequest<DebugRewardsRequest>();
        request.rewards = std::move(rewards);
        const std::string text = co_await CallFunction(protocol::kDebugGiveUserRewards, request);
        response = ReadShared<RewardsResponse>(text, protocol::kDebugGiveUserRewards);
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        throw;
    }
    co_return response;
}

Task<> ServerController::SendAnalyticsEvents(Json batch)
{
    // Tested here rather than through sdk(), so a missing player and a missing connection both
    // give the same ServerSdkError. Failures are neither logged nor shown here; they go straight
    // to the caller.
    if (!_currentPlayer || _sdk == nullptr)
        throw ServerSdkError(0, "not logged in");
    co_await _sdk->SendAnalyticsEvents(std::move(batch));
}

} // namespace sf
