/*
 * Checks that killing the game while it saves leaves a complete save on disk. For each round the
 * test forks a writer that saves rising numbers and reports each one through a pipe, kills it
 * after a few reports, then compares the file with the last number reported. The write comes
 * before its report, so the file may be one number ahead but never behind. Each round starts from
 * the number the previous one left on disk.
 */
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"
#include "support/TempFolder.h"
#include "template/foundation/SaveData.h"

using templ::SaveData;
using templ::SaveFormat;

namespace {

// Save number n: every key follows from n, so a file mixed from two saves or cut short shows.
SaveData StateOf(std::int32_t n) {
    // About two hundred entries make the document long enough for a cut or a mixture to show when
    // the whole state is compared.
    SaveData data;
    data.Set("Zuvo.LevelService.CurrentLevelNumber", n);
    data.Set("Zuvo.ScoreService.BestScore", n / 3.0);
    data.Set("Zuvo.DataService.IsNewUser", n % 2 == 0);
    for (int i = 0; i < 200; ++i)
        data.Set("Zuvo.CurrencyService.Currencies.Coin" + std::to_string(i), static_cast<double>(n + i));
    return data;
}

// A game that writes save after save, telling the parent each number once it is written.
pid_t StartWriter(const std::filesystem::path& path, SaveFormat format, std::int32_t first, int report) {
    // Returns in the parent alone; the child stays in the loop until it is killed or leaves
    // through _exit, which skips the exit handlers and buffered output inherited from the test
    // program. Codes 2 and 3 tell a failed save from a failed report.
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (std::int32_t n = first;; ++n) {
        if (!engine::AtomicFile::Write(path, StateOf(n).Serialize(format))) ::_exit(2);
        // Four bytes go into a pipe in one piece, so the parent does not see half a number.
        if (::write(report, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

class SaveUnderKill : public ::testing::TestWithParam<SaveFormat> {};

// Killed at a random moment (seeded) of its writes, the game leaves the save it wrote last or the one it
// was writing, never anything else.
TEST_P(SaveUnderKill, SaveAlwaysReadsBackAsTheLastOrTheNextState) {
    const SaveFormat format = GetParam();
    engine::testing::TempFolder folder;
    const auto path = folder / "Save.dat";
    // A complete save exists before the first kill, so the file can be read even if the writer
    // dies during its first write.
    ASSERT_TRUE(engine::AtomicFile::Write(path, StateOf(0).Serialize(format)));
    // The seed repeats the number of reports awaited in each round; the exact moment of the kill
    // still depends on scheduling.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> writesBeforeKill(1, 6);
    std::int32_t onDisk = 0;
    for (int kill = 0; kill < 40; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // The parent closes its own writing end right afterwards. If it stayed open, the reads
        // after the kill would wait forever instead of meeting the end of the pipe.
        const pid_t writer = StartWriter(path, format, onDisk + 1, pipeEnds[1]);
        ASSERT_GT(writer, 0);
        ::close(pipeEnds[1]);
        std::int32_t last = onDisk, n = 0;
        for (int seen = 0, target = writesBeforeKill(random); seen < target;) {
            if (::read(pipeEnds[0], &n, sizeof n) != sizeof n) break;
            last = n;
            ++seen;
        }
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        // Death by signal is required: a writer that ended by itself had a failing save or report,
        // and the round would test nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);
        // Collects reports sent between the last read and the kill. For example, with 6 and 7 read
        // before the kill and 8 still in the pipe, last becomes 8 and the file must hold 8 or 9.
        while (::read(pipeEnds[0], &n, sizeof n) == sizeof n)
            last = n;
        ::close(pipeEnds[0]);

        const auto bytes = engine::AtomicFile::Read(path);
        ASSERT_TRUE(bytes) << "kill " << kill;
        SaveData back;
        ASSERT_NO_THROW(back = SaveData::Deserialize(*bytes, format)) << "kill " << kill;
        const auto* level = back.Find("Zuvo.LevelService.CurrentLevelNumber");
        ASSERT_NE(level, nullptr);
        const std::int32_t stored = std::get<std::int32_t>(*level);
        EXPECT_TRUE(stored == last || stored == last + 1)
            << "kill " << kill << ": " << stored << " after " << last;
        // The number alone could be right in a mixed file, so every other entry is compared with
        // what that number implies.
        EXPECT_EQ(back, StateOf(stored)) << "kill " << kill;
        onDisk = stored;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SaveUnderKill, ::testing::Values(SaveFormat::JSON, SaveFormat::Binary),
                         [](const auto& info) {
                             return info.param == SaveFormat::Binary ? "Binary" : "JSON";
                         });

} // namespace
