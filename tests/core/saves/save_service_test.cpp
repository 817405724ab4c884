/*
 * Runs SaveService and BinarySerializer against a real temporary folder and checks both what they
 * return and which files are left on disk. Records go in through Save and come back through Load,
 * while GetAllSaveData and SetSaveData move the whole folder as a map from file name to Base64
 * text. LoadOrFresh sits on top of either class and turns an unreadable file into a fresh record.
 * The tests also pin down how a problem is reported: names passed in by code throw, entries of a
 * text map only warn, and types that cannot be saved log an error.
 */
#include "core/saves/save_service.h"

#include <gtest/gtest.h>

#include "core/saves/base64.h"
#include "core/saves/binary_serializer.h"
#include "core/saves/load_or_fresh.h"
#include "core/saves/save_test_folder.h"
#include "core/saves/test_records.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using eng::LogLevel;
using test::EveryKindRecord;
using test::SettingsRecord;

// The first letter is the Cyrillic capital Es (U+0421), as in the collectibles' file name.
const std::string kCyrillicName = "\xD0\xA1ollectibles";

// Has neither kSaveName nor Describe, which makes it unfit for saving. It stands at namespace
// scope because a test below expects its qualified name in the log.
struct Loose {
    int _value = 0;
};

using SaveServiceTest = test::SaveTestFolder;

TEST_F(SaveServiceTest, NeverSavedGivesTheFreshRecordSilently) {
    SaveService saves(_data);
    eng::LogCapture log;
    EXPECT_FALSE(saves.HasSaved("Settings"));
    EXPECT_TRUE(saves.Load<EveryKindRecord>("Settings") == EveryKindRecord{});
    EXPECT_TRUE(log.Lines().empty());
    // Asking and loading must not create the folder; only a save does.
    EXPECT_FALSE(fs::exists(_saves));
}

TEST_F(SaveServiceTest, FirstSaveCreatesTheFolderAndOnlyThatFile) {
    SaveService saves(_data);
    saves.Save(test::FilledRecord(), "EveryKind");
    EXPECT_TRUE(saves.HasSaved("EveryKind"));
    EXPECT_FALSE(saves.HasSaved("Settings"));
    // The exact list also shows that no temporary file stays behind after a save.
    EXPECT_EQ(FilesUnder(_data), std::vector<std::string>{"GameData/EveryKind"});
    EXPECT_TRUE(saves.Load<EveryKindRecord>("EveryKind") == test::FilledRecord());

    SettingsRecord quiet;
    quiet._soundEnabled = false;
    saves.Save(quiet, "EveryKind");  // a whole file replaced by another record
    // The second record is much shorter than the first. If the tail of the old file survived, this
    // load would throw, because bytes after the end of a stream are refused.
    EXPECT_EQ(saves.Load<SettingsRecord>("EveryKind"), quiet);
    EXPECT_EQ(FilesUnder(_data), std::vector<std::string>{"GameData/EveryKind"});
}

TEST_F(SaveServiceTest, SerializerSharesTheFolderAndFormat) {
    SaveService saves(_data);
    BinarySerializer serializer(_data);
    std::vector<test::BoughtItemRecord> unlocks = {{"Crown", {1}}};
    serializer.Save(unlocks, "HatDatabase");
    EXPECT_TRUE(saves.HasSaved("HatDatabase"));
    // Each class reads what the other wrote, here and below in the opposite direction, so code may
    // use either for the same file.
    EXPECT_EQ(saves.Load<std::vector<test::BoughtItemRecord>>("HatDatabase"), unlocks);
    saves.Save(SettingsRecord{}, "Settings");
    EXPECT_EQ(serializer.Load<SettingsRecord>("Settings"), SettingsRecord{});
    EXPECT_TRUE(serializer.Load<EveryKindRecord>("Missing") == EveryKindRecord{});
}

TEST_F(SaveServiceTest, TheFolderAsTextWritesBackByteForByte) {
    SaveService saves(_data);
    saves.Save(SettingsRecord{}, "Settings");
    saves.Save(test::FilledRecord(), kCyrillicName);
    BinarySerializer(_data).Save(std::vector<test::BoughtItemRecord>{{"Bow", {}}}, "HatDatabase");
    // Compares raw bytes, not records, so that a file which was decoded and encoded anew with any
    // difference would show up.
    std::map<std::string, std::vector<uint8_t>> before;
    for (const auto& name : {std::string("Settings"), kCyrillicName, std::string("HatDatabase")}) {
        before[name] = FileBytes(_saves / name);
    }

    std::map<std::string, std::string> all = saves.GetAllSaveData();
    ASSERT_EQ(all.size(), 3u);
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(all.contains(name)) << name;
        EXPECT_EQ(all[name], EncodeBase64(bytes));
    }

    // Two files are gone and HatDatabase is still there, so writing back has to both create and
    // replace files.
    fs::remove(_saves / "Settings");
    fs::remove(_saves / kCyrillicName);
    WriteBytes(_saves / "Unnamed", {1, 2, 3});
    saves.SetSaveData(all);
    for (const auto& [name, bytes] : before) {
        EXPECT_EQ(FileBytes(_saves / name), bytes) << name;
    }
    EXPECT_TRUE(saves.Load<EveryKindRecord>(kCyrillicName) == test::FilledRecord());
    // The three bytes in it are no valid save; HasSaved answers for the presence of the file, not
    // for its content.
    EXPECT_TRUE(saves.HasSaved("Unnamed"));  // files the text does not name stay
}

TEST_F(SaveServiceTest, SetSaveDataWarnsOncePerBadEntryAndWritesTheRest) {
    SaveService saves(_data);
    // The folder has to exist first, since without it SetSaveData writes nothing at all, not even
    // the good entries.
    saves.Save(SettingsRecord{}, "Settings");
    std::string good = EncodeBase64(std::vector<uint8_t>{7, 8, 9});
    // Two entries are fine and nine are not: one has bad text, the others have names that are
    // empty, mean a folder, contain a separator or a NUL, or belong to the temporary files.
    std::map<std::string, std::string> data = {
        {"Good", good},
        {"Other", good},
        {"Bad", "not Base64!"},
        {"", good},
        {".", good},
        {"..", good},
        {"../Escaped", good},
        {"Sub/File", good},
        {"..\\Escaped", good},
        {std::string("Nul\0Name", 8), good},
        {".saving-Settings", good},
    };
    eng::LogCapture log;
    saves.SetSaveData(data);
    EXPECT_EQ(log.Count(LogLevel::Warning), 9);
    // Together with the count above, this shows that nothing but the nine warnings was logged.
    EXPECT_EQ(log.Lines().size(), 9u);
    EXPECT_TRUE(log.Contains("'Bad' was not written: Not valid Base64", LogLevel::Warning));
    EXPECT_EQ(FileBytes(_saves / "Good"), (std::vector<uint8_t>{7, 8, 9}));
    // "../Escaped" would have landed in _data, next to GameData, and so would appear in this list.
    EXPECT_EQ(FilesUnder(_data), (std::vector<std::string>{"GameData/Good", "GameData/Other", "GameData/Settings"}));
}

TEST_F(SaveServiceTest, WithoutTheFolderTheTextIsNeitherListedNorWritten) {
    SaveService saves(_data);
    // A missing folder is an error here, whereas an existing but empty one gives an empty map, as
    // LoadOrFreshSetsDamagedFilesAsideAndGoesOn shows.
    EXPECT_THROW((void)saves.GetAllSaveData(), SaveError);
    std::string good = EncodeBase64(std::vector<uint8_t>{1});
    eng::LogCapture log;
    saves.SetSaveData({{"Money", good}, {"Settings", good}, {"Bad", "%%%%"}});
    // One warning per entry, the two valid ones included: unlike Save, SetSaveData does not create
    // the folder.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_FALSE(fs::exists(_saves));
}

TEST_F(SaveServiceTest, NamesFromCodeStayInTheFolder) {
    SaveService saves(_data);
    for (std::string name : {"../Escaped", "", "Sub/File", ".saving-Money"}) {
        // A bad name in code throws, while the same name in a text map is skipped with a warning.
        // Load refuses it too and does not treat it as a file that was never saved.
        EXPECT_THROW(saves.Save(SettingsRecord{}, name), SaveError) << name;
        EXPECT_THROW((void)saves.Load<SettingsRecord>(name), SaveError) << name;
    }
    EXPECT_FALSE(fs::exists(_data / "Escaped"));
}

TEST_F(SaveServiceTest, TypesNotDeclaredSerializableAreNeitherWrittenNorRead) {
    SaveService saves(_data);
    BinarySerializer serializer(_data);
    eng::LogCapture log;
    saves.Save(Loose{5}, "Loose");
    serializer.Save(Loose{5}, "Loose");
    // Must be checked before the next line, because WriteBytes creates the folder.
    EXPECT_FALSE(fs::exists(_saves));
    // Puts a well-formed save under the name, so that the zeros below come from refusing the type
    // and not from a missing file.
    WriteBytes(_saves / "Loose", EncodeSave(SettingsRecord{}));
    EXPECT_EQ(saves.Load<Loose>("Loose")._value, 0);
    EXPECT_EQ(serializer.Load<Loose>("Loose")._value, 0);
    // One error for each of the two saves and two loads.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("lv::(anonymous namespace)::Loose is not marked as serializable", LogLevel::Error));
}

TEST_F(SaveServiceTest, TemporariesAreNeverSaveFilesAndLeftoversGo) {
    SaveService saves(_data);
    saves.Save(SettingsRecord{}, "Settings");
    WriteBytes(_saves / ".saving-Settings", {1, 2});  // as a crash in the middle of a save leaves it
    WriteBytes(_saves / "Odd\\Name", {3});            // no save could be called that, nor written back
    // Neither the leftover nor the name with a backslash is listed; only Settings counts.
    EXPECT_EQ(saves.GetAllSaveData().size(), 1u);
    EXPECT_EQ(saves.Load<SettingsRecord>("Settings"), SettingsRecord{});
    // Constructing a service on the folder clears the leftover temporary. The oddly named file is
    // not a temporary and stays.
    SaveService restarted(_data);
    EXPECT_EQ(FilesUnder(_data), (std::vector<std::string>{"GameData/Odd\\Name", "GameData/Settings"}));
}

TEST_F(SaveServiceTest, LoadOrFreshSetsDamagedFilesAsideAndGoesOn) {
    // Not used by name again, but it must live through the test: the names of files set aside take
    // their time from its clock. The clock stands at 12:05:09 on 1 March 2026, which gives
    // "20260301-120509".
    eng::Engine engine(std::make_unique<eng::VirtualClock>(eng::LocalDateTime{2026, 3, 1, 12, 5, 9}));
    SaveService saves(_data);
    std::vector<uint8_t> whole = EncodeSave(test::FilledRecord());
    // The first three are not complete streams. The last is a sound file, but of another class,
    // and is set aside all the same.
    const std::pair<std::string, std::vector<uint8_t>> damages[] = {
        {"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))},
        {"garbage", {'h', 'e', 'l', 'l', 'o'}},
        {"empty", {}},
        {"another record", EncodeSave(SettingsRecord{})},
    };
    auto fresh = [] {
        EveryKindRecord record;
        // Differs from the default 0, so the check below can tell that this function made the
        // record.
        record._count = 10000;
        return record;
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        WriteBytes(_saves / "EveryKind", bytes);
        // A plain Load only throws and leaves the file where it is, so LoadOrFresh still finds it
        // afterwards.
        EXPECT_THROW((void)saves.Load<EveryKindRecord>("EveryKind"), SaveFormatError);
        eng::LogCapture log;
        EXPECT_EQ(LoadOrFresh<EveryKindRecord>(saves, "EveryKind", fresh)._count, 10000);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Save file EveryKind could not be read", LogLevel::Error));
        // The file has been moved away, so the next start sees a save that was never made instead
        // of the same damage again.
        EXPECT_FALSE(saves.HasSaved("EveryKind"));
    }
    // Kept outside the save folder, so the cloud copy never carries them, and named by the engine's clock.
    EXPECT_TRUE(saves.GetAllSaveData().empty());
    // All four fall into the same second, so the later ones get -2, -3 and -4 instead of replacing
    // an earlier file.
    EXPECT_EQ(FilesUnder(_data / "GameData.damaged"),
              (std::vector<std::string>{"EveryKind.20260301-120509", "EveryKind.20260301-120509-2",
                                        "EveryKind.20260301-120509-3", "EveryKind.20260301-120509-4"}));
    EXPECT_EQ(FileBytes(_data / "GameData.damaged/EveryKind.20260301-120509"), damages[0].second);

    BinarySerializer serializer(_data);
    WriteBytes(_saves / "HatDatabase", {0});
    // Without a function for the fresh value, the default-constructed one is returned, here an
    // empty list.
    EXPECT_TRUE(LoadOrFresh<std::vector<test::BoughtItemRecord>>(serializer, "HatDatabase").empty());
    EXPECT_FALSE(serializer.HasSaved("HatDatabase"));
}

TEST_F(SaveServiceTest, LoadOrFreshLoadsWhatIsThere) {
    SaveService saves(_data);
    SettingsRecord quiet;
    quiet._musicEnabled = false;
    saves.Save(quiet, "Settings");
    eng::LogCapture log;
    EXPECT_EQ(LoadOrFresh<SettingsRecord>(saves, "Settings"), quiet);
    EXPECT_TRUE(LoadOrFresh<SettingsRecord>(saves, "Missing")._musicEnabled);
    // Neither a good file nor a missing one is worth a log line; only damage is.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace lv
