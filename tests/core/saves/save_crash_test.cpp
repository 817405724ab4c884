#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "core/saves/save_service.h"
#include "core/saves/save_test_folder.h"
#include "core/saves/test_records.h"

namespace lv {
namespace {

using SaveCrashTest = test::SaveTestFolder;

test::EveryKindRecord BigRecord(char fill, int32_t count) {
    test::EveryKindRecord record = test::FilledRecord();
    record._count = count;
    record._bytes.assign(4 << 20, static_cast<uint8_t>(fill));
    record._names.assign(2000, std::string(40, fill));
    return record;
}

// The process is killed at random moments while it saves one large record over and over, alternating between two
// versions. After each kill the file must hold one version or the other, whole.
TEST_F(SaveCrashTest, KilledWhileSavingLeavesTheOldRecordOrTheNew) {
    const test::EveryKindRecord first = BigRecord('a', 1);
    const test::EveryKindRecord second = BigRecord('b', 2);
    SaveService(_data).Save(first, "Big");
    std::mt19937 random(20260301);
    std::uniform_int_distribution<int> pause(1000, 60000);  // microseconds
    int killedMidWrite = 0;
    int secondSeen = 0;
    for (int round = 0; round < 60; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                SaveService saves(_data);
                for (int i = 0;; ++i) {
                    saves.Save(i % 2 == 0 ? second : first, "Big");
                }
            } catch (...) {
            }
            _exit(1);
        }
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself in round " << round;
        if (std::filesystem::exists(_saves / ".saving-Big")) {
            ++killedMidWrite;
        }

        SaveService restarted(_data);
        test::EveryKindRecord read = restarted.Load<test::EveryKindRecord>("Big");
        const test::EveryKindRecord& expected = read._count == 1 ? first : second;
        ASSERT_TRUE(read == expected) << "round " << round;
        secondSeen += read._count == 2 ? 1 : 0;
        ASSERT_EQ(restarted.Folder().List(), std::vector<std::string>{"Big"});
    }
    // Else the kills never hit a write, or no save ever completed, and the test proves nothing.
    EXPECT_GT(killedMidWrite, 0);
    EXPECT_GT(secondSeen, 0);
    RecordProperty("killedMidWrite", killedMidWrite);
    RecordProperty("secondSeen", secondSeen);
}

}  // namespace
}  // namespace lv
