/*
 * Loads and writes one save record as a JSON file, with derived classes supplying the file name,
 * the defaults and the conversion to and from JSON. LoadFrom sets the storage folder that the
 * other paths are built from, so it has to run before a save or delete. Reading falls back to the
 * backup, and saving works in steps ordered so that a failure between them leaves a complete file
 * behind.
 */
#include "game/save/SaveData.h"

#include "engine/core/DebugEx.h"
#include "engine/core/DurableFile.h"
#include "game/log/DebugLoggerChannels.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace sf
{

namespace
{
// One hook for the whole process, shared by all records. An empty function means no hook.
std::function<void(const std::string&)>& WriteStepHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

void Step(const std::string& step)
{
    if (WriteStepHook())
        WriteStepHook()(step);
}

} // namespace

void SaveData::SetWriteStepHookForTesting(std::function<void(const std::string& step)> hook)
{
    WriteStepHook() = std::move(hook);
}

std::string SaveData::GetFilePath() const
{
    // Without a file name the path is empty, not the bare folder.
    const std::string name = fileName();
    return name.empty() ? std::string() : _storagePath + "/" + name;
}

std::string SaveData::ToFileText() const
{
    return ToJson().dump();
}

void SaveData::TrySave()
{
    if (_isMarkedForSave)
        Save();
}

void SaveData::Delete()
{
    const std::string path = GetFilePath();
    DebugEx::Log(DebugLoggerChannels::kSaveData, "Delete: " + path);
    // Removing a file that does not exist is not an error; other failures throw. The record in
    // memory and its mark are left as they were.
    std::filesystem::remove(path);
    std::filesystem::remove(path + kBackupSuffix);
}

std::string SaveData::ReadFileText(const std::string& path)
{
    // Binary mode keeps the bytes as written, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return buffer.str();
}

void SaveData::PopulateFromFile(const std::string& path)
{
    // Populate leaves absent members alone, so every attempt starts from the defaults. This also
    // clears values left by a main file that failed halfway before the backup is read.
    SetDefaults();
    const Json document = Json::parse(ReadFileText(path));
    if (!document.is_object())
        throw std::runtime_error(path + ": expected a JSON object");
    Populate(document);
}

void SaveData::LoadFrom(const std::string& storagePath)
{
    _storagePath = storagePath;
    const std::string path = GetFilePath();
    DebugEx::Log(DebugLoggerChannels::kSaveData, "Load: (" + path + ")");
    if (!std::filesystem::exists(path))
    {
        Save();
        return;
    }
    try
    {
        PopulateFromFile(path);
    }
    catch (const std::exception& unreadable)
    {
        // This branch returns early, so it marks the record and runs Clean itself.
        if (MayResetWhenUnreadable())
        {
            DebugEx::LogWarning(DebugLoggerChannels::kSaveData,
                                "Load: " + path + " cannot be read (" + unreadable.what() + "); using the defaults");
            SetDefaults();
            MarkForSave();
            Clean();
            return;
        }
        const std::string backup = path + kBackupSuffix;
        bool restored = false;
        if (std::filesystem::exists(backup))
        {
            // A failure here is swallowed on purpose: the error reported below is the one from the
            // main file.
            try
            {
                PopulateFromFile(backup);
                restored = true;
            }
            catch (const std::exception&)
            {
            }
        }
        if (!restored)
        {
            // The file is left exactly as it is: it may be the only copy of the player's identity.
            DebugEx::LogException(unreadable);
            // The inner handler has ended by now, so this rethrows the main file's error, not the
            // backup's.
            throw;
        }
        // Keep the unreadable file aside rather than writing over it, then write the restored record.
        std::string aside = path + kUnreadableSuffix;
        // Finds a free name: ".unreadable", then ".unreadable1", ".unreadable2" and so on, so
        // earlier copies are kept.
        for (int n = 1; std::filesystem::exists(aside); ++n)
            aside = path + kUnreadableSuffix + std::to_string(n);
        // Moving the file away also protects the backup: the next Save finds nothing at the path
        // and skips its copy step, which would otherwise replace the good backup with the
        // unreadable file.
        std::filesystem::rename(path, aside);
        DebugEx::LogWarning(DebugLoggerChannels::kSaveData, "Load: " + path + " cannot be read (" + unreadable.what() +
                                                                "); loaded its backup, kept it as " + aside);
        MarkForSave();
    }
    if (NeedsWriteBack())
        MarkForSave();
    Clean();
}

void SaveData::Save()
{
    const std::string path = GetFilePath();
    const std::string temporary = path + kTemporarySuffix;
    try
    {
        DebugEx::Log(DebugLoggerChannels::kSaveData, "Save: " + path);
        // The text is built before the disk is touched, so a failed conversion leaves the files
        // alone.
        const std::string text = ToFileText();
        std::filesystem::create_directories(_storagePath);
        WriteDurably(temporary, text);
        Step("temporary-written");
        // A copy, not a move, so the target stays in place until the rename replaces it. On a
        // first save there is nothing to back up.
        if (std::filesystem::exists(path))
            std::filesystem::copy_file(path, path + kBackupSuffix, std::filesystem::copy_options::overwrite_existing);
        Step("backup-copied");
        std::filesystem::rename(temporary, path);
        // The rename is a change to the folder, so the folder has to be synced as well for it to
        // survive a power loss.
        SyncFolder(std::filesystem::path(path).parent_path());
        Step("renamed");
        // Cleared last: an exception in any step above, the hook's included, leaves the record
        // marked.
        _isMarkedForSave = false;
    }
    catch (const std::exception& e)
    {
        DebugEx::LogException(e);
        throw;
    }
}

} // namespace sf
