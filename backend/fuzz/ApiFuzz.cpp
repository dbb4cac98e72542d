// libFuzzer target over the request parsing, authentication and every server function's parameter reading, and
// over the raw bytes a socket hands the HTTP front. The first byte picks a route, raw bytes, a forged token or a
// function; the rest is the body, the bytes, the token, or the function's parameters when they parse as JSON.
#include "backend/api/ApiRouter.h"
#include "backend/api/HttpServer.h"
#include "backend/core/Accounts.h"
#include "backend/core/BackendLog.h"
#include "backend/core/Clock.h"
#include "backend/core/Content.h"
#include "backend/core/Crypto.h"
#include "backend/core/RandomSource.h"
#include "backend/functions/FunctionTable.h"
#include "backend/functions/ServerFunctions.h"
#include "backend/storage/SqliteStore.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// Time stands still at one value, so a saved input sees the same time on replay.
class FixedClock : public sf::backend::Clock
{
public:
    std::int64_t NowMs() const override { return _now; }
    std::int64_t _now = 1'800'000'000'000;
};

struct Harness
{
    Harness()
    {
        sf::backend::BackendLog::SetSink([](sf::backend::eLogLevel, const std::string&) {});
        const char* assets = std::getenv("SALTFIRE_ASSETS");
        settings.titleId = "SFZ01";
        settings.contentDir = (std::filesystem::path(assets ? assets : "assets") / "backend").string();
        settings.debugRewards = sf::backend::eDebugRewards::All;
        settings.rngSeed = 1;
        settings.loginRatePerMinute = 0;
        folder = std::filesystem::temp_directory_path() / ("saltfire-fuzz-" + sf::backend::RandomHex(6));
        std::filesystem::create_directories(folder);
        content = std::make_unique<sf::backend::Content>(sf::backend::Content::Load(settings.contentDir));
        // A throwaway database: durability is not what is fuzzed.
        store = std::make_unique<sf::backend::SqliteStore>(
            sf::backend::SqliteStoreOptions{(folder / "fuzz.db").string(), false, 2});
        random = std::make_unique<sf::backend::RandomSource>(settings.rngSeed);
        sf::backend::RegisterServerFunctions(table);
        accounts = std::make_unique<sf::backend::Accounts>(*store, *content, settings, clock);
        functions = std::make_unique<sf::backend::FunctionExecutor>(*store, *content, settings, *random, clock, table);
        router = std::make_unique<sf::backend::ApiRouter>(*store, *content, settings, clock, *accounts, *functions);
        player = accounts->Login(settings.titleId, "fuzz-player", true);
        sf::backend::HttpServerOptions front;
        front.maxConnectionsPerAddress = 0;
        front.workerThreads = 4;
        server = std::make_unique<sf::backend::HttpServer>(*router, front);
        server->Start();
        for (const auto& [name, entry] : table.entries())
        {
            names.push_back(name);
        }
    }

    ~Harness()
    {
        server->Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    sf::backend::BackendSettings settings;
    std::filesystem::path folder;
    FixedClock clock;
    std::unique_ptr<sf::backend::Content> content;
    std::unique_ptr<sf::backend::Store> store;
    std::unique_ptr<sf::backend::RandomSource> random;
    sf::backend::FunctionTable table;
    std::unique_ptr<sf::backend::Accounts> accounts;
    std::unique_ptr<sf::backend::FunctionExecutor> functions;
    std::unique_ptr<sf::backend::ApiRouter> router;
    std::unique_ptr<sf::backend::HttpServer> server;
    sf::backend::LoginResult player;
    std::vector<std::string> names;
};

const char* const kRoutes[] = {"/v1/login/custom-id", "/v1/title-data", "/v1/catalog", "/v1/inventory",
                               "/v1/functions/execute"};

// Sends the bytes as one client would, ends its side, and reads what comes back until the server closes.
std::string ThroughSocket(int port, const std::string& bytes)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    {
        timeval timeout{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        {
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    if (size == 0)
    {
        return 0;
    }
    const std::uint8_t selector = data[0];
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    sf::backend::ApiRequest request{"POST", "", {}, rest, "127.0.0.1"};
    request.headers["x-session-ticket"] = harness.player.sessionTicket;
    request.headers["x-entity-token"] = harness.player.entityToken;
    const std::size_t routes = std::size(kRoutes);
    if (selector < routes * 8)
    {
        request.path = kRoutes[selector % routes];
    }
    else if (selector < routes * 8 + 8)
    {
        // Raw bytes on a socket: whatever the front makes of them, it must not crash, and nothing may reach the
        // generic failure path.
        if (ThroughSocket(harness.server->port(), rest).find(" 500 ") != std::string::npos)
        {
            std::abort();
        }
        return 0;
    }
    else if (selector < routes * 8 + 16)
    {
        // A forged ticket or token: only the real one may ever authenticate.
        const bool ticket = (selector & 1) == 0;
        const std::string& real = ticket ? harness.player.sessionTicket : harness.player.entityToken;
        request.headers.clear();
        request.headers[ticket ? "x-session-ticket" : "x-entity-token"] = rest;
        request.path = ticket ? "/v1/inventory" : "/v1/functions/execute";
        request.body = ticket ? "{}"
                              : sf::backend::Json{{"name", "GetUserBattles"},
                                                  {"parameters", {{"playerId", harness.player.playerId}}}}
                                    .dump();
        const sf::backend::ApiResponse response = harness.router->Handle(request);
        if (response.status == 500 || (response.status == 200 && rest != real))
        {
            std::abort();
        }
        return 0;
    }
    else
    {
        // A function call whose parameters are the fuzz input, with the right player most of the time.
        const std::string& name = harness.names[selector % harness.names.size()];
        sf::backend::Json parameters = sf::backend::Json::parse(rest, nullptr, false);
        if (parameters.is_discarded() || !parameters.is_object())
        {
            parameters = sf::backend::Json::object();
        }
        if ((selector & 1) == 0)
        {
            parameters["playerId"] = harness.player.playerId;
        }
        request.path = "/v1/functions/execute";
        request.body = sf::backend::Json{{"name", name}, {"parameters", parameters}, {"generateEvent", true}}.dump();
    }
    const sf::backend::ApiResponse response = harness.router->Handle(request);
    if (response.status == 500)
    {
        // Bad input must never reach the generic failure path.
        std::abort();
    }
    return 0;
}
