// The Windows services on their own: files, the registry, MCI and the
// command line.
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backends/win32/registry_file_types.h"
#include "backends/win32/system_services.h"
#include "backends/win32/wide.h"
#include "backends/win32/win32_file_system.h"
#include "mainwindow/file_type.h"
#include "savedgames/command_line.h"
#include "savedgames/line_window.h"
#include "tests/win32/driver.h"

namespace velmora::win32test {
namespace {

// A fresh folder under the temporary folder, gone again afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // Goes up with each folder, so two folders of one run differ; the process id keeps test
        // programs running side by side apart.
        static int counter = 0;
        path_ = std::wstring(temp) + L"velmora-services-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter) + L"\\";
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Plain appending works because path_ ends in a backslash. An empty name gives the folder
    // itself.
    std::string operator/(const std::string& name) const { return win32::Narrow(path_) + name; }
    // Counts direct entries only, not what lies in subfolders; the {} stands for the end iterator.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
    }

private:
    std::wstring path_;
};

// --- files --------------------------------------------------------------------------------

TEST(Win32FileSystemTest, FindsFilesButNotFolders) {
    TemporaryFolder folder;
    WriteWholeFile(win32::Widen(folder / "game.vlm"), "#");
    std::filesystem::create_directories(win32::Widen(folder / "Data"));
    win32::Win32FileSystem files;
    EXPECT_EQ(files.findFile(folder / "game.vlm"), folder / "game.vlm");
    EXPECT_TRUE(files.fileExists(folder / "GAME.VLM")) << "Windows names ignore case";
    EXPECT_FALSE(files.fileExists(folder / "other.vlm"));
    // The folder Data exists at this point, so a check for mere existence would wrongly succeed.
    EXPECT_FALSE(files.fileExists(folder / "Data"));
}

TEST(Win32FileSystemTest, TheFirstLineEndsAtACarriageReturnOrCharacter26) {
    struct Case {
        std::string bytes, line;
    };
    // A line feed does not end the line: "#a\nb\r" yields "#a\nb". The literal with \x1A is split
    // because the a of "after" would otherwise be read as another hex digit; its length of 8 is 2
    // characters, the \x1A and 5 letters.
    const Case cases[] = {
        {"#;1,1,1:1#", "#;1,1,1:1#"},
        {"#a\rsecond", "#a"},
        {"#a\nb\r", "#a\nb"},
        {std::string("#a\x1A"
                     "after",
                     8),
         "#a"},
        {"", ""},
    };
    TemporaryFolder folder;
    win32::Win32FileSystem files;
    for (const Case& c : cases) {
        WriteWholeFile(win32::Widen(folder / "line.vlm"), c.bytes);
        // Opened anew for each case and closed at the end of the round, before the next case
        // overwrites the same file.
        auto file = files.openForReading(folder / "line.vlm");
        ASSERT_TRUE(file);
        const auto source = savedgames::FirstLineOf(*file);
        std::string line;
        // Deliberately tiny, so a line has to be put together from several reads: the 10
        // characters of the first case need at least four. A count of 0 ends the loop.
        char buffer[3];
        while (std::size_t count = source(buffer, sizeof buffer)) line.append(buffer, count);
        EXPECT_EQ(line, c.line);
    }
    EXPECT_FALSE(files.openForReading(folder / "missing.vlm"));
}

TEST(Win32FileSystemTest, ReadingEndsWhereTheFileEndedWhenItWasOpened) {
    TemporaryFolder folder;
    WriteWholeFile(win32::Widen(folder / "line.vlm"), "#;1,1,1");
    win32::Win32FileSystem files;
    auto file = files.openForReading(folder / "line.vlm");
    ASSERT_TRUE(file);
    WriteWholeFile(win32::Widen(folder / "line.vlm"), "#;1,1,1:1# and more written since");
    char buffer[64];
    // The buffer has room for 64 bytes, yet only the 7 present at opening may come back, and the
    // next read must report the end with 0.
    EXPECT_EQ(std::string(buffer, file->read(buffer, sizeof buffer)), "#;1,1,1");
    EXPECT_EQ(file->read(buffer, sizeof buffer), 0u);
}

TEST(Win32FileSystemTest, ReplacingWritesTheWholeFileOnlyOnCommit) {
    TemporaryFolder folder;
    const std::string target = folder / "game.vlm";
    WriteWholeFile(win32::Widen(target), "old");
    win32::Win32FileSystem files;
    {
        // Goes out of scope at the end of this block without a commit, which must drop the new
        // text and any helper file.
        auto file = files.openForReplacing(target);
        ASSERT_TRUE(file);
        file->write("#;1,1,1");
        EXPECT_EQ(ReadWholeFile(win32::Widen(target)), L"old") << "the old file stays whole meanwhile";
    }
    EXPECT_EQ(ReadWholeFile(win32::Widen(target)), L"old");
    EXPECT_EQ(folder.entries(), 1u) << "an uncommitted file leaves nothing behind";
    auto file = files.openForReplacing(target);
    ASSERT_TRUE(file);
    file->write("#;1,1,1");
    file->write(":1#");
    file->commit();
    // Read while file is still alive, so the commit itself must have put both pieces in place, not
    // the destructor.
    EXPECT_EQ(ReadWholeFile(win32::Widen(target)), L"#;1,1,1:1#");
    EXPECT_EQ(folder.entries(), 1u);
}

TEST(Win32FileSystemTest, AReadOnlyTargetOrAMissingFolderCannotBeReplaced) {
    TemporaryFolder folder;
    const std::string target = folder / "locked.vlm";
    WriteWholeFile(win32::Widen(target), "old");
    SetFileAttributesW(win32::Widen(target).c_str(), FILE_ATTRIBUTE_READONLY);
    win32::Win32FileSystem files;
    EXPECT_FALSE(files.openForReplacing(target));
    // The folder is not created on the way; the opening fails instead.
    EXPECT_FALSE(files.openForReplacing(folder / "no such folder\\game.vlm"));
    // Writable again before the folder is removed. The destructor ignores errors, so a file that
    // could not be deleted would stay behind unnoticed.
    SetFileAttributesW(win32::Widen(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// --- the registry ---------------------------------------------------------------------

TEST(RegistryValues, TheSavedGameKeysInTheirOrder) {
    // Compared as a list, so the order counts: each key comes before the keys below it. The
    // extension points to the type name, and the command quotes both the program and %1 so that
    // paths with blanks stay in one piece.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {".vlm", "VelmoraSaveFile"},
        {"VelmoraSaveFile", "Файлы Velmora"},
        {"VelmoraSaveFile\\DefaultIcon", "C:\\My Games\\game.exe,1"},
        {"VelmoraSaveFile\\Shell", ""},
        {"VelmoraSaveFile\\Shell\\Open", "&Open"},
        {"VelmoraSaveFile\\Shell\\Open\\Command", "\"C:\\My Games\\game.exe\" \"%1\""},
    };
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& value : win32::RegistryValues(SavedGameFileType(), "C:\\My Games\\game.exe"))
        written.emplace_back(value.key, value.value);
    EXPECT_EQ(written, expected);
    // Two names are enough, since the other four keys lie below VelmoraSaveFile and go with it.
    EXPECT_EQ(win32::RegistryKeysToRemove(SavedGameFileType()), (std::vector<std::string>{".vlm", "VelmoraSaveFile"}));
}

// The association written below a key of its own instead of the classes root.
class RegistryFileTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an aborted run may have left. The result is ignored because the key is
        // normally missing.
        RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(root_);
        RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    }
    // Reads the default value of a key below root_. A missing key gives nullopt and an empty value
    // gives an empty string, so tests can tell the two apart.
    std::optional<std::wstring> Value(const std::wstring& key) const {
        wchar_t data[512] = {};
        // One character less than the array holds, so the zeroed last element ends the string in
        // any case.
        DWORD size = sizeof data - sizeof(wchar_t);
        if (RegGetValueW(root_, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(data);
    }
    void Lock(const std::wstring& key) {
        HKEY handle = nullptr;
        // Creates the key along with any missing parents, so locking DefaultIcon also makes
        // VelmoraSaveFile exist, still without a default value.
        ASSERT_EQ(RegCreateKeyExW(root_, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR readOnly = nullptr;
        // Everyone may read and nobody may write; the P shuts out rights inherited from the parent
        // key, which would otherwise still allow writing.
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr);
        RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, readOnly);
        LocalFree(readOnly);
        RegCloseKey(handle);
    }
    void Unlock(const std::wstring& key) {
        HKEY handle = nullptr;
        // Asks only for the right to change the permissions. The owner of a key keeps that right
        // even when the list grants nothing but reading, so this works on a locked key.
        ASSERT_EQ(RegOpenKeyExW(root_, key.c_str(), 0, WRITE_DAC, &handle), ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR open = nullptr;
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KA;;;WD)", SDDL_REVISION_1, &open, nullptr);
        RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, open);
        LocalFree(open);
        RegCloseKey(handle);
    }

    // The path must stay the same as kRoot, or the values would be written where Value does not
    // look.
    static win32::RegistryFileTypes Types() {
        return win32::RegistryFileTypes(HKEY_CURRENT_USER, "Software\\VelmoraTests");
    }

    static constexpr const wchar_t* kRoot = L"Software\\VelmoraTests";
    HKEY root_ = nullptr;
};

TEST_F(RegistryFileTypesTest, WritesTheSixDefaultValues) {
    Types().registerFileType(SavedGameFileType(), "C:\\Games\\game.exe");
    EXPECT_EQ(Value(L".vlm"), L"VelmoraSaveFile");
    EXPECT_EQ(Value(L"VelmoraSaveFile"), L"Файлы Velmora");
    EXPECT_EQ(Value(L"VelmoraSaveFile\\DefaultIcon"), L"C:\\Games\\game.exe,1");
    // Fails if the key was never written, because nullopt does not equal an empty string.
    EXPECT_EQ(Value(L"VelmoraSaveFile\\Shell"), L"");
    EXPECT_EQ(Value(L"VelmoraSaveFile\\Shell\\Open"), L"&Open");
    EXPECT_EQ(Value(L"VelmoraSaveFile\\Shell\\Open\\Command"), L"\"C:\\Games\\game.exe\" \"%1\"");
}

TEST_F(RegistryFileTypesTest, TheFirstKeyThatCannotBeWrittenThrowsAndTheOnesBeforeItStay) {
    // DefaultIcon is the third of the six keys: two are written before the failure and Shell would
    // be the next after it.
    Lock(L"VelmoraSaveFile\\DefaultIcon");
    try {
        Types().registerFileType(SavedGameFileType(), "C:\\Games\\game.exe");
        FAIL() << "the locked key was written";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what())
                      .find("registry key HKEY_CURRENT_USER\\Software\\VelmoraTests\\VelmoraSaveFile\\DefaultIcon: "),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(Value(L".vlm"), L"VelmoraSaveFile");
    EXPECT_EQ(Value(L"VelmoraSaveFile"), L"Файлы Velmora");
    EXPECT_FALSE(Value(L"VelmoraSaveFile\\Shell")) << "nothing after the failure";
    // Needed before TearDown, which could not delete the tree while this key is read-only.
    Unlock(L"VelmoraSaveFile\\DefaultIcon");
}

TEST_F(RegistryFileTypesTest, UnregisteringRemovesBothTreesAndMissingKeysPassSilently) {
    win32::RegistryFileTypes types = Types();
    types.registerFileType(SavedGameFileType(), "C:\\Games\\game.exe");
    types.unregisterFileType(SavedGameFileType());
    EXPECT_FALSE(Value(L".vlm"));
    EXPECT_FALSE(Value(L"VelmoraSaveFile"));
    EXPECT_FALSE(Value(L"VelmoraSaveFile\\Shell\\Open\\Command"));
    // Both trees are already gone here; an exception from this second call would fail the test.
    types.unregisterFileType(SavedGameFileType());
}

// --- MCI ------------------------------------------------------------------------------------

std::string DataFile(const std::string& name) {
    // Starts from the test program's own file, so the tests find their sounds whatever the current
    // folder is.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return win32::Narrow(std::filesystem::path(path).parent_path().wstring()) + "\\test-data\\" + name;
}

TEST(MciSoundDeviceTest, OpensAWaveFileAndPlaysItWithoutWaiting) {
    win32::MciSoundDevice sound;
    sound.open(DataFile("Click.wav"));
    EXPECT_NO_THROW(sound.play());
    sound.open(DataFile("Dead.wav"));  // the next sound closes the last
    EXPECT_NO_THROW(sound.play());
}

TEST(MciSoundDeviceTest, AFileThatCannotBeOpenedThrowsMcisText) {
    TemporaryFolder folder;
    WriteWholeFile(win32::Widen(folder / "noise.wav"), "not a wave file");
    win32::MciSoundDevice sound;
    for (const std::string& path : {folder / "missing.wav", folder / "noise.wav"}) {
        try {
            sound.open(path);
            // Does not leave the test, so the second path is still tried if the first one opens.
            ADD_FAILURE() << path << " opened";
        } catch (const std::runtime_error& error) {
            // Only the length is checked, which leaves the wording of the message open.
            EXPECT_GT(std::string(error.what()).size(), 5u) << "MCI's own words";
        }
    }
    EXPECT_THROW(sound.play(), std::runtime_error) << "nothing is open";
}

TEST(MciSoundDeviceTest, ARelativeNameIsLookedForInTheCurrentFolderOnly) {
    // The test program's own folder holds test-data\Click.wav; the current
    // folder does not.
    TemporaryFolder folder;
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    // The current folder belongs to the whole process, so it is put back below for later tests,
    // and before the temporary folder is removed, as Windows does not delete a folder in use as
    // the current one.
    SetCurrentDirectoryW(win32::Widen(folder / "").c_str());
    win32::MciSoundDevice sound;
    EXPECT_THROW(sound.open("test-data/Click.wav"), std::runtime_error);
    SetCurrentDirectoryW(previous);
}

// --- the command line --------------------------------------------------------------------

TEST(Win32CommandLineTest, RawLinesAreSplitAtBlanksOutsideQuotes) {
    // Control characters such as \x01 and \x1f separate like blanks. Quotes are dropped and join
    // what touches them, so a"b c"d becomes "ab cd"; an unclosed quote runs to the end, and an
    // empty pair still counts as an argument.
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"game.exe", {"game.exe"}},
        {"game.exe C:\\My Games\\x.vlm", {"game.exe", "C:\\My", "Games\\x.vlm"}},
        {"game.exe \"C:\\My Games\\x.vlm\"", {"game.exe", "C:\\My Games\\x.vlm"}},
        {"\"C:\\Program Files\\game.exe\" x.vlm", {"C:\\Program Files\\game.exe", "x.vlm"}},
        {"  a \t\r\n b\x01\x1f"
         "c  ",
         {"a", "b", "c"}},
        {"a\"b c\"d", {"ab cd"}},
        {"a \"unclosed b", {"a", "unclosed b"}},
        {"a \"\" b", {"a", "", "b"}},
        {"C:\\My  Games\\x.vlm", {"C:\\My", "Games\\x.vlm"}},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(Win32CommandLineTest, SplittingAndJoiningRebuildsAPathWithSingleBlanks) {
    // Splits into "C:\My" and "Games\x.vlm"; joining puts one blank between them. This is how an
    // unquoted saved game path survives the program start.
    std::vector<std::string> split = win32::SplitCommandLine("C:\\My Games\\x.vlm");
    EXPECT_EQ(savedgames::JoinArguments(split), "C:\\My Games\\x.vlm");
    split = win32::SplitCommandLine("C:\\My  Games\\x.vlm");
    EXPECT_EQ(savedgames::JoinArguments(split), "C:\\My Games\\x.vlm");  // two blanks are not rebuilt
}

TEST(Win32CommandLineTest, SplitsAsTheProgramStartDoesWithoutTheProgramName) {
    struct Case {
        std::wstring line;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {L"\"C:\\Games\\game.exe\"", {}},
        {L"\"C:\\Games\\game.exe\" C:\\My Games\\x.vlm", {"C:\\My", "Games\\x.vlm"}},
        {L"\"C:\\Games\\game.exe\" \"C:\\My Games\\x.vlm\"", {"C:\\My Games\\x.vlm"}},
        {L"game.exe   a\t\tb", {"a", "b"}},
        {L"\"C:\\Program Files\\game.exe\" \"Сохранённая игра.vlm\"", {"Сохранённая игра.vlm"}},
    };
    // The first piece, the program name, is dropped even when it is quoted and holds blanks, so a
    // line with nothing else gives an empty list.
    for (const Case& c : cases) EXPECT_EQ(win32::Win32CommandLine(c.line).arguments(), c.arguments);
}

TEST(Win32CommandLineTest, TheProgramPathIsTheRunningFile) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The name on the line, x.exe, must have no effect; the path comes from the running process.
    EXPECT_EQ(win32::Win32CommandLine(L"x.exe").programPath(), win32::Narrow(path));
}

}  // namespace
}  // namespace velmora::win32test
