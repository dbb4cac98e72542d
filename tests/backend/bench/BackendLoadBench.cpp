// Load benchmark of the backend over loopback HTTP, with the server's default settings, against an in-process server
// (SQLite or PostgreSQL) or a saltfire-backend child process that can be killed with SIGKILL midway. Prints a table:
// CompleteBattle calls per second and p50/p99 latency at 1, 16 and 64 clients calling back to back, 1,000 players
// each calling once a second (p99.9), a bare handler on the same HTTP front, and /healthz latency with RSS while
// drip-feeding clients and a 1 GiB header attack it. Checks its own ledger: every answered grant must still be in
// the database after the run (and after a restart).
#include "backend/api/HttpServer.h"
#include "backend/app/BackendService.h"
#include "backend/core/Json.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using sf::backend::Json;

// The login requests and the server settings, in process or spawned, both take the title from
// here, so they agree.
constexpr const char* kTitleId = "SFB01";

// Defaults for a run without flags. An empty serverBinary means the server runs inside this
// process, and then instances and killAfterMs have no effect. An empty database means a SQLite
// file in a temporary folder, and killAfterMs of 0 means nobody is killed. The seconds and
// maxCalls limits apply to each run, not to the whole program.
struct Options
{
    // 0: the table of 1, 16 and 64 clients, then 1,000 players once a second.
    int players = 0;
    double seconds = 5;
    long maxCalls = 1'000'000;
    int idlePlayers = 1000;
    // saltfire-backend processes on one database, called in turn.
    int instances = 1;
    std::string database;
    std::string contentDir = "assets/backend";
    std::string serverBinary;
    int killAfterMs = 0;
};

// What one player was told by the server, to be compared with the database later. During a run
// only that player's thread writes its entry, and CheckLedger reads it after the threads are
// joined, so it needs no lock.
struct LedgerEntry
{
    std::string customId;
    std::string playerId;
    std::int64_t answeredBattles = 0;
    std::int64_t answeredGold = 0;
    // A call that got no answer (the server died) may or may not have committed.
    bool unanswered = false;
};

// The sum over all clients of one run. Calls that failed are also in calls and latenciesMs; a
// failed login is only in failures.
struct RunFigures
{
    long calls = 0;
    long failures = 0;
    double seconds = 0;
    std::vector<double> latenciesMs;
};

// The floor under the seconds avoids a division by zero when a run has no length.
double Rate(const RunFigures& figures)
{
    return static_cast<double>(figures.calls) / std::max(figures.seconds, 1e-9);
}

// Takes the figures by value because it sorts them, which leaves the caller's copy in its own
// order.
void PrintFigures(const char* label, RunFigures figures)
{
    std::sort(figures.latenciesMs.begin(), figures.latenciesMs.end());
    // The position is rounded down: with 200 latencies, p99 is 0.99 * 199 = 197.01, so index 197
    // of the sorted list. With none at all it gives 0.0, since size() - 1 would wrap around.
    const auto at = [&](double q)
    {
        return figures.latenciesMs.empty() ? 0.0
                                           : figures.latenciesMs[static_cast<std::size_t>(
                                                 q * static_cast<double>(figures.latenciesMs.size() - 1))];
    };
    std::printf("%-44s %8ld calls %6ld failed %9.0f calls/s   p50 %7.2f ms   p99 %7.2f ms   p99.9 %7.2f ms\n", label,
                figures.calls, figures.failures, Rate(figures), at(0.5), at(0.99), at(0.999));
    std::fflush(stdout);
}

// Gives nothing for a lost connection, a status other than 200 or a body that is not JSON, so
// callers cannot tell these apart. A function that refuses with status 200 still comes back as a
// value, and the caller has to look for CustomErrorCode.
std::optional<Json> PostJson(httplib::Client& client, const char* path, const Json& body,
                             const httplib::Headers& headers)
{
    const auto response = client.Post(path, headers, body.dump(), "application/json");
    if (!response || response->status != 200)
    {
        // One counter for all threads and paths, so a dead server prints three messages in all and
        // not one per client.
        static std::atomic<int> reported = 0;
        if (reported++ < 3)
        {
            std::cerr << path << ": "
                      << (response ? std::to_string(response->status) + " " + response->body
                                   : "no answer (" + httplib::to_string(response.error()) + ")")
                      << "\n";
        }
        return std::nullopt;
    }
    Json json = Json::parse(response->body, nullptr, false);
    return json.is_discarded() ? std::nullopt : std::optional<Json>(std::move(json));
}

// With createAccount set, the first call makes the player and a later call with the same custom id
// finds it again. CheckLedger relies on this to read the players back.
std::optional<Json> Login(httplib::Client& client, const std::string& customId)
{
    return PostJson(client, "/v1/login/custom-id",
                    {{"titleId", kTitleId}, {"customId", customId}, {"createAccount", true}}, {});
}

// The Joros Rest battle on offer, played for every star.
std::optional<std::pair<std::string, int>> NextBattle(const Json& battles)
{
    for (const auto& [id, battle] : battles["availableBattles"].items())
    {
        if (battle["landId"] == "LandJorosRest")
        {
            // The last star requirement is the score sent, and it is taken as the highest one.
            return std::pair(id, battle["starScoreRequirements"].back().get<int>());
        }
    }
    return std::nullopt;
}

Json Execute(const std::string& name, Json parameters)
{
    return Json{{"name", name}, {"parameters", std::move(parameters)}, {"generateEvent", true}};
}

// `ledger.size()` players log in, then all start together: back to back, or each once every `intervalMs` from a
// random phase. The clock starts when they do, so logins are not in the figures. With several servers each player
// sends its calls to them in turn, as a round-robin load balancer would.
RunFigures RunPlayers(const std::vector<int>& ports, const Options& options, std::vector<LedgerEntry>& ledger,
                      const std::atomic<bool>& stop, int intervalMs = 0)
{
    RunFigures figures;
    std::mutex mutex;
    std::atomic<long> calls = 0;
    std::atomic<int> ready = 0;
    std::atomic<bool> go = false;
    Clock::time_point started;
    Clock::time_point deadline;
    const int players = static_cast<int>(ledger.size());
    std::vector<std::thread> threads;
    for (int p = 0; p < players; ++p)
    {
        threads.emplace_back(
            [&, p]
            {
                // The reference stays valid because the ledger is not resized while the threads
                // run.
                LedgerEntry& entry = ledger[static_cast<std::size_t>(p)];
                std::vector<std::unique_ptr<httplib::Client>> clients;
                for (const int port : ports)
                {
                    auto& client = clients.emplace_back(std::make_unique<httplib::Client>("127.0.0.1", port));
                    client->set_keep_alive(true);
                    client->set_tcp_nodelay(true);
                    client->set_read_timeout(10, 0);
                }
                // Starting at the player's own number spreads the first calls over the servers.
                // With 3 servers, player 4 logs in at index 1, reads its battles at index 2 and
                // sends its first battle to index 0. The token from one server is therefore used
                // on the others, which works only if they share their sessions through the
                // database.
                std::size_t turn = static_cast<std::size_t>(p);
                const auto next = [&]() -> httplib::Client& { return *clients[turn++ % clients.size()]; };
                const auto login = Login(next(), entry.customId);
                std::optional<Json> battles;
                httplib::Headers headers;
                if (login)
                {
                    entry.playerId = (*login)["playerId"];
                    headers = {{"X-Entity-Token", (*login)["entityToken"].get<std::string>()}};
                    battles = PostJson(next(), "/v1/functions/execute",
                                       Execute("GetUserBattles", {{"playerId", entry.playerId}}), headers);
                }
                // Counted even when the login failed, because the main thread waits for all
                // players before it starts the clock.
                ++ready;
                while (!go)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                if (!login)
                {
                    std::lock_guard lock(mutex);
                    ++figures.failures;
                    return;
                }
                std::mt19937 random(static_cast<unsigned>(p));
                // The start time may be read only after go is seen, as the main thread sets it
                // just before. Seeding with the player's number gives the same phases in every
                // run. With an interval of 1000 and a phase of 437, calls are due 437, 1437 and
                // 2437 ms after the start.
                auto nextCall =
                    started + std::chrono::milliseconds(
                                  intervalMs > 0 ? std::uniform_int_distribution(0, intervalMs)(random) : 0);
                std::vector<double> latencies;
                long failures = 0;
                while (battles && !stop && Clock::now() < deadline)
                {
                    if (intervalMs > 0)
                    {
                        // A player whose last call took longer than the interval finds its next
                        // time already past and calls at once, until it has caught up with its
                        // schedule.
                        std::this_thread::sleep_until(nextCall);
                        nextCall += std::chrono::milliseconds(intervalMs);
                        // The loop condition was checked before the sleep, which may have lasted
                        // past the deadline.
                        if (Clock::now() >= deadline)
                        {
                            break;
                        }
                    }
                    // The place is taken before the call is sent, so all players together cannot
                    // send more than maxCalls battles, however the threads interleave.
                    if (calls.fetch_add(1) >= options.maxCalls)
                    {
                        break;
                    }
                    const auto battle = NextBattle(battles->contains("result") ? (*battles)["result"] : *battles);
                    if (!battle)
                    {
                        break;
                    }
                    const auto sent = Clock::now();
                    const auto answer = PostJson(next(), "/v1/functions/execute",
                                                 Execute("CompleteBattle", {{"playerId", entry.playerId},
                                                                            {"battleId", battle->first},
                                                                            {"score", battle->second},
                                                                            {"position", 1},
                                                                            {"numberOfPlayers", 1}}),
                                                 headers);
                    // Recorded before the answer is judged, so a refused or timed-out call counts
                    // with its full waiting time.
                    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (!answer || (*answer)["result"].contains("CustomErrorCode"))
                    {
                        // A refusal with an error code is an answer, and the ledger then expects
                        // no extra battle. Anything PostJson could not read leaves it open whether
                        // the battle was stored. The player stops in both cases, so at most one of
                        // its battles is in doubt.
                        entry.unanswered = !answer;
                        ++failures;
                        break;
                    }
                    const Json& result = (*answer)["result"];
                    ++entry.answeredBattles;
                    for (const Json& reward : result["rewardsResponse"]["actualRewards"])
                    {
                        // Currency rewards are added whatever their id, while CheckLedger compares
                        // the sum with GD alone, so the battles played here must pay no other
                        // currency.
                        if (reward["type"] == "VirtualCurrency")
                        {
                            entry.answeredGold += reward["amount"].get<std::int64_t>();
                        }
                    }
                    // The answer to a battle carries the new list of battles, so no GetUserBattles
                    // call is needed between two battles. It is wrapped in "result" to have the
                    // same shape as the first list.
                    battles = Json{{"result", result["battlesUpdateResponse"]}};
                }
                std::lock_guard lock(mutex);
                figures.latenciesMs.insert(figures.latenciesMs.end(), latencies.begin(), latencies.end());
                figures.calls += static_cast<long>(latencies.size());
                figures.failures += failures;
            });
    }
    while (ready < players)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Both times are written before go is set; the players read them without a lock, and the
    // atomic flag is what makes that order visible to them.
    started = Clock::now();
    deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    go = true;
    for (auto& thread : threads)
    {
        thread.join();
    }
    // Measured up to the last join, so calls still in flight at the deadline lengthen the time
    // along with the count, and the rate is not inflated.
    figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return figures;
}

// One player earns reputation level 2, then claims it 30 times at once, the calls spread over every server: exactly
// one claim may be granted, wherever it lands.
bool IdenticalClaimsGrantOnce(const std::vector<int>& ports, const std::string& customId)
{
    constexpr int kClaims = 30;
    httplib::Client client("127.0.0.1", ports.front());
    const auto login = Login(client, customId);
    if (!login)
    {
        return false;
    }
    const std::string playerId = (*login)["playerId"];
    const httplib::Headers headers{{"X-Entity-Token", (*login)["entityToken"].get<std::string>()}};
    auto battles =
        PostJson(client, "/v1/functions/execute", Execute("GetUserBattles", {{"playerId", playerId}}), headers);
    // Three onboarding battles give 105 of the 100 XP level 2 needs.
    for (int i = 0; i < 3 && battles; ++i)
    {
        const auto battle = NextBattle((*battles)["result"]);
        const auto answer = battle ? PostJson(client, "/v1/functions/execute",
                                              Execute("CompleteBattle", {{"playerId", playerId},
                                                                         {"battleId", battle->first},
                                                                         {"score", battle->second},
                                                                         {"position", 1},
                                                                         {"numberOfPlayers", 1}}),
                                              headers)
                                   : std::nullopt;
        battles =
            answer ? std::optional<Json>(Json{{"result", (*answer)["result"]["battlesUpdateResponse"]}}) : std::nullopt;
    }
    std::atomic<int> granted = 0;
    std::atomic<int> refused = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < kClaims; ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                // Thread i goes to server i modulo their number: with 4 servers, the 30 claims
                // split into 8, 8, 7 and 7.
                httplib::Client own("127.0.0.1", ports[static_cast<std::size_t>(i) % ports.size()]);
                // The threads wait for one flag, so that the claims overlap and are not spread out
                // by the time it takes to start 30 threads.
                while (!go)
                {
                    std::this_thread::yield();
                }
                const auto answer =
                    PostJson(own, "/v1/functions/execute",
                             Execute("ClaimReputationLevel", {{"playerId", playerId}, {"level", 2}}), headers);
                if (answer && !(*answer)["result"].contains("CustomErrorCode"))
                {
                    ++granted;
                }
                else if (answer && (*answer)["result"]["CustomErrorCode"] == "LevelAlreadyClaimed")
                {
                    ++refused;
                }
            });
    }
    go = true;
    for (auto& thread : threads)
    {
        thread.join();
    }
    std::printf("identical claims: %d sent over %zu server(s), %d granted, %d refused as already claimed\n", kClaims,
                ports.size(), granted.load(), refused.load());
    // Claims that got no answer or another error code are in neither count, so one of them is
    // enough to fail: exactly 1 grant and 29 refusals are required.
    return granted == 1 && refused == kClaims - 1;
}

// Every answered battle and its gold must be in the database; an unanswered one may be there too.
bool CheckLedger(int port, const std::vector<LedgerEntry>& ledger)
{
    httplib::Client client("127.0.0.1", port);
    long lost = 0;
    long checked = 0;
    for (const LedgerEntry& entry : ledger)
    {
        // An empty id means the login failed in the run, so this player was never granted
        // anything.
        if (entry.playerId.empty())
        {
            continue;
        }
        const auto login = Login(client, entry.customId);
        if (!login)
        {
            std::cerr << "ledger: cannot log in again\n";
            return false;
        }
        // The inventory is read with the session ticket and the function call with the entity
        // token; one login supplies both.
        const httplib::Headers ticket{{"X-Session-Ticket", (*login)["sessionTicket"].get<std::string>()}};
        const httplib::Headers entity{{"X-Entity-Token", (*login)["entityToken"].get<std::string>()}};
        const auto inventory = PostJson(client, "/v1/inventory", Json::object(), ticket);
        const auto battles = PostJson(client, "/v1/functions/execute",
                                      Execute("GetUserBattles", {{"playerId", entry.playerId}}), entity);
        if (!inventory || !battles)
        {
            std::cerr << "ledger: cannot read the player back\n";
            return false;
        }
        const std::int64_t gold = (*inventory)["currencies"]["GD"];
        const std::int64_t count = (*battles)["result"]["battlesCompleteCount"];
        // A player with 12 answered battles must have exactly 12 in the database. If its last call
        // got no answer, 12 and 13 are both right, while 11 and 14 are reported. Gold has only a
        // lower bound, because the battle in doubt may have paid some too.
        const std::int64_t slack = entry.unanswered ? 1 : 0;
        if (count < entry.answeredBattles || count > entry.answeredBattles + slack || gold < entry.answeredGold)
        {
            ++lost;
            std::cerr << "ledger: player " << entry.playerId << " answered " << entry.answeredBattles << " battles / "
                      << entry.answeredGold << " gold, database has " << count << " / " << gold << "\n";
        }
        ++checked;
    }
    std::printf("ledger: %ld players checked, %ld with lost or extra grants\n", checked, lost);
    return lost == 0;
}

// The same HTTP front with a handler that does nothing: what the transport alone allows.
RunFigures BareHandler(const Options& options, int clients)
{
    sf::backend::HttpServer server(
        [](const sf::backend::ApiRequest&) {
            return sf::backend::ApiResponse{200, R"({"result":{}})", {}};
        },
        sf::backend::HttpServerOptions{});
    server.Start();
    const int port = server.port();
    RunFigures figures;
    std::mutex mutex;
    std::atomic<long> calls = 0;
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration<double>(options.seconds);
    std::vector<std::thread> threads;
    for (int p = 0; p < clients; ++p)
    {
        threads.emplace_back(
            [&]
            {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                std::vector<double> latencies;
                // The limit on calls is shared by all clients, as in RunPlayers.
                while (Clock::now() < deadline && calls.fetch_add(1) < options.maxCalls)
                {
                    const auto sent = Clock::now();
                    const auto response = client.Post("/bare", "{}", "application/json");
                    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    if (!response)
                    {
                        break;
                    }
                }
                std::lock_guard lock(mutex);
                figures.latenciesMs.insert(figures.latenciesMs.end(), latencies.begin(), latencies.end());
                figures.calls += static_cast<long>(latencies.size());
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    server.Stop();
    return figures;
}

// Gives a blocking socket that the caller has to close, or -1 if none could be made or the
// connection failed.
int ConnectLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// This process's resident and peak memory, from /proc.
std::pair<long, long> ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    long rss = 0;
    long peak = 0;
    while (std::getline(status, line))
    {
        if (line.starts_with("VmRSS:"))
        {
            rss = std::atol(line.c_str() + 6);
        }
        else if (line.starts_with("VmHWM:"))
        {
            peak = std::atol(line.c_str() + 6);
        }
    }
    return {rss, peak};
}

// 200 connections that send one header byte every 100 ms and one that streams a 1 GiB header line (reconnecting
// each time the server refuses it), while /healthz is asked every 20 ms. Prints its latency and this process's RSS
// (the server's and the bench's own).
void HostileClients(int port, double seconds)
{
    constexpr int kDrippers = 200;
    constexpr long long kHugeHeaderBytes = 1LL << 30;
    std::atomic<bool> done = false;
    std::thread drip(
        [&]
        {
            std::vector<int> fds;
            for (int i = 0; i < kDrippers; ++i)
            {
                fds.push_back(ConnectLoopback(port));
            }
            // There is no blank line to end the headers, so the server cannot answer these
            // requests and has to hold each connection until it gives up on it.
            const std::string start = "GET /healthz HTTP/1.1\r\nX-Drip: ";
            for (const int fd : fds)
            {
                ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
            }
            while (!done)
            {
                for (int& fd : fds)
                {
                    // MSG_NOSIGNAL matters here: the server closes these sockets on its side, and
                    // without the flag a write to one would raise SIGPIPE and end the bench.
                    if (fd >= 0 && ::send(fd, "a", 1, MSG_NOSIGNAL) != 1)
                    {
                        ::close(fd);
                        fd = ConnectLoopback(port); // closed at its header deadline: a new dripper takes its place
                        ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            for (const int fd : fds)
            {
                ::close(fd);
            }
        });
    long long hugeSent = 0;
    int hugeRefused = 0;
    std::thread huge(
        [&]
        {
            const std::string chunk(64 * 1024, 'a');
            // The total runs on across reconnects, so the gigabyte may be spread over many
            // connections, and the thread ends once it is reached. At 64 KiB a chunk, that is
            // 16,384 full chunks.
            while (!done && hugeSent < kHugeHeaderBytes)
            {
                const int fd = ConnectLoopback(port);
                const std::string start = "GET /healthz HTTP/1.1\r\nX-Huge: ";
                ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
                while (!done && hugeSent < kHugeHeaderBytes)
                {
                    const ssize_t sent = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                    if (sent <= 0)
                    {
                        ++hugeRefused;
                        break;
                    }
                    hugeSent += sent;
                }
                ::close(fd);
            }
        });
    std::vector<double> latencies;
    long healthFailures = 0;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    // This wait comes out of the measured time, as the deadline is already set. With --seconds 0.1
    // the loop below does not run at all, which is why the printing allows for an empty list.
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the drippers connect first
    while (Clock::now() < deadline)
    {
        // A new client for each ask means a new connection, so the time includes being accepted by
        // the server and not only being answered.
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5, 0);
        const auto sent = Clock::now();
        const auto response = client.Get("/healthz");
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!response || response->status != 200)
        {
            ++healthFailures;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Has to be set before the joins, since the dripping thread has no other way to end.
    done = true;
    drip.join();
    huge.join();
    const auto [rss, peak] = ResidentKiB();
    std::sort(latencies.begin(), latencies.end());
    std::printf("%-44s %8zu asks   %6ld failed   p50 %7.2f ms   max %7.2f ms   (huge header: %lld MiB sent, refused "
                "%d times)   RSS %ld MiB, peak %ld MiB\n",
                "/healthz under 200 drippers + 1 GiB header", latencies.size(), healthFailures,
                latencies.empty() ? 0.0 : latencies[latencies.size() / 2], latencies.empty() ? 0.0 : latencies.back(),
                hugeSent >> 20, hugeRefused, rss / 1024, peak / 1024);
    std::fflush(stdout);
}

// The settings are built directly and not through the settings loader, so the least time between
// two battles stays at 0. SpawnServer has to pass that 0 as a flag, because the program has its
// own default.
sf::backend::BackendSettings ServiceSettings(const Options& options, const std::string& database)
{
    sf::backend::BackendSettings settings;
    settings.titleId = kTitleId;
    settings.contentDir = options.contentDir;
    settings.database = database;
    // The front's and the database's defaults but for the guards against one address: every player here logs in
    // and connects from the same loopback address.
    settings.loginRatePerMinute = 0;
    settings.maxConnectionsPerAddress = 0;
    return settings;
}

// Starts saltfire-backend as a child and reads the port from its first line.
pid_t SpawnServer(const Options& options, const std::string& database, int& outPort)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        // The program's defaults but for the guards a bench trips by design: the limits per address, and the least
        // time between two battles of a player.
        execl(options.serverBinary.c_str(), options.serverBinary.c_str(), "--title-id", kTitleId, "--database",
              database.c_str(), "--content", options.contentDir.c_str(), "--listen", "127.0.0.1:0",
              "--login-rate-per-minute", "0", "--max-connections-per-address", "0", "--min-seconds-between-battles",
              "0", static_cast<char*>(nullptr));
        // Reached only if execl failed. The pipe then closes without a line, and the parent sees
        // that as a port of -1.
        _exit(127);
    }
    // While the parent held this end open, its read could not reach end of file, and a child that
    // failed to start would block the bench forever.
    close(pipeEnds[1]);
    std::string line;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    close(pipeEnds[0]);
    // Everything after the last colon is the port, so a line ending in ":41873" gives 41873 and
    // colons earlier in the address do no harm.
    const auto colon = line.rfind(':');
    outPort = colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
    return child;
}

int Usage()
{
    std::cerr << "usage: backend_load_bench [--players N (else 1, 16 and 64)] [--idle-players N] [--seconds S] "
                 "[--max-calls N] [--database sqlite:FILE|"
                 "postgresql://...] [--content DIR] [--server PATH [--instances N] [--kill-after-ms MS]]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // A thousand players hold two sockets each in this one process; a default soft limit of 1,024 files is too few.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without special rights. If that fails,
    // the bench goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max)
    {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if (flag == "--help")
        {
            Usage();
            return 0;
        }
        // Apart from --help, each flag takes a value, so a flag at the end of the line is a usage
        // error.
        if (i + 1 >= argc)
        {
            return Usage();
        }
        const std::string value = argv[++i];
        if (flag == "--players")
        {
            // Numbers are clamped and not refused, and atoi gives 0 for text: "--players 0" and
            // "--players x" both run one player. The table of 1, 16 and 64 is therefore only used
            // when the flag is left out.
            options.players = std::clamp(std::atoi(value.c_str()), 1, 1024);
        }
        else if (flag == "--instances")
        {
            options.instances = std::clamp(std::atoi(value.c_str()), 1, 16);
        }
        else if (flag == "--idle-players")
        {
            options.idlePlayers = std::clamp(std::atoi(value.c_str()), 0, 5000);
        }
        else if (flag == "--seconds")
        {
            options.seconds = std::clamp(std::atof(value.c_str()), 0.1, 300.0);
        }
        else if (flag == "--max-calls")
        {
            options.maxCalls = std::max(1L, std::atol(value.c_str()));
        }
        else if (flag == "--database")
        {
            options.database = value;
        }
        else if (flag == "--content")
        {
            options.contentDir = value;
        }
        else if (flag == "--server")
        {
            options.serverBinary = value;
        }
        else if (flag == "--kill-after-ms")
        {
            options.killAfterMs = std::max(1, std::atoi(value.c_str()));
        }
        else
        {
            return Usage();
        }
    }
    // The process id in the name keeps two benches running at the same time out of each other's
    // database.
    const auto folder = std::filesystem::temp_directory_path() / ("saltfire-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string database =
        options.database.empty() ? "sqlite:" + (folder / "bench.db").string() : options.database;
    const std::string kind = database.starts_with("sqlite:") ? "SQLite" : "PostgreSQL";
    std::mt19937_64 random{std::random_device{}()};
    const auto newLedger = [&](int players)
    {
        std::vector<LedgerEntry> ledger(static_cast<std::size_t>(players));
        for (LedgerEntry& entry : ledger)
        {
            // Random ids give new players on each run, even on a database kept from before.
            // CheckLedger needs that, because battles from an earlier run would show up as extra
            // grants.
            entry.customId = "bench-" + std::to_string(random());
        }
        return ledger;
    };
    const std::vector<int> clientCounts =
        options.players > 0 ? std::vector<int>{options.players} : std::vector<int>{1, 16, 64};
    std::printf("%s, default front settings, at most %.1f s and %ld calls per run\n", kind.c_str(), options.seconds,
                options.maxCalls);
    std::vector<LedgerEntry> ledger;
    double battlesAt64 = 0;
    bool ledgerOk = false;
    if (options.serverBinary.empty())
    {
        auto service = sf::backend::BackendService::Start(ServiceSettings(options, database));
        // Runs before the player runs, because the peak it prints covers the whole life of the
        // process and would otherwise include their memory as well.
        HostileClients(service->port(), std::min(options.seconds, 3.0));
        const std::atomic<bool> never{false};
        for (const int clients : clientCounts)
        {
            // New players for each size, so no run starts with battles already played in the one
            // before. All of them are collected in the common ledger and checked at the end.
            auto run = newLedger(clients);
            const RunFigures figures = RunPlayers({service->port()}, options, run, never);
            // Overwritten on each pass, so it ends up as the rate of the last and largest size.
            // The once-a-second run below does not touch it.
            battlesAt64 = Rate(figures);
            PrintFigures(("CompleteBattle, " + kind + ", " + std::to_string(clients) + " clients back to back").c_str(),
                         figures);
            ledger.insert(ledger.end(), run.begin(), run.end());
        }
        if (options.idlePlayers > 0)
        {
            auto run = newLedger(options.idlePlayers);
            PrintFigures(
                ("CompleteBattle, " + kind + ", " + std::to_string(options.idlePlayers) + " players 1/s").c_str(),
                RunPlayers({service->port()}, options, run, never, 1000));
            ledger.insert(ledger.end(), run.begin(), run.end());
        }
        ledgerOk = CheckLedger(service->port(), ledger);
    }
    else
    {
        // With child processes there is a single run, at the largest count: 64 players unless
        // --players says otherwise.
        ledger = newLedger(clientCounts.back());
        std::vector<pid_t> servers;
        std::vector<int> ports;
        for (int i = 0; i < options.instances; ++i)
        {
            int port = 0;
            const pid_t server = SpawnServer(options, database, port);
            if (server <= 0 || port <= 0)
            {
                std::cerr << "cannot start " << options.serverBinary << "\n";
                return 1;
            }
            servers.push_back(server);
            ports.push_back(port);
        }
        bool claimsOk = true;
        if (options.instances > 1)
        {
            // Has to come before the killer thread starts, as it needs all the servers alive.
            claimsOk = IdenticalClaimsGrantOnce(ports, "bench-claims-" + std::to_string(random()));
        }
        std::atomic<bool> stop{false};
        std::thread killer;
        if (options.killAfterMs > 0)
        {
            killer = std::thread(
                [&]
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(options.killAfterMs));
                    // The server is killed first and the players are told to stop afterwards, so
                    // calls can be cut off in the middle; those are the ones marked unanswered.
                    // The flag also ends the players' calls to the servers still running.
                    kill(servers.front(), SIGKILL);
                    stop = true;
                });
        }
        const RunFigures figures = RunPlayers(ports, options, ledger, stop);
        battlesAt64 = Rate(figures);
        PrintFigures(("CompleteBattle, " + kind + ", " + std::to_string(ports.size()) + " child process(es), " +
                      std::to_string(ledger.size()) + " clients")
                         .c_str(),
                     figures);
        if (killer.joinable())
        {
            // If the players finished early, this waits until the kill has happened, so the
            // servers are not shut down under the thread.
            killer.join();
            std::printf("server 1 of %zu killed with SIGKILL after %d ms; checking on a freshly started one\n",
                        servers.size(), options.killAfterMs);
        }
        for (const pid_t server : servers)
        {
            // The server that was killed is signalled too. It has not been waited for yet, so its
            // process id is still taken and cannot belong to another process.
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        int port = 0;
        const pid_t server = SpawnServer(options, database, port);
        // The ledger is read through a server started after the others have ended, so it sees what
        // reached the database and not what a process still had in memory. This also happens when
        // no server was killed.
        ledgerOk = claimsOk && port > 0 && CheckLedger(port, ledger);
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    // Uses the same number of clients as the last battle run, so that the two rates can be
    // compared.
    const RunFigures bare = BareHandler(options, clientCounts.back());
    PrintFigures(("bare handler, same front, " + std::to_string(clientCounts.back()) + " clients").c_str(), bare);
    // For example, 3,000 battles/s against 12,000 bare calls/s prints 25.0%. The floor avoids a
    // division by zero.
    std::printf("CompleteBattle at %d clients is %.1f%% of the bare handler's rate\n", clientCounts.back(),
                100.0 * battlesAt64 / std::max(Rate(bare), 1e-9));
    std::error_code ignored;
    // The form with an error code does not throw, so a folder that cannot be removed does not
    // change the result. The servers have ended by now and no longer use the database file.
    std::filesystem::remove_all(folder, ignored);
    // Only the ledger, and with several servers the claims, decide the status; slow or failed
    // calls are printed but do not fail the bench.
    return ledgerOk ? 0 : 1;
}
