/*
 * Assembles the backend from its settings and runs it: content, store, accounts, functions and
 * router are built one on another, and the HTTP server that feeds the router comes last. Start
 * returns a service only after these steps succeeded; an exception on the way unwinds what was
 * built so far. Besides the server's own threads, one purger thread may run, using the same store
 * as the requests. Stopping takes the server first, then the purger, and the destructor does the
 * same.
 */
#include "backend/app/BackendService.h"

#include "backend/api/ApiRouter.h"
#include "backend/api/HealthProbe.h"
#include "backend/api/HttpServer.h"
#include "backend/core/Accounts.h"
#include "backend/core/BackendLog.h"
#include "backend/core/Clock.h"
#include "backend/core/Content.h"
#include "backend/core/RandomSource.h"
#include "backend/functions/FunctionTable.h"
#include "backend/functions/ServerFunctions.h"
#include "backend/storage/StoreFactory.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sf::backend
{

namespace
{

// With 128 worker threads Start asks for 32 connections; with 1 thread it asks for 2, the lower
// end of its clamp.
constexpr int kMaxDatabaseConnections = 32;

} // namespace

// Built in dependency order; destroyed in reverse, the server first.
struct BackendService::Parts
{
    BackendSettings settings;
    SystemClock systemClock;
    // Points at systemClock above or at the caller's clock, so it owns nothing.
    const Clock* clock = nullptr;
    std::unique_ptr<Content> content;
    std::unique_ptr<Store> store;
    std::unique_ptr<RandomSource> random;
    FunctionTable table;
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<FunctionExecutor> functions;
    std::unique_ptr<ApiRouter> router;
    std::unique_ptr<HttpServer> server;

    // Deletes expired sessions and request ids now and then, not only when their player logs in again.
    std::mutex purgeMutex;
    std::condition_variable purgeWake;
    // Guarded by purgeMutex; once true it stays true.
    bool purgeStop = false;
    std::thread purger;

    // Sets the flag under the mutex so that the wake-up cannot slip in between the purger's test
    // of it and its going to sleep. joinable() is false when no purger was started (interval 0) or
    // an earlier Stop has joined it, so a second call from the destructor just returns.
    void StopPurger()
    {
        {
            std::lock_guard lock(purgeMutex);
            purgeStop = true;
        }
        purgeWake.notify_all();
        if (purger.joinable())
        {
            purger.join();
        }
    }

    // Body of the purger thread. wait_for returns the predicate's value: false when the interval
    // ran out, which runs one pass, true on stop, which ends the loop. With 3600 seconds the first
    // pass comes an hour after the start.
    void Purge()
    {
        std::unique_lock lock(purgeMutex);
        while (
            !purgeWake.wait_for(lock, std::chrono::seconds(settings.purgeIntervalSeconds), [&] { return purgeStop; }))
        {
            // The delete runs without the mutex, so StopPurger can set the flag meanwhile; its
            // join() then waits for this pass to end.
            lock.unlock();
            // An exception leaving a thread's function would terminate the process, so a failed
            // pass is logged and the next interval tries again.
            try
            {
                const std::int64_t removed = Accounts::PurgeExpired(*store, clock->NowMs());
                if (removed > 0)
                {
                    BackendLog::Info("purge: removed " + std::to_string(removed) + " expired sessions and request ids");
                }
            }
            catch (const std::exception& error)
            {
                BackendLog::Error(std::string("purge failed: ") + error.what());
            }
            // wait_for needs the lock held and tests the flag before sleeping, so a stop set
            // during the pass ends the loop at once.
            lock.lock();
        }
    }
};

std::unique_ptr<BackendService> BackendService::Start(const BackendSettings& settings, const Clock* clock)
{
    auto parts = std::make_unique<Parts>();
    parts->settings = settings;
    parts->clock = clock ? clock : &parts->systemClock;
    parts->content = std::make_unique<Content>(Content::Load(parts->settings.contentDir));
    // More connections than this only queue inside the database.
    const int connections = std::clamp(parts->settings.workerThreads, 2, kMaxDatabaseConnections);
    parts->store = OpenStore(
        {parts->settings.database, static_cast<std::size_t>(connections), parts->settings.sqliteSynchronousFull});
    try
    {
        // Tried before anything listens, so an unwritable database fails the start and not the
        // first requests.
        HealthProbe::Probe(*parts->store, parts->clock->NowMs());
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error("the database " + std::string(parts->store->dialect()) +
                                 " does not take writes (read-only file or folder, full disk?): " + error.what());
    }
    parts->random = std::make_unique<RandomSource>(parts->settings.rngSeed);
    RegisterServerFunctions(parts->table);
    parts->accounts = std::make_unique<Accounts>(*parts->store, *parts->content, parts->settings, *parts->clock);
    parts->functions = std::make_unique<FunctionExecutor>(*parts->store, *parts->content, parts->settings,
                                                          *parts->random, *parts->clock, parts->table);
    parts->router = std::make_unique<ApiRouter>(*parts->store, *parts->content, parts->settings, *parts->clock,
                                                *parts->accounts, *parts->functions);
    // Options not set here, such as the header limits, the timeouts and maxConnections, keep the
    // defaults of HttpServerOptions.
    HttpServerOptions front;
    front.host = parts->settings.listenHost;
    front.port = parts->settings.listenPort;
    front.workerThreads = parts->settings.workerThreads;
    front.tlsCertFile = parts->settings.tlsCertFile;
    front.tlsKeyFile = parts->settings.tlsKeyFile;
    front.maxBodyBytes = parts->settings.maxBodyBytes;
    front.maxConnectionsPerAddress = parts->settings.maxConnectionsPerAddress;
    front.shutdownGraceMs = parts->settings.shutdownGraceSeconds * 1000;
    front.trustedProxies = parts->settings.trustedProxies;
    parts->server = std::make_unique<HttpServer>(*parts->router, front);
    parts->server->Start();
    if (parts->settings.purgeIntervalSeconds > 0)
    {
        // The raw pointer stays valid when parts moves into the service below, since moving a
        // unique_ptr leaves the object where it is.
        parts->purger = std::thread([raw = parts.get()] { raw->Purge(); });
    }
    BackendLog::Info("backend listening on " + parts->settings.listenHost + ":" +
                     std::to_string(parts->server->port()) + " database=" + std::string(parts->store->dialect()) +
                     " schema=" + std::to_string(parts->store->schemaVersion()));
    return std::unique_ptr<BackendService>(new BackendService(std::move(parts)));
}

BackendService::BackendService(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

BackendService::~BackendService()
{
    Stop();
}

void BackendService::Stop()
{
    if (_parts && _parts->server)
    {
        _parts->server->Stop();
        _parts->StopPurger();
    }
}

int BackendService::port() const
{
    // Asks the server and not the settings, whose listenPort may be 0.
    return _parts->server->port();
}

std::string BackendService::url() const
{
    const char* scheme = _parts->settings.tlsCertFile.empty() ? "http://" : "https://";
    return scheme + _parts->settings.listenHost + ":" + std::to_string(port());
}

} // namespace sf::backend
