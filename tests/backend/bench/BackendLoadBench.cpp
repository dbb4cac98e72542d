// Load benchmark of the backend: N concurrent players completing battles over loopback HTTP, against an
// in-process server (SQLite or PostgreSQL) or a saltfire-backend child process that can be killed with SIGKILL
// midway. Prints CompleteBattle calls per second and p50/p99 latency beside a bare cpp-httplib handler, and checks
// its own ledger: every answered grant must still be in the database after the run (and after a restart).
#include "backend/app/BackendService.h"
#include "backend/core/Json.h"

#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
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

// Login sends this title and both ways of starting the server configure it, so the two sides have
// to stay the same.
constexpr const char* kTitleId = "SFB01";

// Defaults of a run without flags. An empty database means a SQLite file in a temporary folder,
// and an empty serverBinary means the service runs inside this process.
struct Options
{
    int players = 64;
    double seconds = 5;
    // A budget shared by all players of one run, not a limit per player. The bare handler run gets
    // the same amount again from its own counter.
    long maxCalls = 20000;
    std::string database;
    std::string contentDir = "assets/backend";
    std::string serverBinary;
    // Zero means no kill. The value matters only with a child process, because the in-process
    // branch does not read it.
    int killAfterMs = 0;
};

// What one player was told by the server, kept on the client side to compare with the database
// later. Each player thread writes only its own entry, so no lock is needed, and CheckLedger reads
// the entries after those threads are joined.
struct LedgerEntry
{
    std::string customId;
    // Stays empty when the login failed, which is how CheckLedger knows to skip the entry.
    std::string playerId;
    std::int64_t answeredBattles = 0;
    std::int64_t answeredGold = 0;
    // A call that got no answer (the server died) may or may not have committed.
    bool unanswered = false;
};

// Totals of one run. Only timed calls count in calls, so a failed login raises failures but not
// calls, and the player's first GetUserBattles request appears in neither.
struct RunFigures
{
    long calls = 0;
    long failures = 0;
    double seconds = 0;
    std::vector<double> latenciesMs;
};

// Takes the figures by value, so sorting them leaves the caller's copy in its original order.
void PrintFigures(const char* label, RunFigures figures)
{
    std::sort(figures.latenciesMs.begin(), figures.latenciesMs.end());
    // Picks a sample by rounding the rank down, with no interpolation. With 200 samples, p99 is
    // 0.99 * 199 = 197.01, so index 197, and p50 is 99.5, so index 99. An empty run prints 0
    // instead of indexing into nothing.
    const auto at = [&](double q)
    {
        return figures.latenciesMs.empty() ? 0.0
                                           : figures.latenciesMs[static_cast<std::size_t>(
                                                 q * static_cast<double>(figures.latenciesMs.size() - 1))];
    };
    std::printf("%-34s %8ld calls %6ld failed %9.0f calls/s   p50 %7.2f ms   p99 %7.2f ms\n", label, figures.calls,
                figures.failures, static_cast<double>(figures.calls) / std::max(figures.seconds, 1e-9), at(0.5),
                at(0.99));
}

// Folds three outcomes into nullopt: no answer, a status other than 200, and a body that is not
// JSON. Callers cannot tell them apart, so RunPlayers treats each of them as a call that may have
// committed.
std::optional<Json> PostJson(httplib::Client& client, const char* path, const Json& body,
                             const httplib::Headers& headers)
{
    const auto response = client.Post(path, headers, body.dump(), "application/json");
    if (!response || response->status != 200)
    {
        // One counter for the whole process, shared by the player threads. Only the first three
        // failures are printed, so a killed server does not fill the output with a line per
        // player.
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

// Works for both halves of the benchmark: the first call for an id creates the account, and
// CheckLedger's later call with the same id gets new tokens for the same player.
std::optional<Json> Login(httplib::Client& client, const std::string& customId)
{
    return PostJson(client, "/v1/login/custom-id",
                    {{"titleId", kTitleId}, {"customId", customId}, {"createAccount", true}}, {});
}

// The Joros Rest battle on offer, played for every star.
std::optional<std::pair<std::string, int>> NextBattle(const Json& battles)
{
    // The argument must hold "availableBattles", since operator[] on a const Json cannot add a
    // missing key. The first battle found in the land is taken, with the last entry of its star
    // scores as the score to send. Finding none gives nullopt, which ends that player's loop.
    for (const auto& [id, battle] : battles["availableBattles"].items())
    {
        if (battle["landId"] == "LandJorosRest")
        {
            return std::pair(id, battle["starScoreRequirements"].back().get<int>());
        }
    }
    return std::nullopt;
}

Json Execute(const std::string& name, Json parameters)
{
    return Json{{"name", name}, {"parameters", std::move(parameters)}, {"generateEvent", true}};
}

// Runs one thread per player, each logging in, asking for its battles and then completing them one
// after another until time, budget, stop flag, battles or luck with the server run out. Every
// thread is joined before returning, which is what makes capturing the locals by reference valid
// and the ledger readable afterwards.
RunFigures RunPlayers(int port, const Options& options, std::vector<LedgerEntry>& ledger, const std::atomic<bool>& stop)
{
    RunFigures figures;
    std::mutex mutex;
    std::atomic<long> calls = 0;
    // The deadline is fixed before any thread starts, so logins use up part of the time. They also
    // fall within figures.seconds, which makes calls per second a little lower than the battle
    // calls alone would give.
    const auto deadline = Clock::now() + std::chrono::duration<double>(options.seconds);
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int p = 0; p < options.players; ++p)
    {
        threads.emplace_back(
            [&, p]
            {
                LedgerEntry& entry = ledger[static_cast<std::size_t>(p)];
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                // Turns off Nagle's algorithm, which could hold back small requests and show up as
                // latency.
                client.set_tcp_nodelay(true);
                // Limits how long a thread can wait for an answer that is not coming, and with it
                // how long the join below can take.
                client.set_read_timeout(10, 0);
                const auto login = Login(client, entry.customId);
                if (!login)
                {
                    std::lock_guard lock(mutex);
                    ++figures.failures;
                    return;
                }
                entry.playerId = (*login)["playerId"];
                const httplib::Headers headers{{"X-Entity-Token", (*login)["entityToken"].get<std::string>()}};
                auto battles = PostJson(client, "/v1/functions/execute",
                                        Execute("GetUserBattles", {{"playerId", entry.playerId}}), headers);
                std::vector<double> latencies;
                long failures = 0;
                // The counter comes last so that a call is taken from the budget only if the other
                // conditions hold. fetch_add returns the old value: with a limit of 20000, the
                // values 0 to 19999 pass, which is exactly 20000 calls across all threads.
                while (battles && !stop && Clock::now() < deadline && calls.fetch_add(1) < options.maxCalls)
                {
                    // Accepts the battles wrapped in "result" or bare, because the first pass uses
                    // the GetUserBattles answer and later passes use the value built at the end of
                    // this loop.
                    const auto battle = NextBattle(battles->contains("result") ? (*battles)["result"] : *battles);
                    if (!battle)
                    {
                        break;
                    }
                    const auto sent = Clock::now();
                    const auto answer = PostJson(client, "/v1/functions/execute",
                                                 Execute("CompleteBattle", {{"playerId", entry.playerId},
                                                                            {"battleId", battle->first},
                                                                            {"score", battle->second},
                                                                            {"position", 1},
                                                                            {"numberOfPlayers", 1}}),
                                                 headers);
                    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    // A function can refuse a battle inside a 200 answer by way of
                    // CustomErrorCode. That still is an answer, so it counts as a failure but
                    // leaves unanswered false.
                    if (!answer || (*answer)["result"].contains("CustomErrorCode"))
                    {
                        // The loop ends after this, so each player has at most one call in doubt.
                        // CheckLedger relies on that when it allows one extra battle.
                        entry.unanswered = !answer;
                        ++failures;
                        break;
                    }
                    const Json& result = (*answer)["result"];
                    ++entry.answeredBattles;
                    // Only currency rewards are added up; other reward types pass through
                    // unchecked.
                    for (const Json& reward : result["rewardsResponse"]["actualRewards"])
                    {
                        if (reward["type"] == "VirtualCurrency")
                        {
                            entry.answeredGold += reward["amount"].get<std::int64_t>();
                        }
                    }
                    // The answer already carries the updated battle list, so the next battle is
                    // chosen without another request, and the load after the first lookup is
                    // CompleteBattle alone.
                    battles = Json{{"result", result["battlesUpdateResponse"]}};
                }
                // Latencies are gathered per thread and merged once at the end, so players do not
                // wait for this mutex between timed calls.
                std::lock_guard lock(mutex);
                figures.latenciesMs.insert(figures.latenciesMs.end(), latencies.begin(), latencies.end());
                figures.calls += static_cast<long>(latencies.size());
                figures.failures += failures;
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return figures;
}

// Every answered battle and its gold must be in the database; an unanswered one may be there too.
bool CheckLedger(int port, const std::vector<LedgerEntry>& ledger)
{
    httplib::Client client("127.0.0.1", port);
    long lost = 0;
    long checked = 0;
    for (const LedgerEntry& entry : ledger)
    {
        // This player did not get past the login, so nothing was promised to it.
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
        // The two endpoints take different credentials: the inventory wants the session ticket,
        // while function calls want the entity token. Both come from the same login.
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
        // With 12 answered battles, the database must show exactly 12, or 12 to 13 if a last call
        // went unanswered. A count of 11 means a lost grant and 14 an extra one.
        const std::int64_t slack = entry.unanswered ? 1 : 0;
        // Gold has only a lower bound, since an unanswered battle may have paid out an amount the
        // client was not told.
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

// Measures the same number of clients against a handler that returns a constant, so the cost of
// HTTP and threads can be told apart from that of the backend. Time and call limits are the same,
// but nothing is logged in or checked.
RunFigures BareHandler(const Options& options)
{
    httplib::Server server;
    // A keep-alive connection occupies a worker while it is open, so there must be at least one
    // per player. The server takes ownership of the pool returned here.
    server.new_task_queue = [&] { return new httplib::ThreadPool(static_cast<std::size_t>(options.players + 8)); };
    server.set_keep_alive_max_count(10000);
    server.set_tcp_nodelay(true);
    server.Post("/bare", [](const httplib::Request&, httplib::Response& response)
                { response.set_content(R"({"result":{}})", "application/json"); });
    // Binding happens before the serving thread starts, because the clients need the port number.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    RunFigures figures;
    std::mutex mutex;
    std::atomic<long> calls = 0;
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration<double>(options.seconds);
    std::vector<std::thread> threads;
    for (int p = 0; p < options.players; ++p)
    {
        threads.emplace_back(
            [&]
            {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                std::vector<double> latencies;
                while (Clock::now() < deadline && calls.fetch_add(1) < options.maxCalls)
                {
                    const auto sent = Clock::now();
                    const auto response = client.Post("/bare", "{}", "application/json");
                    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    // A lost connection ends this client's loop. Its latency is already recorded,
                    // so it counts as a call, but it is not added to failures.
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
    // listen_after_bind returns only once the server is stopped, so stop must come before the
    // join, and the join before the server object is destroyed.
    server.stop();
    serving.join();
    return figures;
}

// Mirrors the flags SpawnServer passes on the command line. A change to one belongs in the other
// too, or the in-process and child process figures stop being comparable.
sf::backend::BackendSettings ServiceSettings(const Options& options, const std::string& database)
{
    sf::backend::BackendSettings settings;
    settings.titleId = kTitleId;
    settings.contentDir = options.contentDir;
    settings.database = database;
    settings.loginRatePerMinute = 0;
    // One worker per keep-alive connection, or clients wait for a free one.
    settings.workerThreads = options.players + 8;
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
    // The child sends its standard output into the pipe and replaces itself with the server. execl
    // returns only on failure, and _exit then leaves without running the parent's exit handlers or
    // flushing its copied output buffers.
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        const std::string workers = std::to_string(options.players + 8);
        execl(options.serverBinary.c_str(), options.serverBinary.c_str(), "--title-id", kTitleId, "--database",
              database.c_str(), "--content", options.contentDir.c_str(), "--listen", "127.0.0.1:0",
              "--login-rate-per-minute", "0", "--worker-threads", workers.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must close its own write end. Otherwise the read below would not see the end of
    // the pipe when the child dies without printing a line, and would block for good.
    close(pipeEnds[1]);
    std::string line;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    close(pipeEnds[0]);
    const auto colon = line.rfind(':');
    outPort = colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
    return child;
}

// Returns the exit code for wrong usage so that main can return it directly; --help ignores it and
// exits with 0.
int Usage()
{
    std::cerr << "usage: backend_load_bench [--players N] [--seconds S] [--max-calls N] [--database sqlite:FILE|"
                 "postgresql://...] [--content DIR] [--server PATH --kill-after-ms MS]\n";
    return 2;
}

} // namespace

// Parses the flags, runs the players in one of the two server modes, checks the ledger, then
// measures the bare handler. The exit code depends on the ledger and not on speed: 0 if every
// check held, 1 if not.
int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if (flag == "--help")
        {
            Usage();
            return 0;
        }
        // All flags except --help take a value, so a flag at the very end is a usage error.
        if (i + 1 >= argc)
        {
            return Usage();
        }
        const std::string value = argv[++i];
        if (flag == "--players")
        {
            // atoi gives 0 for text that is not a number, which the clamp raises to 1; a request
            // for 1000 players becomes 512.
            options.players = std::clamp(std::atoi(value.c_str()), 1, 512);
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
            // The minimum of 1 keeps an explicit flag from turning into 0, which means no kill.
            options.killAfterMs = std::max(1, std::atoi(value.c_str()));
        }
        else
        {
            return Usage();
        }
    }
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("saltfire-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string database =
        options.database.empty() ? "sqlite:" + (folder / "bench.db").string() : options.database;
    const std::string kind = database.starts_with("sqlite:") ? "SQLite" : "PostgreSQL";
    // Sized before any thread starts and not resized, so the references the player threads hold
    // into it stay valid.
    std::vector<LedgerEntry> ledger(static_cast<std::size_t>(options.players));
    std::mt19937_64 random{std::random_device{}()};
    for (LedgerEntry& entry : ledger)
    {
        // Random ids give fresh players even on a database used by earlier runs. Battles already
        // completed would otherwise push the count above what this run answered.
        entry.customId = "bench-" + std::to_string(random());
    }
    std::printf("%d players, at most %.1f s and %ld calls per run\n", options.players, options.seconds,
                options.maxCalls);
    bool ledgerOk = false;
    if (options.serverBinary.empty())
    {
        auto service = sf::backend::BackendService::Start(ServiceSettings(options, database));
        // Nothing interrupts the in-process run, so it gets a stop flag that stays false.
        const std::atomic<bool> never{false};
        PrintFigures(("CompleteBattle, " + kind + ", in-process").c_str(),
                     RunPlayers(service->port(), options, ledger, never));
        ledgerOk = CheckLedger(service->port(), ledger);
    }
    else
    {
        int port = 0;
        pid_t server = SpawnServer(options, database, port);
        if (server <= 0 || port <= 0)
        {
            std::cerr << "cannot start " << options.serverBinary << "\n";
            return 1;
        }
        std::atomic<bool> stop{false};
        std::thread killer;
        if (options.killAfterMs > 0)
        {
            killer = std::thread(
                [&]
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(options.killAfterMs));
                    // The signal goes out before the flag is set, so calls can be cut off in
                    // flight, which is the case the ledger has to survive. The flag then keeps
                    // players from starting further calls.
                    kill(server, SIGKILL);
                    stop = true;
                });
        }
        PrintFigures(("CompleteBattle, " + kind + ", child process").c_str(), RunPlayers(port, options, ledger, stop));
        // Joining comes before waitpid and before server is assigned again. The killer reads
        // server by reference, and until the child has been waited for its process id cannot be
        // given to another process. If the players finish early, this waits until the kill has
        // happened.
        if (killer.joinable())
        {
            killer.join();
            std::printf("server killed with SIGKILL after %d ms; restarting on the same database\n",
                        options.killAfterMs);
        }
        else
        {
            kill(server, SIGTERM);
        }
        // Waits for the old server to be gone, so the next one does not open the database beside
        // it.
        waitpid(server, nullptr, 0);
        // The restart happens with or without a kill, so the ledger is compared with what reached
        // the database and not with the first server's memory. The child listens on port 0, so the
        // port is read anew.
        server = SpawnServer(options, database, port);
        ledgerOk = port > 0 && CheckLedger(port, ledger);
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    // By now the server of either mode has been shut down, so the baseline does not compete with
    // it for the processor.
    PrintFigures("bare cpp-httplib handler", BareHandler(options));
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing and hiding the ledger's result.
    std::filesystem::remove_all(folder, ignored);
    return ledgerOk ? 0 : 1;
}
