/*
 * Drives start-up as a small state machine: Progress looks at the step that ran last and calls the
 * next, and a step that succeeds calls Progress again. Steps that need no wait therefore nest
 * inside one call, and the chain pauses only for the privacy policy and the login. A step that
 * fails logs the reason and returns without Progress, which leaves the sequence standing at that
 * state. Update works beside this, moving the bar towards the mark of the current state. The
 * battle data the login cached decides at the end which screen is queued.
 */
#include "game/app/ScreenAppLoading.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/analytics/AnalyticsController.h"
#include "game/app/DebugDefs.h"
#include "game/audio/AudioController.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/progression/CurrenciesInfo.h"
#include "game/save/SaveDataController.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/ServerController.h"
#include "game/services/GameServices.h"
#include "game/ui/FillBarUI.h"
#include "game/users/CharacterDefs.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace sf
{
namespace
{

constexpr const char* kChannel = DebugLoggerChannels::kGeneral;
// Length of both fades passed along with each screen queued from here.
constexpr float kFadeSeconds = 0.5f;
// Bar fractions per second: quick enough to keep up with the steps, slow enough to be seen moving.
constexpr float kBarSpeed = 1.2f;
// Bar fractions per second while the login is awaited. From the login's mark of 0.45 to the
// ceiling of 0.85 in Update this gives 0.4 / 0.08, about five seconds of creeping.
constexpr float kLoginCreepSpeed = 0.08f;

// A text the tables do not hold comes back empty, so its label goes blank and start-up carries on.
std::string Text(const std::string& subId)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::ScreenAppLoading, subId).value_or(std::string());
}

} // namespace

// Begin also builds the step label's text key from this name, so changing a string here changes
// which table entry is looked up.
std::string_view ToText(eScreenAppLoadingState state)
{
    switch (state)
    {
    case eScreenAppLoadingState::None:
        return "None";
    case eScreenAppLoadingState::LoadAppSaveData:
        return "LoadAppSaveData";
    case eScreenAppLoadingState::LoadInfos:
        return "LoadInfos";
    case eScreenAppLoadingState::RequestPrivacyData:
        return "RequestPrivacyData";
    case eScreenAppLoadingState::ServerLogin:
        return "ServerLogin";
    case eScreenAppLoadingState::LoadGameSaveSata:
        return "LoadGameSaveSata";
    case eScreenAppLoadingState::Complete:
        return "Complete";
    }
    return "None";
}

// Each reference bound here may be empty at run time, which is why every use in this file tests
// Get() first.
void ScreenAppLoading::RegisterType(TypeBuilder<ScreenAppLoading>& type)
{
    type.Inherits<ScreenBase>()
        .Field("title", &ScreenAppLoading::_title, "shows the loading title")
        .Field("logo", &ScreenAppLoading::_logo, "the logo group, hidden while a screen lies over this one")
        .Field("logoText", &ScreenAppLoading::_logoText, "the game's name over the artwork")
        .Field("logoShadowText", &ScreenAppLoading::_logoShadowText, "the name again, darker, under it")
        .Field("taglineText", &ScreenAppLoading::_taglineText, "the line under the name")
        .Field("stepText", &ScreenAppLoading::_stepText, "what the sequence is doing now, shown small")
        .Field("progressBar", &ScreenAppLoading::_progressBar, "fills as the steps pass");
}

// A mark is where the bar heads while the step is current, and the marks rise in the order
// Progress runs the steps. The wide gap from 0.45 to 0.95 belongs to the login, so Update has room
// to creep while the backend answers.
float ScreenAppLoading::ProgressForState(eScreenAppLoadingState state)
{
    switch (state)
    {
    case eScreenAppLoadingState::None:
        return 0.0f;
    case eScreenAppLoadingState::LoadInfos:
        return 0.2f;
    case eScreenAppLoadingState::LoadAppSaveData:
        return 0.3f;
    case eScreenAppLoadingState::RequestPrivacyData:
        return 0.4f;
    case eScreenAppLoadingState::ServerLogin:
        return 0.45f;
    case eScreenAppLoadingState::LoadGameSaveSata:
        return 0.95f;
    case eScreenAppLoadingState::Complete:
        return 1.0f;
    }
    return 0.0f;
}

void ScreenAppLoading::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    // Set here, before the activation ends: progressing runs the step after this one.
    if (auto data = std::dynamic_pointer_cast<ScreenAppLoadingInitialiseData>(initialiseData))
    {
        _initialiseData = std::move(data);
        // Stored one enum value below the requested start, because Progress treats this as the
        // step already run and begins the one after it.
        _currentState = static_cast<eScreenAppLoadingState>(static_cast<int>(_initialiseData->startingState) - 1);
    }
    // The bar opens at the mark of the stored state instead of sweeping up from zero, and the
    // login's creep starts from the same place.
    _shownProgress = ProgressForState(_currentState);
    _waitProgress = _shownProgress;
    if (FillBarUI* bar = _progressBar.Get())
        bar->SetFill(_shownProgress, 1.0f);
    if (UIText* title = _title.Get())
        title->SetText(Text("Title"));
    for (const Ref<UIText>& logo : {_logoText, _logoShadowText})
        if (UIText* text = logo.Get())
            text->SetText(Text("GameTitle"));
    if (UIText* tagline = _taglineText.Get())
        tagline->SetText(Text("Tagline"));
    if (UIText* step = _stepText.Get())
        step->SetText({});
    // This screen starting over is the reload the flag asks for. Left set, it would make the debug
    // screen's back button restart the app again.
    DebugDefs::isAppReloadRequired = false;
}

// Starts the chain after whatever state SetUp stored. The steps up to the first wait run inside
// this call.
void ScreenAppLoading::ActivatePost()
{
    Progress();
}

void ScreenAppLoading::CachePost()
{
    if (RectTransform* logo = _logo.Get())
        logo->gameObject().SetActive(false);
}

// Undoes CachePost. The two must stay a pair, or the logo would remain hidden after the covering
// screen closes.
void ScreenAppLoading::UncachePre()
{
    if (RectTransform* logo = _logo.Get())
        logo->gameObject().SetActive(true);
}

// Progress moves the state on to the login, so a later uncache no longer passes the test below and
// cannot start the step twice.
void ScreenAppLoading::UncachePost()
{
    // Only the policy screen closing resumes the sequence; any other screen opened and closed over this one
    // (the debug screen, a popup) leaves it where it waits.
    if (_currentState == eScreenAppLoadingState::RequestPrivacyData &&
        UserDefs::IsPolicyAccepted(eUserPolicyType::PrivacyPolicy))
        Progress();
}

// Raises the shown fill at kBarSpeed, but drops it at once when the target lies lower.
void ScreenAppLoading::Update()
{
    const float dt = time().deltaTime;
    float target = ProgressForState(_currentState);
    if (_currentState == eScreenAppLoadingState::ServerLogin)
    {
        // Short of the next mark: the bar never claims the login is done before it is, and holds where it
        // is once it has failed.
        const float ceiling = ProgressForState(eScreenAppLoadingState::LoadGameSaveSata) - 0.1f;
        // The inner max lifts the creep to the login's own mark first: from 0 with a frame of 1/30
        // s it becomes 0.45 + 0.0027, and later frames add the same amount until 0.85 is reached.
        if (!_isLoginFailed)
            _waitProgress = std::min(ceiling, std::max(_waitProgress, target) + kLoginCreepSpeed * dt);
        // When the login fails before the first creep, the wait value may still lie under the
        // login's mark; the max keeps the bar heading for 0.45.
        target = std::max(target, _waitProgress);
    }
    // Exact comparison works here because the min below ends on the target value itself, not near
    // it.
    if (_shownProgress == target)
        return;
    // At 1.2 per second a rise from 0.45 to 0.95 takes about 0.42 s.
    _shownProgress = _shownProgress < target ? std::min(target, _shownProgress + kBarSpeed * dt) : target;
    if (FillBarUI* bar = _progressBar.Get())
        bar->SetFill(_shownProgress, 1.0f);
}

// Has to come before a step's own work. Progress picks the next step from _currentState, so a step
// that did not record itself would be run again by its own call to Progress.
void ScreenAppLoading::Begin(eScreenAppLoadingState state)
{
    _currentState = state;
    DebugEx::Log(kChannel, fmt::format("ScreenAppLoading: {}", ToText(state)));
    // The key is "Step" followed by the state's name, such as "StepServerLogin".
    if (UIText* step = _stepText.Get())
        step->SetText(Text(fmt::format("Step{}", ToText(state))));
}

// The order of the steps lives in this switch, not in the enum's values. One call starts one step,
// which then calls back here if it succeeds. After Complete a further call does nothing, so no
// second screen is queued.
void ScreenAppLoading::Progress()
{
    switch (_currentState)
    {
    case eScreenAppLoadingState::None:
        LoadInfos();
        break;
    case eScreenAppLoadingState::LoadInfos:
        LoadAppSaveData();
        break;
    case eScreenAppLoadingState::LoadAppSaveData:
        RequestPrivacyData();
        break;
    case eScreenAppLoadingState::RequestPrivacyData:
        // The state is set before the wait starts, so nothing can start a second login meanwhile.
        Begin(eScreenAppLoadingState::ServerLogin);
        // The rest of the sequence hangs on this task: it calls Progress itself once the login has
        // returned.
        StartTask(ServerLogin(), "ScreenAppLoading.ServerLogin");
        break;
    case eScreenAppLoadingState::ServerLogin:
        LoadGameSaveSata();
        break;
    case eScreenAppLoadingState::LoadGameSaveSata:
        Complete();
        break;
    case eScreenAppLoadingState::Complete:
        break;
    }
}

// One try block covers all the loaders, so the first that throws skips those after it and the
// sequence stops. A world without GameServices only earns a warning, and start-up goes on.
void ScreenAppLoading::LoadInfos()
{
    Begin(eScreenAppLoadingState::LoadInfos);
    try
    {
        // The text tables a second time: the App read them once to show its first texts.
        TextDefs::LoadInfos();
        UserDefs::LoadInfos();
        CharacterDefs::LoadInfos();
        DialogueDefs::LoadInfos();
        // The unit, battle and perk definitions are the world's, kept for the run.
        if (GameServices* services = world().service<GameServices>())
        {
            services->LoadDefinitions(eGameDefinitions::All);
            // The battle list the login reads is joined to these definitions.
            if (ServerController* server = world().service<ServerController>())
                server->SetBattleClientDefinitions(services->battleDefs());
        }
        else
            DebugEx::LogWarning(kChannel, "ScreenAppLoading: the world has no game services to load definitions");
    }
    catch (const std::exception& error)
    {
        DebugEx::LogException(error);
        DebugEx::LogError(kChannel, "ScreenAppLoading: the content definitions cannot be loaded; start-up stops");
        return;
    }
    // Kept outside the try: the later steps run inside this call, and an exception from one of
    // them would otherwise be reported as a failure of the definitions.
    Progress();
}

// A missing service is fatal here, unlike in LoadInfos, since without the controller there is
// nothing to load from.
void ScreenAppLoading::LoadAppSaveData()
{
    Begin(eScreenAppLoadingState::LoadAppSaveData);
    SaveDataController* saves = world().service<SaveDataController>();
    if (saves == nullptr)
    {
        DebugEx::LogError(kChannel, "ScreenAppLoading: there is no save-data controller; start-up stops");
        return;
    }
    try
    {
        LoadSaves(*saves, world());
    }
    catch (const std::exception& error)
    {
        DebugEx::LogException(error);
        DebugEx::LogError(kChannel, "ScreenAppLoading: the saves cannot be loaded; start-up stops");
        return;
    }
    Progress();
}

// LoadAppData comes first because the user id is read from what it loads. The user may still be
// null afterwards, and then analytics is not told of one. Analytics and audio are optional
// services. Exceptions pass through to the caller.
void ScreenAppLoading::LoadSaves(SaveDataController& saves, World& world)
{
    saves.LoadAppData();
    if (AnalyticsController* analytics = world.service<AnalyticsController>(); analytics && saves.user())
        analytics->IdentifyUser(saves.user()->id);
    if (AudioController* audio = world.service<AudioController>())
        audio->SetAudioStates();
}

// Passes straight on when the policy was accepted before. Otherwise the state stays here until
// UncachePost sees the acceptance, which is why the policy screen is queued with CacheCurrent:
// this screen has to remain underneath to be uncached.
void ScreenAppLoading::RequestPrivacyData()
{
    Begin(eScreenAppLoadingState::RequestPrivacyData);
    if (UserDefs::IsPolicyAccepted(eUserPolicyType::PrivacyPolicy))
    {
        Progress();
        return;
    }
    // The policy screen closes itself once accepted; this screen's uncache then resumes the sequence.
    if (ScreenController* screens = world().service<ScreenController>())
        screens->QueueActivation(eScreenType::Policy, {}, nullptr, FadeEffect(kFadeSeconds), FadeEffect(kFadeSeconds),
                                 eScreenActivationTransitionType::CacheCurrent);
}

// Has no Begin of its own, since Progress set the state before starting the task. The final
// Progress stands outside the try, so an exception from a later step is not taken for a failed
// login.
Task<> ScreenAppLoading::ServerLogin()
{
    ServerController* server = world().service<ServerController>();
    if (server == nullptr)
    {
        DebugEx::LogError(kChannel, "ScreenAppLoading: there is no backend client; start-up stops");
        co_return;
    }
    try
    {
        co_await server->Login();
    }
    catch (const std::exception&)
    {
        // The backend client has logged why and queued its popup, whose press restarts this screen.
        DebugEx::LogWarning(kChannel, "ScreenAppLoading: the login failed; waiting for the player to retry");
        _isLoginFailed = true;
        co_return;
    }
    Progress();
}

// Loads nothing itself; it passes values from the login's cache to analytics. If either service is
// absent the report is skipped and start-up continues.
void ScreenAppLoading::LoadGameSaveSata()
{
    Begin(eScreenAppLoadingState::LoadGameSaveSata);
    const ServerController* server = world().service<ServerController>();
    if (AnalyticsController* analytics = world().service<AnalyticsController>(); analytics && server)
    {
        const ServerCachedData& cache = server->cachedData();
        analytics->SetUserProperty("Currency Gold", cache.GetCurrencyAmount(InventoryDefs::kCurrencyGoldId));
        analytics->SetUserProperty("Reputation Level", cache.currentReputationLevel());
    }
    Progress();
}

// Uses DeactivateAll, where the policy screen uses CacheCurrent, because the sequence is over and
// nothing needs to return here.
void ScreenAppLoading::QueueHub()
{
    if (ScreenController* screens = world().service<ScreenController>())
        screens->QueueActivation(eScreenType::Hub, {}, nullptr, FadeEffect(kFadeSeconds), FadeEffect(kFadeSeconds),
                                 eScreenActivationTransitionType::DeactivateAll);
}

// Picks the screen that follows start-up. A count of completed battles above zero leads to the
// hub. Otherwise the first battle is put together from server entry, client definition and player,
// and if a piece is missing the hub is queued in its place.
void ScreenAppLoading::Complete()
{
    Begin(eScreenAppLoadingState::Complete);
    const ServerController* server = world().service<ServerController>();
    // Holding the shared pointer keeps the battle data alive while the plain pointers taken from
    // it below are in use.
    const std::shared_ptr<const BattleSelectServerData> battles =
        server != nullptr ? server->cachedData().battleSelectData() : nullptr;
    if (battles && battles->battlesCompleteCount != 0)
    {
        QueueHub();
        return;
    }

    // A new player sails straight into the first battle, alone.
    const BattleModeServerData* first = battles ? battles->GetBattleForLand(BattleDefs::kLandJorosRest) : nullptr;
    if (first == nullptr)
    {
        DebugEx::LogError(kChannel, fmt::format("ScreenAppLoading: the battle list offers no battle in \"{}\" for a "
                                                "first run; opening the hub instead",
                                                BattleDefs::kLandJorosRest));
        QueueHub();
        return;
    }
    // GetBattleForLand gives a plain pointer, while the world screen's data is created from the
    // map's own entry, so the battle is looked up once more by its id.
    const BattleModeServerDataPtr* battle = FindInServerMap(battles->availableBattles, first->battleId);
    const BattleDefs* defs = world().service<BattleDefs>();
    const auto client = defs != nullptr ? defs->GetBattleInfo<BattleModeClientData>(first->battleId) : nullptr;
    const std::optional<PlayerUserData> player = UserDefs::GetPlayerUserData();
    // Stays null when the entry, the definition or the player is missing, so the single test below
    // covers those cases and a creation that returned nothing.
    std::shared_ptr<ScreenWorldInitialiseData> initialiseData;
    if (battle != nullptr && client && player)
        initialiseData = CreateWorldScreenInitialiseData(*battle, {BattleUserData::CreateFromPlayer(*player)});
    if (!initialiseData)
    {
        DebugEx::LogError(kChannel, fmt::format("ScreenAppLoading: the first battle \"{}\" cannot be started; opening "
                                                "the hub instead",
                                                first->battleId));
        QueueHub();
        return;
    }
    // `client` cannot be null here, because the data was filled only in the branch that tested it.
    if (ScreenController* screens = world().service<ScreenController>())
        screens->QueueActivation(static_cast<eScreenType>(client->worldScreenType()),
                                 AssetKey{client->arenaContentSceneAssetId()}, initialiseData, FadeEffect(kFadeSeconds),
                                 FadeEffect(kFadeSeconds), eScreenActivationTransitionType::DeactivateAll);
}

} // namespace sf
