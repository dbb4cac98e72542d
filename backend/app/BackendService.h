// Runs the game backend inside a process: the saltfire-backend program wraps it, and the game embeds it on a
// loopback port with a SQLite file in its data folder when no backend address is given.
#pragma once

#include "backend/core/BackendSettings.h"

#include <memory>
#include <string>

namespace sf::backend
{

class Clock;

class BackendService
{
public:
    // Loads and checks the content, opens (and migrates) the database and starts listening. A `listenPort` of 0
    // picks a free port; port() reports it. `clock` is for tests and must outlive the service. Throws
    // std::runtime_error with the reason on bad content, an unusable database or a taken address.
    static std::unique_ptr<BackendService> Start(const BackendSettings& settings, const Clock* clock = nullptr);

    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    // Stops accepting requests and waits for those in flight. Also done by the destructor.
    void Stop();

    int port() const;
    // http://host:port, or https:// with TLS.
    std::string url() const;

    struct Parts;

private:
    explicit BackendService(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> _parts;
};

} // namespace sf::backend
