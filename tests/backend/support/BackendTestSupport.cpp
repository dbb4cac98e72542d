/*
 * Builds the surroundings the backend tests run in: throwaway folders, an empty database of either
 * kind, and a complete backend that is called directly instead of over a socket. OpenTestStore
 * gives SQLite a file in the test's folder and PostgreSQL a schema of its own, wrapped in a store
 * that drops the schema at the end. TestBackend wires accounts, functions and router around one
 * store, and its Call goes through CallRaw and Post, so function calls take the router's path
 * while Login goes straight to the accounts.
 */
#include "tests/backend/support/BackendTestSupport.h"

#include "backend/core/Crypto.h"
#include "backend/functions/ServerFunctions.h"
#include "backend/storage/PostgresStore.h"
#include "backend/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <cstdlib>

namespace sf::backend::test
{

namespace
{

// Drops its schema when the store goes.
class SchemaStore : public Store
{
public:
    // Expects the schema to exist already and takes ownership of a store that works inside it. The
    // admin URL is the one without the search path, used later for the drop.
    SchemaStore(std::string adminUrl, std::string schema, std::unique_ptr<Store> inner)
        : _adminUrl(std::move(adminUrl)), _schema(std::move(schema)), _inner(std::move(inner))
    {
    }
    ~SchemaStore() override
    {
        // The inner store goes first so that none of its connections still holds locks on tables
        // in the schema, which would make the drop wait.
        _inner.reset();
        // An exception leaving a destructor would end the whole test program, so a failed
        // connection or drop stops here.
        try
        {
            pqxx::connection connection(_adminUrl);
            // A nontransaction makes the statement take effect at once, with no commit needed.
            pqxx::nontransaction work(connection);
            work.exec("DROP SCHEMA " + _schema + " CASCADE");
        }
        catch (const std::exception&)
        {
            // A leftover schema of a throwaway test server does no harm.
        }
    }
    void Write(std::string_view lockPlayerId, const TransactionBody& body) override
    {
        _inner->Write(lockPlayerId, body);
    }
    void Read(const TransactionBody& body) override { _inner->Read(body); }
    int schemaVersion() const override { return _inner->schemaVersion(); }
    std::string_view dialect() const override { return _inner->dialect(); }

private:
    std::string _adminUrl;
    std::string _schema;
    std::unique_ptr<Store> _inner;
};

} // namespace

TempFolder::TempFolder()
{
    _path = std::filesystem::temp_directory_path() / ("saltfire-backend-test-" + RandomHex(8));
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder()
{
    // The overload taking an error code does not throw, so a file that cannot be deleted stays
    // behind without ending the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string StoreKindName(eStoreKind kind)
{
    return kind == eStoreKind::Sqlite ? "Sqlite" : "Postgres";
}

std::unique_ptr<Store> OpenTestStore(eStoreKind kind, const TempFolder& folder, std::string& outSkipReason)
{
    if (kind == eStoreKind::Sqlite)
    {
        return std::make_unique<SqliteStore>(SqliteStoreOptions{(folder.path() / "backend.db").string(), true, 8});
    }
    const char* url = std::getenv("SALTFIRE_TEST_POSTGRES");
    // An unset variable and an empty one both mean there is no server. The caller gets null and
    // must check for it.
    if (!url || !*url)
    {
        outSkipReason = "SALTFIRE_TEST_POSTGRES is not set (scripts/ci-postgres starts a server)";
        return nullptr;
    }
    // The prefix makes the name start with a letter, as an unquoted SQL identifier must; the hex
    // part alone could start with a digit.
    const std::string schema = "test_" + RandomHex(6);
    {
        // The schema must exist before the store opens, because the store creates its tables
        // through a search path that names only this schema.
        pqxx::connection connection(url);
        pqxx::nontransaction work(connection);
        work.exec("CREATE SCHEMA " + schema);
    }
    const std::string base(url);
    // A URL without a query gets "?options=...", one that already has parameters gets
    // "&options=...". The %3D is an encoded "=", which keeps "search_path=" inside the value of
    // options.
    const std::string withSchema =
        base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    return std::make_unique<SchemaStore>(base, schema,
                                         std::make_unique<PostgresStore>(PostgresStoreOptions{withSchema, 16}));
}

std::filesystem::path ContentFolder()
{
    const char* assets = std::getenv("SALTFIRE_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "backend";
}

BackendSettings TestBackend::DefaultSettings()
{
    BackendSettings settings;
    settings.titleId = kTitleId;
    settings.contentDir = ContentFolder().string();
    settings.rngSeed = 7;
    settings.loginRatePerMinute = 0;
    return settings;
}

// The store must not be null, since it is dereferenced below. The settings are moved first, so
// content and generator must read the member and not the emptied parameter; this relies on
// _settings being declared before them.
TestBackend::TestBackend(std::unique_ptr<Store> store, BackendSettings settings)
    : _settings(std::move(settings)), _content(Content::Load(_settings.contentDir)), _store(std::move(store)),
      _random(_settings.rngSeed)
{
    RegisterServerFunctions(_table);
    _accounts = std::make_unique<Accounts>(*_store, _content, _settings, _clock);
    _functions = std::make_unique<FunctionExecutor>(*_store, _content, _settings, _random, _clock, _table);
    // Built last because it refers to the accounts and functions made above. It is also declared
    // last, so it is destroyed before them.
    _router = std::make_unique<ApiRouter>(*_store, _content, _settings, _clock, *_accounts, *_functions);
}

LoginResult TestBackend::Login(const std::string& customId)
{
    return _accounts->Login(kTitleId, customId, true);
}

ApiResponse TestBackend::Post(const std::string& path, const std::string& body,
                              std::map<std::string, std::string> headers)
{
    return _router->Handle(ApiRequest{"POST", path, std::move(headers), body, "127.0.0.1"});
}

ApiResponse TestBackend::CallRaw(const LoginResult& player, const std::string& name, Json parameters,
                                 const std::string& requestId)
{
    // Fills in the player's own id only when it is missing, so a test can send another player's id
    // on purpose. Parameters that are not an object go out unchanged.
    if (parameters.is_object() && !parameters.contains("playerId"))
    {
        parameters["playerId"] = player.playerId;
    }
    std::map<std::string, std::string> headers{{"x-entity-token", player.entityToken}};
    if (!requestId.empty())
    {
        headers["x-request-id"] = requestId;
    }
    const Json body{{"name", name}, {"parameters", parameters}, {"generateEvent", true}};
    return Post("/v1/functions/execute", body.dump(), std::move(headers));
}

Json TestBackend::Call(const LoginResult& player, const std::string& name, Json parameters,
                       const std::string& requestId)
{
    const ApiResponse response = CallRaw(player, name, std::move(parameters), requestId);
    // A wrong status is recorded but the function carries on. Parsing without exceptions then
    // turns a body that is not JSON, or has no result, into a null Json.
    EXPECT_EQ(response.status, 200) << name << ": " << response.body;
    const Json body = Json::parse(response.body, nullptr, false);
    return body.is_object() && body.contains("result") ? body["result"] : Json();
}

} // namespace sf::backend::test
