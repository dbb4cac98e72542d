/*
 * Runs the backend service inside the game process. Start translates the settings, creates an
 * optional clock and starts the service; the returned object owns both, and destroying it stops
 * the service.
 */
#include "game/server/EmbeddedBackend.h"

#include "backend/app/BackendService.h"
#include "backend/core/BackendLog.h"
#include "backend/core/Clock.h"

#include <stdexcept>

namespace sf
{
namespace
{

// Adapts a plain function to the backend's clock interface, so the caller can control the time the
// service sees.
class FunctionClock final : public backend::Clock
{
public:
    explicit FunctionClock(std::function<std::int64_t()> now) : _now(std::move(now)) {}
    std::int64_t NowMs() const override { return _now(); }

private:
    std::function<std::int64_t()> _now;
};

} // namespace

struct EmbeddedBackend::Parts
{
    // Declared before the service so that it is destroyed after it: the service was given a raw
    // pointer to this clock.
    std::unique_ptr<backend::Clock> clock;
    std::unique_ptr<backend::BackendService> service;
};

std::unique_ptr<EmbeddedBackend> EmbeddedBackend::Start(const Settings& settings)
{
    backend::BackendSettings server;
    server.titleId = settings.titleId;
    server.listenHost = "127.0.0.1";
    // Port 0 asks the system for any free port, so the address is known only after the start and
    // must be read from url().
    server.listenPort = 0;
    server.database = "sqlite:" + settings.databaseFile.string();
    server.contentDir = settings.contentDir.string();
    server.workerThreads = settings.workerThreads;
    server.rngSeed = settings.rngSeed;
    server.debugRewards = settings.allowDebugRewards ? backend::eDebugRewards::All : backend::eDebugRewards::Off;
    if (settings.logToStandardOutput)
        backend::BackendLog::SetStream(stdout);
    auto parts = std::make_unique<Parts>();
    if (settings.nowMs)
        parts->clock = std::make_unique<FunctionClock>(settings.nowMs);
    // Without a time function the clock pointer passed here is null.
    parts->service = backend::BackendService::Start(server, parts->clock.get());
    return std::unique_ptr<EmbeddedBackend>(new EmbeddedBackend(std::move(parts)));
}

EmbeddedBackend::EmbeddedBackend(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

EmbeddedBackend::~EmbeddedBackend()
{
    if (_parts && _parts->service)
        _parts->service->Stop();
}

std::string EmbeddedBackend::url() const
{
    return _parts->service->url();
}

} // namespace sf
