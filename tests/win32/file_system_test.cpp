// Saving over a game on Windows: what a killed save left behind goes, a
// game beside which no new file can be made is rewritten in place, and two
// programs saving one game at once both succeed and leave it whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "backends/win32/wide.h"
#include "backends/win32/win32_file_system.h"
#include "tests/support/rival_saves.h"
#include "tests/win32/driver.h"

namespace velmora::win32test {
namespace {

namespace fs = std::filesystem;

// One of two programs saving the same game, its own file handles in a
// thread of its own; share modes and locks go by handle, as between processes.
struct RepeatedSave {
    std::string path;
    std::string game;
    int failed = 0;
    std::string firstFailure;
};

constexpr int kSavesEach = 300;

DWORD WINAPI SaveRepeatedly(void* parameter) {
    auto& save = *static_cast<RepeatedSave*>(parameter);
    win32::Win32FileSystem files;
    for (int i = 0; i < kSavesEach; ++i) {
        const std::string failure = testing::SaveInPieces(files, save.path, save.game);
        if (!failure.empty() && save.failed++ == 0) save.firstFailure = failure;
    }
    return 0;
}

class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        static int counter = 0;
        folder_ = fs::path(temp) /
                  (L"velmora-files-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
        fs::create_directories(folder_);
    }
    ~FileSystemTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::wstring PathOf(const std::wstring& name) const { return (folder_ / name).wstring(); }
    std::vector<std::wstring> EntryNames() const {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Saves the pieces over the named file; "not opened" when the save cannot begin.
    std::wstring Save(const std::wstring& name, const std::vector<std::string>& pieces) {
        auto file = files_.openForReplacing(win32::Narrow(PathOf(name)));
        if (!file) return L"not opened";
        for (const std::string& piece : pieces) file->write(piece);
        file->commit();
        return ReadWholeFile(PathOf(name));
    }

    // Two saves of different games run over `name` while this thread reads it:
    // every save succeeds, every read is one whole game, and the last one stays
    // with nothing beside it.
    void ExpectTwoSavesAtOnceToKeepTheGameWhole(const std::wstring& name) {
        WriteWholeFile(PathOf(name), testing::kOldGame);
        const std::string path = win32::Narrow(PathOf(name));
        RepeatedSave saves[] = {{path, testing::kShortGame, 0, {}}, {path, testing::kLongGame, 0, {}}};
        HANDLE threads[2];
        for (int i = 0; i < 2; ++i) threads[i] = CreateThread(nullptr, 0, SaveRepeatedly, &saves[i], 0, nullptr);
        std::set<std::string> damaged;
        int reads = 0;
        do {
            const std::string seen = testing::ReadThrough(files_, path);
            ++reads;
            if (!testing::IsOneWholeGame(seen)) damaged.insert(seen);
        } while (WaitForMultipleObjects(2, threads, TRUE, 0) == WAIT_TIMEOUT);
        for (HANDLE thread : threads) CloseHandle(thread);
        for (const RepeatedSave& save : saves)
            EXPECT_EQ(save.failed, 0) << "of " << kSavesEach << ", first: " << save.firstFailure;
        EXPECT_EQ(damaged, std::set<std::string>{}) << "of " << reads << " reads";
        const std::string last = win32::Narrow(ReadWholeFile(PathOf(name)));
        EXPECT_TRUE(last == testing::kShortGame || last == testing::kLongGame) << last;
        EXPECT_EQ(EntryNames(), std::vector<std::wstring>{name}) << "nothing is left beside the game";
    }

    win32::Win32FileSystem files_;

private:
    fs::path folder_;
};

TEST_F(FileSystemTest, TheNextSaveRemovesOnlyItsTargetsAbandonedNewFiles) {
    // Left by a save that was killed: the name the save makes, nobody holds it.
    WriteWholeFile(PathOf(L".game.vlm.a1B2c3"), "#;9,9");
    std::vector<std::wstring> kept = {
        L".game.vlm.Busy01",   // a save under way holds it open
        L".game.vlm.a1B2c",    // five characters
        L".game.vlm.a1B2c3x",  // seven
        L".game.vlm.a1B-c3",   // not a letter or digit
        L".other.vlm.a1B2c3",  // another target's
        L"game.vlm",
    };
    for (const std::wstring& name : kept) WriteWholeFile(PathOf(name), "x");
    fs::create_directories(PathOf(L".game.vlm.dir123"));
    kept.push_back(L".game.vlm.dir123");  // a folder
    HANDLE busy = CreateFileW(PathOf(L".game.vlm.Busy01").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);

    EXPECT_EQ(Save(L"game.vlm", {"#", ":2#"}), L"#:2#");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(EntryNames(), kept);
    CloseHandle(busy);
}

// On this machine's file systems a name holds at most 255 bytes of UTF-8:
// the game's name fits, the new file's, eight characters longer, does not.
// Where that limit is counted in characters, the save takes the usual road.
TEST_F(FileSystemTest, AGameBesideWhichNoNewFileCanBeMadeIsRewrittenInPlace) {
    const std::wstring name = std::wstring(123, L'\u0436') + L".vlm";  // 250 bytes of UTF-8
    WriteWholeFile(PathOf(name), "an old game that is longer than the new one");
    {
        auto abandoned = files_.openForReplacing(win32::Narrow(PathOf(name)));
        ASSERT_TRUE(abandoned);
        abandoned->write("#;9,9,9");
        EXPECT_EQ(ReadWholeFile(PathOf(name)), L"an old game that is longer than the new one");
    }
    EXPECT_EQ(ReadWholeFile(PathOf(name)), L"an old game that is longer than the new one");
    EXPECT_EQ(Save(name, {"#", ";3,4,1", ":1#"}), L"#;3,4,1:1#");
    EXPECT_EQ(EntryNames(), std::vector<std::wstring>{name});
}

TEST_F(FileSystemTest, TwoProgramsSavingOneGameBothSucceedAndNeitherDamagesIt) {
    ExpectTwoSavesAtOnceToKeepTheGameWhole(L"game.vlm");
}

// The name leaves no room for a new file's (see above): both rewrite the game in place.
TEST_F(FileSystemTest, TwoProgramsRewritingOneGameInPlaceBothSucceedAndNeitherDamagesIt) {
    ExpectTwoSavesAtOnceToKeepTheGameWhole(std::wstring(123, L'\u0436') + L".vlm");
}

}  // namespace
}  // namespace velmora::win32test
