/*
 * Drives the save data controller against real files in a temporary folder and checks what ends up
 * on disk. Adding a new controller to the same world plays a new launch, and one world tick plays
 * a frame, at whose end marked data is written. The tests load, change values, mark them, tick,
 * then compare the exact file text and count the logged saves. Interrupted saves are played by a
 * hook that throws at a named write step. LoadAppData has to succeed before user() is used, since
 * it is null after a failed load.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/save/SaveDataController.h"
#include "tests/game/content/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace sf
{
namespace
{

namespace fs = std::filesystem;

// The fixed 4 and the [89ab] are the version and variant digits of a random UUID. The match covers
// the whole text, so an extra field or a trailing newline fails it.
const std::regex kFirstLaunchUser(
    R"(\{"id":"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}","language":1,"policyAcceptance":\{\}\})");
// Compared as text, so field order and the spelling 1.0 matter. An unset render quality is not
// written at all.
constexpr const char* kDefaultSettings = R"({"soundtrackVolume":1.0,"sfxVolume":1.0})";
constexpr const char* kKnownUser =
    R"({"id":"0b5e3c1a-2f4d-4a6b-9c8d-7e6f5a4b3c2d","language":1,"policyAcceptance":{}})";
// Must stay equal to the id inside kKnownUser.
constexpr const char* kKnownId = "0b5e3c1a-2f4d-4a6b-9c8d-7e6f5a4b3c2d";

class SaveDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random suffix keeps runs at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("saltfire-save-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        scene = &world.CreateScene("App");
    }
    void TearDown() override
    {
        // The hook is static and would outlive this fixture, so it is cleared even when a test
        // stopped before doing so itself.
        SaveData::SetWriteStepHookForTesting({});
        fs::remove_all(folder);
    }

    // A fresh controller, as on a new launch.
    SaveDataController& Launch()
    {
        // The counter gives each launch its own object name. Earlier controllers stay in the world
        // and are ticked along with the new one.
        GameObject* app = world.CreateObject("App" + std::to_string(++launches), nullptr, scene);
        return *app->AddComponent<SaveDataController>();
    }
    std::string Read(const std::string& name) const
    {
        // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
        // string, so a missing file shows up as a failed comparison.
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next line runs.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::size_t Saves(const std::string& fileName) const
    {
        std::size_t n = 0;
        // Counts over the whole test, across launches, and matches the full path, so the two save
        // files are told apart.
        for (const auto& entry : log.entries)
            n += entry.channel == "Save Data" && entry.text == "Save: " + (folder / fileName).string() ? 1 : 0;
        return n;
    }
    void EndFrame() { world.Tick(0.02f); }

    fs::path folder;
    World world;
    Scene* scene = nullptr;
    int launches = 0;
    LogCapture log;
};

TEST_F(SaveDataTest, FirstLaunchWritesBothFilesWithDefaultsAndTheNextKeepsTheId)
{
    SaveDataController& first = Launch();
    first.LoadAppData(folder.string());
    // Read without a tick in between: creating the files is part of LoadAppData and does not wait
    // for the frame's end.
    const std::string user = Read(UserSaveData::kFileName);
    EXPECT_TRUE(std::regex_match(user, kFirstLaunchUser)) << user;
    EXPECT_EQ(Read(SettingsSaveData::kFileName), kDefaultSettings);
    EXPECT_FALSE(first.user()->isMarkedForSave());

    SaveDataController& second = Launch();
    second.LoadAppData(folder.string());
    EXPECT_EQ(second.user()->id, first.user()->id);
    EndFrame();
    EXPECT_EQ(Read(UserSaveData::kFileName), user);
    // The one save counted here is the first launch's; the second launch and its tick add none.
    EXPECT_EQ(Saves(UserSaveData::kFileName), 1u) << "a clean load writes nothing";
}

TEST_F(SaveDataTest, MarksAreWrittenOnceAtTheEndOfTheirFrame)
{
    SaveDataController& saves = Launch();
    saves.LoadAppData(folder.string());
    EndFrame();

    saves.user()->AcceptPolicy(eUserPolicyType::PrivacyPolicy);
    EXPECT_TRUE(saves.user()->IsPolicyAccepted(eUserPolicyType::PrivacyPolicy));
    saves.user()->MarkForSave();
    // The settings are marked twice with different values in between. The write takes the state at
    // the frame's end, so the soundtrack ends at 1.0 and the effects at 0.0, in a single save.
    saves.settings()->SetSoundtrackMuted(true);
    saves.settings()->MarkForSave();
    saves.settings()->SetSoundtrackMuted(false);
    saves.settings()->SetSfxMuted(true);
    saves.settings()->MarkForSave();
    EndFrame();
    // The second tick shows that the write cleared the marks; otherwise the counts below would be
    // 3.
    EndFrame();

    EXPECT_EQ(Read(UserSaveData::kFileName),
              R"({"id":")" + saves.user()->id + R"(","language":1,"policyAcceptance":{"PrivacyPolicy":true}})");
    EXPECT_EQ(Read(SettingsSaveData::kFileName), R"({"soundtrackVolume":1.0,"sfxVolume":0.0})");
    EXPECT_EQ(Saves(UserSaveData::kFileName), 2u) << "one at creation, one for the marked frame";
    EXPECT_EQ(Saves(SettingsSaveData::kFileName), 2u);
    EXPECT_TRUE(saves.settings()->IsSfxMuted());
    EXPECT_FALSE(saves.settings()->IsSoundtrackMuted());
}

// Marks in the latest late update of the frame still make that frame's write.
class LateMarker : public Component
{
public:
    static constexpr int kExecutionOrder = 10000;
    SaveDataController* saves = nullptr;
    bool mark = false;

protected:
    void LateUpdate() override
    {
        // The user data is null until a load has succeeded, and this component may be ticked
        // before that.
        if (mark && saves->user() != nullptr)
            saves->user()->MarkForSave();
        // One mark per request, so later frames stay clean.
        mark = false;
    }
};

TEST_F(SaveDataTest, AMarkFromTheLastLateUpdateIsWrittenInTheSameFrame)
{
    SaveDataController& saves = Launch();
    saves.LoadAppData(folder.string());
    auto* marker = saves.gameObject().AddComponent<LateMarker>();
    marker->saves = &saves;
    EndFrame();
    // The change is made before the tick, but the mark comes from inside it, at the late update.
    saves.user()->AcceptPolicy(eUserPolicyType::PrivacyPolicy);
    marker->mark = true;
    EndFrame();
    EXPECT_NE(Read(UserSaveData::kFileName).find("PrivacyPolicy"), std::string::npos);
}

TEST_F(SaveDataTest, PartialFilesKeepWhatTheyHoldAndAMadeUpIdIsWrittenBack)
{
    struct Case
    {
        const char* file;
        bool keepsId;
    };
    // The first case has an id but no language, which must read as en, and a policy name the game
    // does not know. The others lack a usable id in three ways: missing, null and empty. Each of
    // those gets a new id and is marked, so that the id reaches the disk.
    const std::vector<Case> cases{
        {R"({"id":"0b5e3c1a-2f4d-4a6b-9c8d-7e6f5a4b3c2d","policyAcceptance":{"PrivacyPolicy":true,"Cookies":true}})",
         true},
        {R"({"language":1})", false},
        {R"({"id":null,"language":1})", false},
        {R"({"id":"","language":1,"extra":[1,2]})", false},
    };
    for (const Case& c : cases)
    {
        Write(UserSaveData::kFileName, c.file);
        SaveDataController& saves = Launch();
        saves.LoadAppData(folder.string());
        EXPECT_EQ(saves.user()->language, eLanguageType::en);
        EXPECT_EQ(saves.user()->id == kKnownId, c.keepsId) << c.file;
        EXPECT_EQ(saves.user()->isMarkedForSave(), !c.keepsId) << c.file;
        EndFrame();
        // Loads what the tick has just written. Without that write a made-up id would change at
        // each launch.
        SaveDataController& next = Launch();
        next.LoadAppData(folder.string());
        EXPECT_EQ(next.user()->id, saves.user()->id) << c.file << ": the id lasts to the next launch";
    }
    EXPECT_EQ(Read(UserSaveData::kFileName).find("Cookies"), std::string::npos) << "unknown policies are left out";
}

TEST_F(SaveDataTest, AWriteKilledHalfwayLeavesTheOldFileOrItsBackup)
{
    // The write passes both named steps before it replaces the main file, so stopping at either
    // one must leave the old text in place.
    for (const char* step : {"temporary-written", "backup-copied"})
    {
        Write(UserSaveData::kFileName, kKnownUser);
        SaveDataController& saves = Launch();
        saves.LoadAppData(folder.string());
        saves.user()->AcceptPolicy(eUserPolicyType::PrivacyPolicy);
        saves.user()->MarkForSave();
        SaveData::SetWriteStepHookForTesting(
            [step](const std::string& at)
            {
                if (at == step)
                    throw std::runtime_error("killed");
            });
        // TrySave is called directly so the exception reaches the test. The mark has to survive
        // it, or the change would be lost without another try.
        EXPECT_THROW(saves.user()->TrySave(), std::runtime_error);
        SaveData::SetWriteStepHookForTesting({});
        EXPECT_TRUE(saves.user()->isMarkedForSave());
        EXPECT_EQ(Read(UserSaveData::kFileName), kKnownUser) << step;
    }

    // The in-place writer of old could leave an empty file behind; the backup then stands in.
    Write(UserSaveData::kFileName, "");
    // The backup's name is the full file name with .bak added, not a changed extension.
    Write(std::string(UserSaveData::kFileName) + ".bak", kKnownUser);
    SaveDataController& saves = Launch();
    saves.LoadAppData(folder.string());
    EXPECT_EQ(saves.user()->id, kKnownId);
    EXPECT_TRUE(log.Has("Warning", "Save Data", "loaded its backup"));
    EXPECT_TRUE(fs::exists(folder / "UserSaveData.dat.unreadable")) << "the unreadable file is kept, not written over";
    EndFrame();
    EXPECT_EQ(Read(UserSaveData::kFileName), kKnownUser);
}

TEST_F(SaveDataTest, AnUnreadableUserFileWithoutBackupStopsTheLoadAndIsLeftAlone)
{
    const std::string broken = R"({"id":"0b5e3c1a-2f4d)";
    Write(UserSaveData::kFileName, broken);
    Write(std::string(UserSaveData::kFileName) + ".bak", "also broken");
    SaveDataController& saves = Launch();
    // With neither file readable the load throws instead of making up a new identity, which would
    // replace the player's id.
    EXPECT_ANY_THROW(saves.LoadAppData(folder.string()));
    EXPECT_EQ(saves.user(), nullptr);
    EXPECT_EQ(log.Count("Exception"), 1u);
    // A tick after the failed load must cope with missing user data and write nothing over either
    // broken file.
    EndFrame();
    EXPECT_EQ(Read(UserSaveData::kFileName), broken);
    EXPECT_EQ(Read(std::string(UserSaveData::kFileName) + ".bak"), "also broken");
    // The load stops at the user file, before the settings are created.
    EXPECT_FALSE(fs::exists(folder / SettingsSaveData::kFileName));
}

TEST_F(SaveDataTest, AnUnreadableSettingsFileFallsBackToDefaults)
{
    // Valid JSON with a value of the wrong type counts as unreadable too. Settings can be rebuilt
    // from defaults, so here the load goes on, and the defaults are on disk after the next tick.
    Write(SettingsSaveData::kFileName, R"({"soundtrackVolume":"loud"})");
    SaveDataController& saves = Launch();
    saves.LoadAppData(folder.string());
    EXPECT_TRUE(log.Has("Warning", "Save Data", "using the defaults"));
    EXPECT_FALSE(saves.settings()->IsSoundtrackMuted());
    EndFrame();
    EXPECT_EQ(Read(SettingsSaveData::kFileName), kDefaultSettings);
}

TEST_F(SaveDataTest, TheRenderQualityIsKeptWithTheSettingsOnceChosen)
{
    Write(SettingsSaveData::kFileName, R"({"soundtrackVolume":1.0,"sfxVolume":1.0,"renderQuality":"low"})");
    SaveDataController& saves = Launch();
    saves.LoadAppData(folder.string());
    EXPECT_EQ(saves.settings()->renderQuality, "low");
    saves.settings()->renderQuality = "high";
    saves.settings()->MarkForSave();
    EndFrame();
    EXPECT_EQ(Read(SettingsSaveData::kFileName), R"({"soundtrackVolume":1.0,"sfxVolume":1.0,"renderQuality":"high"})");
}

TEST_F(SaveDataTest, AFailingUserWriteDoesNotStopTheSettingsWrite)
{
    SaveDataController& saves = Launch();
    saves.LoadAppData(folder.string());
    fs::remove(folder / UserSaveData::kFileName);
    // A directory at the file's path makes the user write fail while the settings path stays
    // writable.
    fs::create_directory(folder / UserSaveData::kFileName);
    saves.MarkAppDataForSave();
    // Changed after the mark and still written, because the values are taken when the frame ends.
    saves.settings()->SetSfxMuted(true);
    EndFrame();
    EXPECT_EQ(Read(SettingsSaveData::kFileName), R"({"soundtrackVolume":1.0,"sfxVolume":0.0})");
    EXPECT_TRUE(saves.user()->isMarkedForSave()) << "tried again next frame";
    EXPECT_TRUE(log.Has("Error", "Save Data", "Save failed, retrying next frame"));

    // This removes the empty directory, so the retry in the next tick can succeed without a new
    // mark.
    fs::remove(folder / UserSaveData::kFileName);
    EndFrame();
    EXPECT_FALSE(saves.user()->isMarkedForSave());
    EXPECT_NE(Read(UserSaveData::kFileName).find(saves.user()->id), std::string::npos);
}

TEST_F(SaveDataTest, ClearingGivesTheUserANewIdentity)
{
    SaveDataController& saves = Launch();
    saves.LoadAppData(folder.string());
    const std::string before = saves.user()->id;
    saves.settings()->SetSfxMuted(true);
    saves.settings()->MarkForSave();
    EndFrame();
    saves.ClearAppData();
    // No tick is needed: clearing has already replaced the data in memory and written both files
    // when it returns.
    EXPECT_NE(saves.user()->id, before);
    EXPECT_NE(Read(UserSaveData::kFileName).find(saves.user()->id), std::string::npos);
    EXPECT_EQ(Read(SettingsSaveData::kFileName), kDefaultSettings);
    EXPECT_TRUE(log.Has("Log", "Save Data", "Delete: " + (folder / UserSaveData::kFileName).string()));
}

TEST(SettingsSaveDataTest, OnlyZeroCountsAsMuted)
{
    SettingsSaveData settings;
    // Negative zero counts as zero. 1e-44f is a denormal, about seven times the smallest positive
    // float, and still counts as muted, while 1e-30f does not, so the limit lies between those
    // two.
    const std::vector<std::pair<float, bool>> cases{{0.0f, true},    {-0.0f, true},   {1e-44f, true},
                                                    {1e-30f, false}, {0.001f, false}, {1.0f, false}};
    for (const auto& [volume, muted] : cases)
    {
        settings.soundtrackVolume = volume;
        EXPECT_EQ(settings.IsSoundtrackMuted(), muted) << volume;
    }
}

} // namespace
} // namespace sf
