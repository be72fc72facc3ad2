/*
 * Checks the web build's file system on its two kinds of path: picked files, which live behind
 * fakes of the browser's objects, and ordinary files on disk. Reading goes through findFile and
 * openForReading, then read until it gives 0. Saving goes through openForReplacing, any number of
 * writes and one commit, and a picked file or download must show nothing of the save before that
 * commit. A path that cannot be opened gives null, while a failure in the middle of reading or
 * committing throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "backends/web/picked_paths.h"
#include "backends/web/web_file_system.h"
#include "game/board.h"
#include "game/game_state.h"
#include "savedgames/reader.h"
#include "tests/support/temp_folder.h"
#include "tests/web/services/browser_fakes.h"

namespace velmora::testing {
namespace {

using web::PickedPath;

// Reads until a read gives 0, the sign of the end; that last empty read is not counted. Only
// `count` bytes of the buffer are appended, since a piece may come back short: 10000 bytes in
// pieces of 3000 end with one of 1000.
std::string Drain(services::InputFile& file, std::size_t piece, std::vector<std::size_t>* counts = nullptr) {
    std::string all;
    std::vector<char> buffer(piece);
    while (std::size_t count = file.read(buffer.data(), buffer.size())) {
        all.append(buffer.data(), count);
        if (counts) counts->push_back(count);
    }
    return all;
}

// Does a whole save and answers in words, so that a failed comparison says how far it got. An
// exception from write or commit goes through to the caller.
std::string Replace(web::WebFileSystem& files, const std::string& path, const std::vector<std::string>& pieces) {
    auto file = files.openForReplacing(path);
    if (!file) return "not opened";
    for (const auto& piece : pieces) file->write(piece);
    file->commit();
    return "committed";
}

class WebFileSystemTest : public ::testing::Test {
protected:
    web::WebFileSystem files;
};

TEST_F(WebFileSystemTest, APickedFileIsReadInThePiecesAskedForUpToItsEnd) {
    std::string bytes;
    // The alphabet repeats every 26 bytes, and 3000 is no multiple of 26: the second piece must
    // start with 'k' (3000 % 26 = 10). A piece read from the wrong offset therefore changes the
    // result.
    for (int i = 0; i < 10000; ++i) bytes += static_cast<char>('a' + i % 26);
    const std::string path = PickedPath(AddPickedBytes("game.vlm", bytes), "game.vlm");
    ASSERT_EQ(files.findFile(path), path);
    auto file = files.openForReading(path);
    ASSERT_NE(file, nullptr);
    std::vector<std::size_t> counts;
    EXPECT_EQ(Drain(*file, 3000, &counts), bytes);
    EXPECT_EQ(counts, (std::vector<std::size_t>{3000, 3000, 3000, 1000}));
    char more;
    EXPECT_EQ(file->read(&more, 1), 0u);
}

TEST_F(WebFileSystemTest, AHugePickedFileCostsOnlyThePiecesTheReaderAsksFor) {
    // A terabyte: loading it whole would end the page.
    const std::string path = PickedPath(AddPickedEndlessFile("huge.vlm", 1e12), "huge.vlm");
    auto file = files.openForReading(path);
    ASSERT_NE(file, nullptr);
    // The reader fills the global game state and board, so both are emptied first; otherwise the
    // checks below could pass on what an earlier test left.
    ResetGameState();
    ClearBoard();
    EXPECT_EQ(savedgames::ReadSavedGame(*file), std::nullopt);
    // The refused game still leaves what was read before the refusal. This shows that the reader
    // did get bytes, and so that the small count below is not that of a read that never began.
    EXPECT_EQ(PlacedCount, 2);
    EXPECT_TRUE(Board(1, 1).Occupied);
    EXPECT_LE(BytesSliced(), 64 * 1024);
}

TEST_F(WebFileSystemTest, APickedFileThatCannotBeReadThrowsWithTheBrowsersReason) {
    const std::string path = PickedPath(AddPickedUnreadableFile("gone.vlm"), "gone.vlm");
    auto file = files.openForReading(path);
    // Opening succeeds even for this file; the failure comes only with the first read.
    ASSERT_NE(file, nullptr);
    char buffer[16];
    try {
        file->read(buffer, sizeof buffer);
        FAIL() << "read did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("The file changed"), std::string::npos) << error.what();
    }
}

TEST_F(WebFileSystemTest, OnlyAReadablePickUnderItsOwnNameIsFound) {
    const int game = AddPickedBytes("game.vlm", "#:1#");
    const int download = AddPickedDownload("saved.vlm");
    const std::string number = std::to_string(game);
    // In order: another file's name, a number with no pick, a download, which has nothing to read,
    // a number with a leading zero, an empty name and a number that is none.
    for (const std::string& path :
         {PickedPath(game, "other.vlm"), PickedPath(game + 1000, "game.vlm"), PickedPath(download, "saved.vlm"),
          "/picked/0" + number + "/game.vlm", "/picked/" + number + "/", std::string("/picked/x/game.vlm")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files.findFile(path), std::nullopt);
        EXPECT_EQ(files.openForReading(path), nullptr);
    }
}

TEST_F(WebFileSystemTest, TheSitesOwnFilesAreFoundAndReadAsOnTheDesktop) {
    TempFolder folder;
    fs::create_directory(folder.path() / "Data");
    WriteBytes(folder.path() / "Data" / "Click.wav", "RIFF");
    // Asked for in capitals, the file must be found under the spelling it has on disk, and that
    // spelling is what gets opened.
    const std::string asked = (folder.path() / "Data" / "CLICK.WAV").string();
    const auto found = files.findFile(asked);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (folder.path() / "Data" / "Click.wav").string());
    auto file = files.openForReading(*found);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Drain(*file, 100), "RIFF");
    EXPECT_EQ(Replace(files, (folder.path() / "x.vlm").string(), {"#", ":2#"}), "committed");
    EXPECT_EQ(ReadBytes(folder.path() / "x.vlm"), "#:2#");
}

TEST_F(WebFileSystemTest, ASaveReplacesThePickedFileOnlyWhenCommitted) {
    const int pick = AddPickedHandle("game.vlm", "old game");
    auto file = files.openForReplacing(PickedPath(pick, "game.vlm"));
    ASSERT_NE(file, nullptr);
    file->write("#");
    file->write(";1,1,2");
    file->write(":2#");
    // Three writes so far, and neither the content nor the count of closes has moved: the new
    // bytes wait for commit.
    EXPECT_EQ(HandleBytes(pick), "old game");
    EXPECT_EQ(HandleCloses(pick), 0);
    file->commit();
    EXPECT_EQ(HandleBytes(pick), "#;1,1,2:2#");
    EXPECT_EQ(HandleCloses(pick), 1);
    EXPECT_EQ(HandleName(pick), "game.vlm");
    // Read back through the same path, as the next load does.
    const std::string path = PickedPath(pick, "game.vlm");
    ASSERT_EQ(files.findFile(path), path);
    auto again = files.openForReading(path);
    ASSERT_NE(again, nullptr);
    // Ten bytes in pieces of 4 arrive as 4, 4 and 2, so this read also crosses piece borders.
    EXPECT_EQ(Drain(*again, 4), "#;1,1,2:2#");
}

TEST_F(WebFileSystemTest, AnUncommittedSaveLeavesThePickedFileAlone) {
    const int pick = AddPickedHandle("game.vlm", "old game");
    {
        // The block ends the file's life without a commit, so the checks after it see what
        // destruction alone does.
        auto file = files.openForReplacing(PickedPath(pick, "game.vlm"));
        ASSERT_NE(file, nullptr);
        file->write("#:2#");
    }
    EXPECT_EQ(HandleBytes(pick), "old game");
    EXPECT_EQ(HandleCloses(pick), 0);
}

TEST_F(WebFileSystemTest, ASaveUnderTheGamesOwnNameRenamesThePickedFile) {
    const int pick = AddPickedHandle("my.old.game", "");
    // Unlike findFile, openForReplacing takes a name that differs from the pick's: the name in the
    // path is the one the file is to have after the commit.
    EXPECT_EQ(Replace(files, PickedPath(pick, "my.vlm"), {"#:2#"}), "committed");
    EXPECT_EQ(HandleName(pick), "my.vlm");
    EXPECT_EQ(HandleBytes(pick), "#:2#");
    EXPECT_EQ(files.findFile(PickedPath(pick, "my.vlm")), PickedPath(pick, "my.vlm"));
    // The pick keeps its number but answers to its new name only, so a path kept from before the
    // save no longer finds it.
    EXPECT_EQ(files.findFile(PickedPath(pick, "my.old.game")), std::nullopt);
}

TEST_F(WebFileSystemTest, AFailedWriteThrowsWithTheReasonAndKeepsTheOldFile) {
    const int pick = AddPickedHandle("game.vlm", "old game", /*failsToWrite=*/true);
    auto file = files.openForReplacing(PickedPath(pick, "game.vlm"));
    ASSERT_NE(file, nullptr);
    // Neither opening nor writing reports the failure; a caller learns of it from commit alone.
    file->write("#:2#");
    try {
        file->commit();
        FAIL() << "commit did not throw";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("The disk is full"), std::string::npos) << error.what();
    }
    EXPECT_EQ(HandleBytes(pick), "old game");
    EXPECT_EQ(HandleCloses(pick), 0);
}

TEST_F(WebFileSystemTest, ADownloadStartsOnlyWhenCommittedUnderTheSavesName) {
    FakeDocumentForDownloads();
    const int pick = AddPickedDownload("my.game");
    auto file = files.openForReplacing(PickedPath(pick, "my.vlm"));
    ASSERT_NE(file, nullptr);
    file->write("#");
    file->write(":2#");
    EXPECT_TRUE(Downloads().empty());
    file->commit();
    // The two writes arrive as one download, named by the path ("my.vlm") and not by the pick
    // ("my.game").
    EXPECT_EQ(Downloads(), (std::vector<std::string>{"my.vlm=#:2#"}));
}

TEST_F(WebFileSystemTest, APickThatMayOnlyBeReadOrNoneIsNotOpenedForASave) {
    const int opened = AddPickedBytes("game.vlm", "#:2#");
    EXPECT_EQ(files.openForReplacing(PickedPath(opened, "game.vlm")), nullptr);
    EXPECT_EQ(files.openForReplacing(PickedPath(opened + 1000, "game.vlm")), nullptr);
}

}  // namespace
}  // namespace velmora::testing
