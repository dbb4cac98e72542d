/*
 * Checks the API's answers by calling the router within the process: login, title data, catalog,
 * inventory, function calls and the health check. The fixture opens a SQLite store in a temporary
 * folder, builds a backend on it and logs a player in, whose ticket or entity token the tests then
 * attach to their requests. Time comes from the backend's own clock, which tests move forward to
 * reach token expiry, rate-limit refill and the next health probe without waiting. The health test
 * builds its own backend instead, around a store whose writes can be switched to fail.
 */
#include "backend/api/HealthProbe.h"
#include "backend/core/BackendLog.h"
#include "backend/storage/StoreError.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

namespace sf::backend::test
{
namespace
{

class ApiRouterTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(TestBackend::DefaultSettings()); }

    // Runs before each test with the default settings, and again from a test that needs other
    // ones. It replaces the player too, so credentials must be taken from the player after the
    // last call.
    void Start(const BackendSettings& settings)
    {
        std::string reason;
        // Destroys the old backend first. Without this line the new store would be opened in the
        // same folder while the old backend was still alive, because the assignment below frees
        // the old one after building the new.
        _backend.reset();
        _backend = std::make_unique<TestBackend>(OpenTestStore(eStoreKind::Sqlite, _folder, reason), settings);
        _player = _backend->Login("api-player");
    }

    // Built on each call from the current player, so it stays right after a restart of the
    // backend.
    std::map<std::string, std::string> Ticket() const { return {{"x-session-ticket", _player.sessionTicket}}; }

    static Json Body(const ApiResponse& response) { return Json::parse(response.body); }

    TempFolder _folder;
    std::unique_ptr<TestBackend> _backend;
    LoginResult _player;
};

TEST_F(ApiRouterTest, LoginAnswersTheSamePlayerTwice)
{
    // The same custom id is sent twice with createAccount set, so the second login must find the
    // account made by the first rather than create another.
    const std::string body =
        R"({"titleId":"SFT01","customId":"0f8fad5b-d9cb-469f-a165-70867728950e","createAccount":true})";
    const Json first = Body(_backend->Post("/v1/login/custom-id", body));
    const Json second = Body(_backend->Post("/v1/login/custom-id", body));
    EXPECT_EQ(first["newlyCreated"], true);
    EXPECT_EQ(second["newlyCreated"], false);
    EXPECT_EQ(first["playerId"], second["playerId"]);
    // 256 bits at 6 bits a character need 42.67 characters, so 43 without padding.
    EXPECT_EQ(first["entityToken"].get<std::string>().size(), 43u); // 32 bytes, base64url
}

TEST_F(ApiRouterTest, TitleDataServesOnlyPublicKeysAsJsonText)
{
    // Nine keys are asked for and six come back. The others are left out of the answer without
    // failing the request, whether the key exists but isn't public or isn't known at all.
    const Json keys{{"keys",
                     {"StartUpConfig", "ChestInfo", "CurrenciesInfo", "ReputationRoad", "UnlockTagsInfo",
                      "StarSystemInfo", "BattleInfo", "StarterKit", "Unknown"}}};
    const Json data = Body(_backend->Post("/v1/title-data", keys.dump(), Ticket()))["data"];
    EXPECT_EQ(data.size(), 6u);
    EXPECT_FALSE(data.contains("BattleInfo"));
    EXPECT_FALSE(data.contains("Unknown"));
    ASSERT_TRUE(data["CurrenciesInfo"].is_string());
    // Each value is a string that holds JSON, so it has to be parsed a second time.
    EXPECT_EQ(Json::parse(data["CurrenciesInfo"].get<std::string>())["virtualCurrencies"][0]["code"], "GD");
}

TEST_F(ApiRouterTest, CatalogAndInventoryHaveTheClientShapes)
{
    const Json catalog = Body(_backend->Post("/v1/catalog", R"({"catalogVersion":"Main"})", Ticket()));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(catalog["items"].empty());
    for (const Json& item : catalog["items"])
    {
        ASSERT_TRUE(item["customData"].is_string());
        EXPECT_TRUE(Json::parse(item["customData"].get<std::string>()).contains("levels")) << item["itemId"];
    }
    EXPECT_EQ(_backend->Post("/v1/catalog", R"({"catalogVersion":"Old"})", Ticket()).status, 404);

    // A new player starts with no GD and three items. Here customData is a JSON object whose
    // values are strings, while in the catalog it is a string holding JSON.
    const Json inventory = Body(_backend->Post("/v1/inventory", "{}", Ticket()));
    EXPECT_EQ(inventory["currencies"], Json::parse(R"({"GD":0})"));
    ASSERT_EQ(inventory["items"].size(), 3u);
    EXPECT_EQ(inventory["items"][0]["customData"], Json::parse(R"({"level":"1","tokens":"0"})"));
}

TEST_F(ApiRouterTest, FailuresMapToTheirStatusAndErrorName)
{
    LoginResult other = _backend->Login("other-player");
    // Spaces aren't a JSON document either, so getting 413 rather than 400 shows that the size is
    // checked before the body is parsed.
    const std::string bigBody(70'000, ' ');
    const Json execute{
        {"name", "GetUserBattles"}, {"parameters", {{"playerId", _player.playerId}}}, {"generateEvent", true}};
    // The token belongs to the fixture's player but the parameters name another one: the caller is
    // known, so the answer is 403 and not 401.
    const Json othersId{
        {"name", "GetUserBattles"}, {"parameters", {{"playerId", other.playerId}}}, {"generateEvent", true}};
    const Json unknown{
        {"name", "DropTables"}, {"parameters", {{"playerId", _player.playerId}}}, {"generateEvent", true}};
    const std::map<std::string, std::string> entity{{"x-entity-token", _player.entityToken}};
    // Small bodies that are costly to take apart.
    Json manyKeys = execute;
    // 2,000 short keys come to about 17 KB and the 5,000 zeros below to about 10 KB, both far
    // below the 70,000 bytes used for the size case. They must fail with 400 for their number of
    // elements, not with 413.
    for (int i = 0; i < 2000; ++i)
    {
        manyKeys["parameters"][std::to_string(i)] = 0;
    }
    Json manyValues = execute;
    manyValues["parameters"]["list"] = std::vector<int>(5000, 0);
    std::string deep = R"({"name":"GetUserBattles","parameters":{"a":)";
    // Forty arrays inside two objects make 42 levels. The text is built by hand and its closing
    // braces have to match the two objects opened above.
    deep.append(40, '[').append(40, ']').append("}}");
    struct Case
    {
        const char* what;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
        int status;
        const char* error;
    };
    // Each row breaks one thing and keeps the rest valid, so the status points to a single check.
    // The two credentials aren't interchangeable: an entity token on a read and a session ticket
    // on a function both give 401.
    const std::vector<Case> cases{
        {"not JSON", "/v1/login/custom-id", "{titleId:", {}, 400, "InvalidRequest"},
        {"no custom id", "/v1/login/custom-id", R"({"titleId":"SFT01"})", {}, 400, "InvalidRequest"},
        {"malformed custom id",
         "/v1/login/custom-id",
         R"({"titleId":"SFT01","customId":"a/b"})",
         {},
         400,
         "InvalidRequest"},
        {"wrong title", "/v1/login/custom-id", R"({"titleId":"OTHER","customId":"ab"})", {}, 403, "Forbidden"},
        {"no account",
         "/v1/login/custom-id",
         R"({"titleId":"SFT01","customId":"ab","createAccount":false})",
         {},
         404,
         "NotFound"},
        {"unknown route", "/v1/shop", "{}", {}, 404, "NotFound"},
        {"too large", "/v1/title-data", bigBody, Ticket(), 413, "PayloadTooLarge"},
        {"missing ticket", "/v1/title-data", R"({"keys":[]})", {}, 401, "Unauthorized"},
        {"forged ticket", "/v1/inventory", "{}", {{"x-session-ticket", "AAAA"}}, 401, "Unauthorized"},
        {"entity token on a read", "/v1/inventory", "{}", entity, 401, "Unauthorized"},
        {"ticket on a function", "/v1/functions/execute", execute.dump(), Ticket(), 401, "Unauthorized"},
        {"another player", "/v1/functions/execute", othersId.dump(), entity, 403, "Forbidden"},
        {"unknown function", "/v1/functions/execute", unknown.dump(), entity, 404, "NotFound"},
        {"no parameters", "/v1/functions/execute", R"({"name":"GetUserBattles"})", entity, 400, "InvalidRequest"},
        {"bad request id",
         "/v1/functions/execute",
         execute.dump(),
         {{"x-entity-token", _player.entityToken}, {"x-request-id", "a b\nc"}},
         400,
         "InvalidRequest"},
        {"keys not strings", "/v1/title-data", R"({"keys":[1]})", Ticket(), 400, "InvalidRequest"},
        {"thousands of keys", "/v1/functions/execute", manyKeys.dump(), entity, 400, "InvalidRequest"},
        {"thousands of values", "/v1/functions/execute", manyValues.dump(), entity, 400, "InvalidRequest"},
        {"deep nesting", "/v1/functions/execute", deep, entity, 400, "InvalidRequest"},
    };
    for (const Case& c : cases)
    {
        const ApiResponse response = _backend->Post(c.path, c.body, c.headers);
        EXPECT_EQ(response.status, c.status) << c.what << ": " << response.body;
        const Json body = Json::parse(response.body, nullptr, false);
        EXPECT_EQ(body.value("error", ""), c.error) << c.what;
        EXPECT_TRUE(body.contains("message")) << c.what;
    }
    // The health check needs no credentials and still answers after the whole run of refused
    // requests.
    EXPECT_EQ(_backend->router().Handle({"GET", "/healthz", {}, "", "127.0.0.1"}).status, 200);
}

TEST_F(ApiRouterTest, ExpiredEntityTokenIsRefused)
{
    // 31 days are 2,678,400,000 ms, more than a 32-bit int can hold, so the LL suffix is needed to
    // make the product 64-bit.
    _backend->clock().Advance(31LL * 24 * 60 * 60 * 1000);
    EXPECT_EQ(_backend->CallRaw(_player, "GetUserBattles", Json::object()).status, 401);
}

TEST_F(ApiRouterTest, LoginsAreRateLimitedPerAddress)
{
    BackendSettings settings = TestBackend::DefaultSettings();
    // Three logins a minute means one token back every 60,000 / 3 = 20,000 ms, the step by which
    // the clock is moved below.
    settings.loginRatePerMinute = 3;
    Start(settings);
    const std::string body = R"({"titleId":"SFT01","customId":"limited","createAccount":true})";
    // The address is the last field of the request, so the test can pose as different clients
    // without a network.
    const auto from = [&](const char* address) {
        return _backend->router().Handle({"POST", "/v1/login/custom-id", {}, body, address}).status;
    };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(from("10.0.0.1"), 200);
    }
    EXPECT_EQ(from("10.0.0.1"), 429);
    // Another address has an allowance of its own and isn't touched by the first one running out.
    EXPECT_EQ(from("10.0.0.2"), 200);
    _backend->clock().Advance(20'000); // one token back
    EXPECT_EQ(from("10.0.0.1"), 200);
    // Only one token had come back and the line above spent it. A limiter that refilled completely
    // after 20 seconds would answer 200 here.
    EXPECT_EQ(from("10.0.0.1"), 429);
}

TEST_F(ApiRouterTest, LogsCarryRequestIdsButNoSecrets)
{
    std::vector<std::string> lines;
    // The sink is shared by the whole process and writes into a local vector, so it must be put
    // back before this test returns. That is why the assertions, which can leave the test early,
    // come after the restore.
    const LogSink previous = BackendLog::SetSink([&](eLogLevel, const std::string& line) { lines.push_back(line); });
    // Logging in through the route itself, with a known custom id, gives the test the exact text
    // to search the log for.
    const std::string customId = "c0ffee00-1234-5678-9abc-def012345678";
    const Json login = Body(_backend->Post(
        "/v1/login/custom-id", Json{{"titleId", "SFT01"}, {"customId", customId}, {"createAccount", true}}.dump()));
    const LoginResult player{login["playerId"], login["sessionTicket"], login["entityToken"], true};
    _backend->Post("/v1/inventory", "{}", {{"x-session-ticket", player.sessionTicket}});
    _backend->CallRaw(player, "ClaimReputationLevel", {{"level", 2}}, "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    _backend->Post("/v1/inventory", "{}", {{"x-session-ticket", "forged-ticket-value"}});
    BackendLog::SetSink(previous);

    // Four requests were sent, and the checks on lines[2] rely on one line for each in order: the
    // third is the function call. An extra log line before it would shift the index.
    ASSERT_GE(lines.size(), 4u);
    for (const std::string& line : lines)
    {
        // The last entry is just the start of the forged ticket, so a log line holding a shortened
        // ticket is caught too.
        for (const std::string& secret :
             {customId, player.sessionTicket, player.entityToken, std::string("forged-ticket")})
        {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    EXPECT_NE(lines[2].find("request=6f9619ff-8b86-d011-b42d-00c04fc964ff"), std::string::npos) << lines[2];
    // The new player asks for level 2 without having reached it, so the log must show the outcome
    // of a refused call as well.
    EXPECT_NE(lines[2].find("outcome=LevelNotReached"), std::string::npos) << lines[2];
}

// A real store whose writes can be made to fail, as a full disk or a file turned read-only would.
class FailingWritesStore : public Store
{
public:
    explicit FailingWritesStore(std::unique_ptr<Store> inner) : _inner(std::move(inner)) {}

    // Counts the attempt before deciding whether to fail, so failed writes are included. A failing
    // write throws without reaching the inner store; reads are passed on either way.
    void Write(std::string_view lockPlayerId, const TransactionBody& body) override
    {
        ++writes;
        if (failWrites)
        {
            throw StoreError("disk I/O error");
        }
        _inner->Write(lockPlayerId, body);
    }
    void Read(const TransactionBody& body) override { _inner->Read(body); }
    int schemaVersion() const override { return _inner->schemaVersion(); }
    std::string_view dialect() const override { return _inner->dialect(); }

    // Atomic, so a test can flip or read them while another thread is writing.
    std::atomic<bool> failWrites = false;
    std::atomic<int> writes = 0;

private:
    std::unique_ptr<Store> _inner;
};

TEST(HealthzTest, AnswersServiceUnavailableWhileWritesFailProbingAtMostOnceASecond)
{
    TempFolder folder;
    std::string reason;
    auto owned = std::make_unique<FailingWritesStore>(OpenTestStore(eStoreKind::Sqlite, folder, reason));
    // Moving the pointer into the backend doesn't move the store itself, so this reference still
    // reaches it after ownership has passed.
    FailingWritesStore& store = *owned;
    TestBackend backend(std::move(owned));
    const auto health = [&] { return backend.router().Handle({"GET", "/healthz", {}, "", "127.0.0.1"}); };

    EXPECT_EQ(health().status, 200);
    EXPECT_EQ(health().status, 200);
    // The health check probes by writing. The counter also includes writes made while the backend
    // was being built, so a new write at startup would break this number.
    EXPECT_EQ(store.writes, 1) << "a second ask within the second reuses the first probe";
    store.failWrites = true;
    // Exactly one interval is enough to make the earlier result stale, so the next ask probes
    // again and meets the failure.
    backend.clock().Advance(HealthProbe::kIntervalMs);
    const ApiResponse failing = health();
    EXPECT_EQ(failing.status, 503);
    EXPECT_NE(failing.body.find("ServiceUnavailable"), std::string::npos) << failing.body;
    store.failWrites = false;
    // Writes work again, but the clock hasn't moved, so the failed result is still reused.
    // Recovery shows after another interval, as failure did.
    EXPECT_EQ(health().status, 503);
    backend.clock().Advance(HealthProbe::kIntervalMs);
    EXPECT_EQ(health().status, 200);
}

} // namespace
} // namespace sf::backend::test
