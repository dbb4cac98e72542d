#pragma once
// The game server inside the game's process: loopback only, an ephemeral port, a SQLite file. Callers see
// none of the service's own headers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sf
{

class EmbeddedBackend
{
public:
    struct Settings
    {
        std::string titleId;
        std::filesystem::path databaseFile;
        std::filesystem::path contentDir;
        int workerThreads = 4;
        std::optional<std::uint64_t> rngSeed;
        // Server time in UTC milliseconds, for tests that move time by hand; the system clock when empty.
        std::function<std::int64_t()> nowMs;
        // The debug reward function for every account (tests of the debug tools); refused when false.
        bool allowDebugRewards = false;
        // The server's log lines on stdout instead of stderr (scripted play keeps stderr for its verdict).
        bool logToStandardOutput = false;
    };

    // Throws std::runtime_error with the reason (bad content, an unusable database, no free port).
    static std::unique_ptr<EmbeddedBackend> Start(const Settings& settings);
    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // http://127.0.0.1:port
    std::string url() const;

private:
    struct Parts;
    explicit EmbeddedBackend(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> _parts;
};

} // namespace sf
