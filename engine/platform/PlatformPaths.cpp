/*
 * Resolves the persistent and content folders on first use and remembers each in a function-local
 * static slot. An override fills the same slot, so the default lookup is skipped once one is set.
 * Reset empties both, and the next request looks them up again.
 */
#include "engine/platform/PlatformPaths.h"

#include "engine/assets/AssetCatalog.h"

#include <SDL.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace sf
{
namespace
{

std::optional<std::filesystem::path>& PersistentSlot()
{
    static std::optional<std::filesystem::path> slot;
    return slot;
}

std::optional<std::filesystem::path>& DataSlot()
{
    static std::optional<std::filesystem::path> slot;
    return slot;
}

std::filesystem::path FindPreferencePath()
{
    // SDL_GetPrefPath needs no initialised subsystem, so it serves headless runs too.
    char* raw = SDL_GetPrefPath("Saltfire", "Saltfire");
    if (raw == nullptr)
        throw std::runtime_error(std::string("no persistent data folder: ") + SDL_GetError() +
                                 " (pass --data-dir DIR)");
    // Copied before SDL_free, since SDL allocated the string and the caller must release it.
    std::filesystem::path path(raw);
    SDL_free(raw);
    return path;
}

} // namespace

const std::filesystem::path& PlatformPaths::persistentDataPath()
{
    auto& slot = PersistentSlot();
    // If the lookup throws, the slot stays empty and the next call tries again.
    if (!slot)
        slot = FindPreferencePath();
    std::error_code error;
    // Runs on every call, so an overridden folder is created too; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(*slot, error);
    if (error)
        throw std::runtime_error("cannot create the data folder '" + slot->string() + "': " + error.message());
    return *slot;
}

void PlatformPaths::SetPersistentDataPath(std::filesystem::path path)
{
    // Made absolute now, so a later change of working directory cannot move the folder.
    PersistentSlot() = std::filesystem::absolute(path).lexically_normal();
}

const std::filesystem::path& PlatformPaths::dataPath()
{
    auto& slot = DataSlot();
    if (!slot)
        slot = AssetCatalog::FindDefaultRoot();
    return *slot;
}

void PlatformPaths::SetDataPath(std::filesystem::path path)
{
    DataSlot() = std::filesystem::absolute(path).lexically_normal();
}

void PlatformPaths::Reset()
{
    PersistentSlot().reset();
    DataSlot().reset();
}

} // namespace sf
