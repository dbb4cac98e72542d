#pragma once
// The folders the game reads and writes: the persistent data folder (saves, caches, the embedded
// backend's database) and the app's data folder (where the shipped content lives).

#include <filesystem>

namespace sf
{

class PlatformPaths
{
public:
    // The user's preference folder for the game, created if missing; `--data-dir` replaces it.
    // Throws std::runtime_error when no writable folder can be had.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // The folder that holds the shipped content: the assets root.
    static const std::filesystem::path& dataPath();
    static void SetDataPath(std::filesystem::path path);

    // Forgets both overrides and the cached folders; for tests.
    static void Reset();
};

} // namespace sf
