/*
 * Checks how the program registers its saved-game type with a Linux desktop: the files written
 * below the data folder, the default set in mimeapps.list, and the database tools run afterwards.
 * The fixture points one XdgFileTypes at temporary folders and puts logging scripts on PATH, so a
 * test can compare file contents, inodes and noted tool calls after each registration or removal.
 * The call log only grows within a test, so expected call numbers are totals since its start. The
 * last tests need no fixture: they cover path quoting, the environment variables, the packaged XML
 * and the real tools.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "assets/embedded.h"
#include "backends/linux/xdg_file_types.h"
#include "mainwindow/file_type.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {
namespace {

// What every start of the program registers.
const services::FileType kSavedGames = SavedGameFileType();

// The length comes from the blob, so zero bytes inside a PNG do not end the string early.
std::string Bytes(assets::Blob blob) { return {reinterpret_cast<const char*>(blob.data), blob.size}; }

// These paths are relative to a data folder: the tests join them to `home` for the per-user files
// and to `system` for those of an installed package.
const fs::path kMimePackage = "mime/packages/velmora.xml";
const fs::path kDesktopEntry = "applications/velmora.desktop";
const fs::path kSavedGameIcon = "icons/hicolor/32x32/mimetypes/application-x-velmora-save.png";
const fs::path kProgramIcon = "icons/hicolor/32x32/apps/velmora.png";
const fs::path kSavedGameSvg = "icons/hicolor/scalable/mimetypes/application-x-velmora-save.svg";
const fs::path kProgramSvg = "icons/hicolor/scalable/apps/velmora.svg";
// The order matters: Inodes() follows it, and the rewrite test replaces slot 1 as the desktop
// entry.
const fs::path kAllFiles[] = {kMimePackage, kDesktopEntry, kSavedGameIcon, kProgramIcon, kSavedGameSvg, kProgramSvg};
// This is the complete list when none existed before, or when the old one held nothing but a
// default for this type.
const std::string kOurDefault = "[Default Applications]\napplication/x-velmora-save=velmora.desktop;\n";

// The file's inode: a write by renaming over it gives a new one.
ino_t Inode(const fs::path& file) {
    struct stat status {};
    // A file that cannot be examined gives 0, so two absent files compare as equal.
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The data, config and system folders are temporary ones; PATH holds
// stand-ins for the two database tools that note their calls in a log.
class XdgFileTypesTest : public ::testing::Test {
protected:
    // PATH can be set before the scripts exist, because they are looked up only when a
    // registration runs. `tools` is declared before `path_`, so its folder is already there for
    // this initializer.
    XdgFileTypesTest() : path_("PATH", (tools / "bin").c_str()) {
        for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
            WriteBytes(tools / "bin" / tool, "#!/bin/sh\necho \"${0##*/} $*\" >> '" + Log().string() + "'\n");
            fs::permissions(tools / "bin" / tool, fs::perms::owner_all);
        }
    }
    fs::path Log() const { return tools / "calls.log"; }
    fs::path MimeApps() const { return config / "mimeapps.list"; }
    // The tools run in the background: waits (bounded) until `count` calls
    // were noted, and gives them sorted, since the two tools race.
    std::vector<std::string> Calls(std::size_t count) const {
        // The wait ends after about 1000 pauses of 10 ms, roughly ten seconds. On a timeout the
        // calls noted so far are returned, so the caller's comparison fails and shows what did
        // arrive.
        for (int i = 0; i < 1000 && NotedCalls().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        auto calls = NotedCalls();
        std::sort(calls.begin(), calls.end());
        return calls;
    }
    // What `mime` refreshes of the mime database and `desktop` of the
    // desktop database note, sorted.
    std::vector<std::string> RefreshCalls(int mime, int desktop) const {
        // Each tool is expected to get its own folder below the data home as its argument:
        // "applications" for the desktop database and "mime" for the mime database, not the
        // "packages" folder inside it.
        std::vector<std::string> calls(desktop, "update-desktop-database " + (home / "applications").string());
        calls.insert(calls.end(), mime, "update-mime-database " + (home / "mime").string());
        std::sort(calls.begin(), calls.end());
        return calls;
    }
    std::vector<std::string> NotedCalls() const {
        std::vector<std::string> lines;
        // The log does not exist until a tool has run; that case reads as no calls.
        std::istringstream log(fs::exists(Log()) ? ReadBytes(Log()) : "");
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }
    std::vector<ino_t> Inodes() const {
        std::vector<ino_t> inodes;
        for (const auto& file : kAllFiles) inodes.push_back(Inode(home / file));
        // mimeapps.list comes last, after the six files, so the indexes of kAllFiles hold here
        // too.
        inodes.push_back(Inode(MimeApps()));
        return inodes;
    }

    TempFolder home;
    TempFolder config;
    TempFolder system;
    TempFolder tools;
    // Members are built in the order declared, so this must stay below the folders whose paths it
    // takes. The third part lists the system data folders, where an installed package's entry
    // would be found.
    xdg::XdgFileTypes fileTypes{{home.path(), config.path(), {system.path()}}};

private:
    ScopedEnv path_;
};

TEST_F(XdgFileTypesTest, WritesTheMimePackageTheDesktopEntryTheIconsAndTheDefault) {
    // The space in the path tests both forms at once: Exec must put the path in quotes, while
    // TryExec takes it bare.
    fileTypes.registerFileType(kSavedGames, "/opt/My Games/velmora");
    const std::string package = ReadBytes(home / kMimePackage);
    for (const char* part :
         {"<mime-type type=\"application/x-velmora-save\">", "<glob pattern=\"*.vlm\" weight=\"100\"/>",
          "<comment>Velmora saved game</comment>", "<comment xml:lang=\"ru\">Файлы Velmora</comment>",
          "<icon name=\"application-x-velmora-save\"/>",
          "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\""})
        EXPECT_NE(package.find(part), std::string::npos) << part;
    const std::string entry = ReadBytes(home / kDesktopEntry);
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
    // The line breaks on both sides make each match a whole line; without the leading one, "Exec="
    // could also match inside "TryExec=".
    for (const char* line : {"\nType=Application\n", "\nName=Velmora\n", "\nExec=\"/opt/My Games/velmora\" %f\n",
                             "\nTryExec=/opt/My Games/velmora\n", "\nIcon=velmora\n",
                             "\nMimeType=application/x-velmora-save;\n", "\nCategories=Game;LogicGame;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    EXPECT_EQ(entry.find('@'), std::string::npos) << "a placeholder of the package's entry is left";
    EXPECT_EQ(entry.find("\nPath="), std::string::npos) << "the program finds its Data from any folder";
    EXPECT_EQ(ReadBytes(home / kSavedGameIcon), Bytes(assets::savedGameIconPng()));
    EXPECT_EQ(ReadBytes(home / kProgramIcon), Bytes(assets::programIconPng()));
    // Equality with the embedded blob would also hold for two empty strings; the PNG signature
    // shows that there is an image.
    EXPECT_TRUE(ReadBytes(home / kProgramIcon).starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(ReadBytes(home / kSavedGameSvg), Bytes(assets::savedGameIconSvg()));
    EXPECT_TRUE(ReadBytes(home / kProgramSvg).starts_with("<svg "));
    EXPECT_EQ(ReadBytes(MimeApps()), kOurDefault);
    EXPECT_EQ(Calls(2), RefreshCalls(1, 1));
}

TEST_F(XdgFileTypesTest, TheDesktopEntryNamesTheProgramByItsAbsolutePath) {
    fileTypes.registerFileType(kSavedGames, "velmora");
    // A bare name is resolved against the current folder, and no such file has to exist there.
    const std::string exec = "\nExec=\"" + (fs::current_path() / "velmora").string() + "\" %f\n";
    EXPECT_NE(ReadBytes(home / kDesktopEntry).find(exec), std::string::npos);
}

TEST_F(XdgFileTypesTest, NothingIsRewrittenWhenUnchangedAndOnlyTheChangedFileOtherwise) {
    fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora");
    ASSERT_EQ(Calls(2), RefreshCalls(1, 1));
    const std::vector<ino_t> first = Inodes();
    fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora");
    // Equal inodes show more than equal contents would: a rewrite with the same bytes would still
    // give a file a new inode.
    EXPECT_EQ(Inodes(), first);

    // Another program path changes the desktop entry alone.
    fileTypes.registerFileType(kSavedGames, "/srv/velmora/velmora");
    std::vector<ino_t> expected = first;
    // Only slot 1 takes its new value, so the comparison below fails if any other file, or
    // mimeapps.list, was replaced as well.
    expected[1] = Inode(home / kDesktopEntry);
    EXPECT_NE(expected[1], first[1]);
    EXPECT_EQ(Inodes(), expected);
    // The first registration ran both tools, the unchanged second ran none, and the third ran only
    // the desktop tool: one mime call and two desktop calls in total.
    EXPECT_EQ(Calls(3), RefreshCalls(1, 2));
}

TEST_F(XdgFileTypesTest, EveryStartRewritesWhateverStandsThere) {
    fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora");
    std::vector<std::string> written;
    for (const auto& file : kAllFiles) written.push_back(ReadBytes(home / file));
    for (const auto& file : kAllFiles) {
        WriteBytes(home / file, "[Desktop Entry]\nExec=other %f\n");
        // A read-only file does not stop the rewrite, since renaming over it needs write
        // permission on the folder, not on the file.
        fs::permissions(home / file, fs::perms::owner_read);
    }
    WriteBytes(MimeApps(), "[Default Applications]\napplication/x-velmora-save=other.desktop;\n");
    fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora");
    for (std::size_t i = 0; i < std::size(kAllFiles); ++i)
        EXPECT_EQ(ReadBytes(home / kAllFiles[i]), written[i]) << kAllFiles[i];
    // The other program's line is replaced, not kept beside ours, so the list is again exactly the
    // one a first registration writes.
    EXPECT_EQ(ReadBytes(MimeApps()), kOurDefault);
    EXPECT_EQ(Calls(4), RefreshCalls(2, 2));
}

TEST_F(XdgFileTypesTest, ALinkedMimeAppsListIsEditedWhereItPoints) {
    WriteBytes(config / "dotfiles" / "mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop;\n");
    fs::create_symlink(config / "dotfiles" / "mimeapps.list", MimeApps());
    fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora");
    // Renaming a new file onto the link's own path would turn the link into a plain file. The list
    // must change at its target instead, with the existing default kept and ours added after it.
    EXPECT_TRUE(fs::is_symlink(MimeApps()));
    EXPECT_EQ(ReadBytes(config / "dotfiles" / "mimeapps.list"),
              "[Default Applications]\ntext/plain=editor.desktop;\napplication/x-velmora-save=velmora.desktop;\n");
}

TEST_F(XdgFileTypesTest, UnregisteringRemovesWhatRegistrationWroteAndNothingElse) {
    WriteBytes(MimeApps(), "[Default Applications]\ntext/plain=editor.desktop;\n");
    fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora");
    // A foreign entry in the same folder shows that removal goes file by file and does not clear
    // "applications".
    WriteBytes(home / "applications" / "other.desktop", "[Desktop Entry]\n");
    fileTypes.unregisterFileType(kSavedGames);
    for (const auto& file : kAllFiles) EXPECT_FALSE(fs::exists(home / file)) << file;
    EXPECT_TRUE(fs::exists(home / "applications" / "other.desktop"));
    EXPECT_EQ(ReadBytes(MimeApps()), "[Default Applications]\ntext/plain=editor.desktop;\n");
    EXPECT_EQ(Calls(4), RefreshCalls(2, 2));
    fileTypes.unregisterFileType(kSavedGames);  // nothing left to remove: quiet, and no tool runs
    // Calls that must not happen cannot be waited for, so a fixed pause gives a tool started by
    // mistake time to note itself before the total is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(NotedCalls().size(), 4u);
}

TEST_F(XdgFileTypesTest, AnInstalledProgramLeavesTheAssociationToItsPackage) {
    const fs::path installed = system / "games" / "velmora";
    WriteBytes(installed, "");
    // TryExec holds the same path that is later passed as the running program, which marks that
    // program as the one the package installed.
    WriteBytes(system / kDesktopEntry, "[Desktop Entry]\nExec=velmora %f\nTryExec=" + installed.string() + "\n");
    // A build started earlier left its per-user entry, which would shadow the package's.
    fileTypes.registerFileType(kSavedGames, "/home/ann/velmora/build/velmora");
    ASSERT_EQ(Calls(2), RefreshCalls(1, 1));

    fileTypes.registerFileType(kSavedGames, installed.string());
    for (const auto& file : kAllFiles) EXPECT_FALSE(fs::exists(home / file)) << file;
    // The default stays although the per-user files are gone: it names velmora.desktop, which the
    // system folder still provides.
    EXPECT_EQ(ReadBytes(MimeApps()), kOurDefault);
    // Removing the per-user files changes both databases, so each tool runs a second time.
    EXPECT_EQ(Calls(4), RefreshCalls(2, 2));

    // The build takes the association back at its next start.
    fileTypes.registerFileType(kSavedGames, "/home/ann/velmora/build/velmora");
    EXPECT_TRUE(fs::exists(home / kDesktopEntry));
}

TEST_F(XdgFileTypesTest, TheFirstFailingWriteThrowsNamingItsFileAndStopsThere) {
    // A plain file under this name keeps the folder from being created, so the desktop entry
    // cannot be written whatever the user's permissions are.
    WriteBytes(home / "applications", "a file where a folder must be");
    try {
        fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write " + (home / kDesktopEntry).string());
    }
    // These checks fix the order of writing: the mime package comes before the desktop entry, and
    // the icons and mimeapps.list come after it and are not reached.
    EXPECT_TRUE(fs::exists(home / kMimePackage));
    EXPECT_FALSE(fs::exists(home / kSavedGameIcon));
    EXPECT_FALSE(fs::exists(home / kProgramSvg));
    EXPECT_FALSE(fs::exists(MimeApps()));
    // The mime package that was written reaches its database all the same.
    EXPECT_EQ(Calls(1), RefreshCalls(1, 0));
}

TEST_F(XdgFileTypesTest, AMimeAppsListThatCannotBeWrittenThrowsNamingIt) {
    WriteBytes(config / "blocked", "a file where a folder must be");
    // A separate object is needed because the fixture's own uses a config folder that can be
    // written. Here the config folder's path is itself a plain file.
    xdg::XdgFileTypes blocked{{home.path(), config / "blocked", {}}};
    try {
        blocked.registerFileType(kSavedGames, "/opt/velmora/velmora");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write " + (config / "blocked" / "mimeapps.list").string());
    }
    // mimeapps.list is written last, so its failure leaves all six files in place, and both
    // databases are still refreshed.
    for (const auto& file : kAllFiles) EXPECT_TRUE(fs::exists(home / file)) << file;
    EXPECT_EQ(Calls(2), RefreshCalls(1, 1));
}

TEST_F(XdgFileTypesTest, MissingToolsAreNoFailure) {
    TempFolder emptyBin;
    ScopedEnv path("PATH", emptyBin.path().c_str());
    EXPECT_NO_THROW(fileTypes.registerFileType(kSavedGames, "/opt/velmora/velmora"));
    EXPECT_TRUE(fs::exists(home / kProgramIcon));
    EXPECT_NO_THROW(fileTypes.unregisterFileType(kSavedGames));
    EXPECT_FALSE(fs::exists(home / kMimePackage));
}

// Two layers of escaping add up. Inside the quotes a backslash goes before a quote, backtick,
// dollar sign or backslash; then the file's string format doubles each backslash. So "$" becomes
// "\\$" and a single backslash becomes four. A tab passes only the second layer and becomes "\t",
// while "%" is doubled so that it is not read as a field code like the closing %f.
TEST(XdgDesktopEntry, ExecQuotesTheProgramPath) {
    // Each expected value is written as it stands in the desktop entry file.
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/velmora/velmora", R"("/opt/velmora/velmora" %f)"},
        {"/home/ann/My Games/velmora", R"("/home/ann/My Games/velmora" %f)"},
        {"/opt/a\"b/velmora", R"("/opt/a\\"b/velmora" %f)"},
        {"/opt/$HOME/velmora", R"("/opt/\\$HOME/velmora" %f)"},
        {"/opt/`x`/velmora", R"("/opt/\\`x\\`/velmora" %f)"},
        {"/opt/a\\b/velmora", R"("/opt/a\\\\b/velmora" %f)"},
        {"/opt/100%/velmora", R"("/opt/100%%/velmora" %f)"},
        {"/opt/a\tb\nc/velmora", R"("/opt/a\tb\nc/velmora" %f)"},
        {"/opt/Игры/velmora", R"("/opt/Игры/velmora" %f)"},
    };
    for (const auto& c : cases) EXPECT_EQ(xdg::DesktopExec(c.path), c.exec) << c.path;
}

TEST(XdgFolders, ComeFromTheEnvironment) {
    // A fixed HOME makes the fallback folders below predictable on any machine.
    ScopedEnv homeVariable("HOME", "/home/ann");
    struct Case {
        const char* dataHome;
        const char* configHome;
        const char* dataDirs;
        xdg::Folders expected;
    };
    // In the second case the relative and the empty part of the data folder list are dropped and
    // the order of the rest is kept. In the third, relative homes and an empty list fall back to
    // the same defaults as the first.
    const Case cases[] = {
        {nullptr,
         nullptr,
         nullptr,
         {"/home/ann/.local/share", "/home/ann/.config", {"/usr/local/share", "/usr/share"}}},
        {"/srv/data",
         "/srv/config",
         "/opt/share:relative/share::/usr/share",
         {"/srv/data", "/srv/config", {"/opt/share", "/usr/share"}}},
        // Only absolute paths count.
        {"relative/data",
         "relative/config",
         "",
         {"/home/ann/.local/share", "/home/ann/.config", {"/usr/local/share", "/usr/share"}}},
    };
    for (const Case& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.dataHome), config("XDG_CONFIG_HOME", c.configHome),
            dirs("XDG_DATA_DIRS", c.dataDirs);
        const xdg::Folders folders = xdg::Folders::FromEnvironment();
        EXPECT_EQ(folders.dataHome, c.expected.dataHome);
        EXPECT_EQ(folders.configHome, c.expected.configHome);
        EXPECT_EQ(folders.dataDirs, c.expected.dataDirs);
        // The free function must agree with the folder in the full set, fallback included.
        EXPECT_EQ(xdg::DataHome(), c.expected.dataHome);
    }
}

// The package installs the same type that a start writes per user, so the two
// cannot disagree on the glob or its weight.
TEST(XdgPackaging, TheInstalledTypeIsTheOneEveryStartWrites) {
    // The mime package must stay first in AssociationFiles for front() to pick it. The program
    // path given here has no effect on it, since that path only enters the desktop entry.
    EXPECT_EQ(ReadBytes(fs::path(VELMORA_PACKAGING_DIR) / "velmora.xml"),
              xdg::AssociationFiles(kSavedGames, "/opt/velmora/velmora").front().contents);
}

// With the real tools the package must pass update-mime-database, the entry
// desktop-file-validate, and the glob must win over another type's claim
// of *.vlm; skipped where they are not installed.
TEST(XdgFileTypesWithRealTools, ThePackageAndTheEntryAreAcceptedAndTheGlobWins) {
    for (const char* tool : {"/usr/bin/update-mime-database", "/usr/bin/desktop-file-validate"})
        if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed";
    TempFolder home, config;
    ScopedEnv data("XDG_DATA_HOME", home.path().c_str());  // so the tools find it in their search path
    // The rival claim is written before registration, so a single run of the tool merges both
    // packages. It gives no weight and so gets the default of 50, below our 100.
    WriteBytes(home / "mime" / "packages" / "other.xml",
               "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
               "<mime-type type=\"application/x-other\"><glob pattern=\"*.vlm\"/></mime-type></mime-info>\n");
    xdg::XdgFileTypes fileTypes{{home.path(), config.path(), {}}};
    fileTypes.registerFileType(kSavedGames, "/opt/My Games/velmora");
    const fs::path type = home / "mime" / "application" / "x-velmora-save.xml";
    const fs::path globs = home / "mime" / "globs2";
    // The tool writes the type's file and the glob list one after the other.
    const auto globLines = [&] { return fs::exists(globs) ? ReadBytes(globs) : std::string(); };
    // Waiting for one of the two files would not be enough, since the other might not be written
    // yet when the checks below read it.
    for (int i = 0; i < 1000 && !(fs::exists(type) && globLines().find("x-velmora-save") != std::string::npos); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(type));
    // Weight first: the claim that outweighs the other is ours.
    EXPECT_NE(globLines().find("100:application/x-velmora-save:*.vlm"), std::string::npos) << globLines();
    EXPECT_NE(globLines().find("50:application/x-other:*.vlm"), std::string::npos) << globLines();
    const std::string validate = "desktop-file-validate '" + (home / kDesktopEntry).string() + "'";
    // The shell reports the validator's exit status, and 0 means that it accepted the entry. The
    // single quotes keep the path as one argument.
    EXPECT_EQ(std::system(validate.c_str()), 0);
    fileTypes.unregisterFileType(kSavedGames);
    // Unregistering deletes only the package; the type's own file disappears once the tool, run
    // again in the background, has rebuilt the database.
    for (int i = 0; i < 1000 && fs::exists(type); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(type));
}

}  // namespace
}  // namespace velmora::testing
