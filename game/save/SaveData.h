#pragma once
// The base of the local save records: where each lives, the mark that says it changed, and how a record is
// read and written. A write goes to a temporary file beside the target that is flushed and renamed over it,
// with the previous good file kept as "<name>.bak", so a crash mid-write never leaves a broken save.

#include "engine/core/Json.h"

#include <functional>
#include <memory>
#include <string>

namespace sf
{

class SaveData
{
public:
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kTemporarySuffix = ".tmp";
    static constexpr const char* kUnreadableSuffix = ".unreadable";

    virtual ~SaveData() = default;

    void MarkForSave() { _isMarkedForSave = true; }
    bool isMarkedForSave() const { return _isMarkedForSave; }
    // Writes the record if it is marked. Throws on failure, and the mark stays so the next try writes it.
    void TrySave();
    // Deletes the file and its backup.
    void Delete();

    // The storage folder + "/" + the file name; empty for the base.
    virtual std::string GetFilePath() const;
    const std::string& storagePath() const { return _storagePath; }

    // The compact JSON text of the record as it is written.
    std::string ToFileText() const;

protected:
    SaveData() = default;

    virtual void SetDefaults() {}
    // Run after every successful load.
    virtual void Clean() {}
    virtual std::string fileName() const { return {}; }
    virtual Json ToJson() const = 0;
    // Fills a record that already holds its defaults: members present overwrite, absent ones stay, unknown
    // ones are ignored. Throws on a member of the wrong kind.
    virtual void Populate(const Json& document) = 0;
    // After a load: whether the record must be written back (a value was made up that has to last).
    virtual bool NeedsWriteBack() const { return false; }
    // Whether the record can start over from its defaults when its file cannot be read.
    virtual bool MayResetWhenUnreadable() const { return false; }

    // Reads `saveData`'s file into a new T, or creates it with defaults and writes it when there is none.
    // On an unreadable file the backup is tried; failing that the slot is emptied and the error raised
    // (or, for records that may reset, the defaults are used and marked for writing).
    template <typename T> static void Load(const std::string& storagePath, std::unique_ptr<T>& saveData)
    {
        auto record = std::make_unique<T>();
        try
        {
            record->LoadFrom(storagePath);
        }
        catch (...)
        {
            saveData.reset();
            throw;
        }
        saveData = std::move(record);
    }

    void Save();

public:
    // Called between the steps of a write ("temporary-written", "backup-copied", "renamed"); a test throws
    // from it to stand for the process dying at that point.
    static void SetWriteStepHookForTesting(std::function<void(const std::string& step)> hook);

private:
    void LoadFrom(const std::string& storagePath);
    void PopulateFromFile(const std::string& path);
    static std::string ReadFileText(const std::string& path);

    std::string _storagePath;
    bool _isMarkedForSave = false;
};

} // namespace sf
