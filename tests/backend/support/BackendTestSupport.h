// Shared pieces of the backend tests: a temporary folder, a hand-moved clock, stores for both databases (the
// PostgreSQL one only when SALTFIRE_TEST_POSTGRES names a server), and a whole backend wired without sockets.
#pragma once

#include "backend/api/ApiRouter.h"
#include "backend/core/Accounts.h"
#include "backend/core/BackendSettings.h"
#include "backend/core/Clock.h"
#include "backend/core/Content.h"
#include "backend/core/Json.h"
#include "backend/core/RandomSource.h"
#include "backend/functions/FunctionTable.h"
#include "backend/storage/Store.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace sf::backend::test
{

inline constexpr const char* kTitleId = "SFT01";

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

class FakeClock : public Clock
{
public:
    std::int64_t NowMs() const override { return _now.load(); }
    void Advance(std::int64_t ms) { _now += ms; }

private:
    std::atomic<std::int64_t> _now{1'800'000'000'000};
};

enum class eStoreKind
{
    Sqlite,
    Postgres
};

std::string StoreKindName(eStoreKind kind);

// A fresh, empty database of that kind: a file in `folder`, or a schema of its own on the PostgreSQL test server
// (dropped with the store). Nothing when the kind is not available here; `outSkipReason` says why.
std::unique_ptr<Store> OpenTestStore(eStoreKind kind, const TempFolder& folder, std::string& outSkipReason);

// The folder of the backend content in the repository.
std::filesystem::path ContentFolder();

// The backend without sockets, on a fake clock and a seeded generator.
class TestBackend
{
public:
    TestBackend(std::unique_ptr<Store> store, BackendSettings settings = DefaultSettings());

    static BackendSettings DefaultSettings();

    Store& store() { return *_store; }
    const Content& content() const { return _content; }
    FakeClock& clock() { return _clock; }
    ApiRouter& router() { return *_router; }
    BackendSettings& settings() { return _settings; }

    LoginResult Login(const std::string& customId);
    // Runs a function as `player` and returns its "result" object; fails the test on an HTTP error.
    Json Call(const LoginResult& player, const std::string& name, Json parameters = Json::object(),
              const std::string& requestId = {});
    // The whole HTTP answer of a function call.
    ApiResponse CallRaw(const LoginResult& player, const std::string& name, Json parameters,
                        const std::string& requestId = {});
    ApiResponse Post(const std::string& path, const std::string& body, std::map<std::string, std::string> headers = {});

private:
    BackendSettings _settings;
    Content _content;
    FakeClock _clock;
    std::unique_ptr<Store> _store;
    RandomSource _random;
    FunctionTable _table;
    std::unique_ptr<Accounts> _accounts;
    std::unique_ptr<FunctionExecutor> _functions;
    std::unique_ptr<ApiRouter> _router;
};

} // namespace sf::backend::test
