// The saved-game association on the desktop: written at every start, with the
// program as the user's default for saved games, removed by UnRegistry, which
// then ends the program.
#include "backends/linux/xdg_file_types.h"
#include "mainwindow/file_type.h"
#include "tests/e2e/player.h"
#include "tests/e2e/program.h"

namespace velmora::e2e {
namespace {

class RegistrationTest : public ProgramTest {
protected:
    // One flag per path, in the order AssociationFilePaths gives them, so that two results compare
    // element by element.
    std::vector<bool> AssociationFilesPresent() const {
        std::vector<bool> present;
        for (const fs::path& file : xdg::AssociationFilePaths(SavedGameFileType()))
            present.push_back(fs::exists(dataHome / file));
        return present;
    }
    std::string MimeApps() const {
        const fs::path list = configHome / "mimeapps.list";
        // An absent list reads as empty, so it shows up as a failed comparison and not as a read
        // error.
        return fs::exists(list) ? testing::ReadBytes(list) : "";
    }
};

TEST_F(RegistrationTest, StartRegistersAndUnRegistryRemovesAndEnds) {
    const std::vector<bool> all(xdg::AssociationFilePaths(SavedGameFileType()).size(), true);
    const std::vector<bool> none(all.size(), false);
    const std::string otherDefault = "[Default Applications]\ntext/plain=editor.desktop;\n";
    // The list starts with another program as the default for saved games, beside an unrelated
    // text/plain line. The start must replace the first and keep the second; removal must leave
    // just the second and not bring other.desktop back.
    testing::WriteBytes(configHome / "mimeapps.list", otherDefault + "application/x-velmora-save=other.desktop;\n");
    Run([&] {
        EXPECT_EQ(AssociationFilesPresent(), all);
        EXPECT_EQ(MimeApps(), otherDefault + "application/x-velmora-save=velmora.desktop;\n");
        // The desktop entry opens saved games with this very program.
        const std::string entry = testing::ReadBytes(dataHome / "applications" / "velmora.desktop");
        // The program runs inside the test's own process, so this link names the test binary.
        EXPECT_NE(entry.find(fs::read_symlink("/proc/self/exe").string()), std::string::npos) << entry;

        std::vector<std::vector<bool>> presentDuringBoxes;
        // Made before the choice, because Choose returns only when both boxes are answered. The
        // callback runs before each answer, so the snapshots show the files present at the
        // question and gone by the closing box.
        BoxAnswerer answers({"Yes", "OK"},
                            [&](const SeenBox&) { presentDuringBoxes.push_back(AssociationFilesPresent()); });
        Choose(*NativeOf(form().UnInstall1));
        // Guards the indexing below. A failure leaves only the script, and Run then ends the
        // program.
        ASSERT_EQ(answers.seen().size(), 2u);

        const SeenBox& question = answers.seen()[0];
        EXPECT_EQ(question.text, "Вы действительно хотите Отменить регистрацию в реестре?\n   А затем удалить Игру?\n");
        EXPECT_EQ(question.title, "Внимание!");
        EXPECT_EQ(question.icon, QMessageBox::Question);
        EXPECT_EQ(question.buttons, (QStringList{"No", "Yes"}));
        EXPECT_EQ(question.modality, Qt::NonModal);  // the main window stays usable meanwhile

        const SeenBox& done = answers.seen()[1];
        EXPECT_EQ(done.text, "Теперь Можете удалить папку Где находится игра!");
        EXPECT_EQ(done.title, "Операция завершена!");
        EXPECT_EQ(done.icon, QMessageBox::NoIcon);
        EXPECT_EQ(done.buttons, QStringList{"OK"});
        EXPECT_EQ(done.modality, Qt::ApplicationModal);
        EXPECT_TRUE(done.staysOnTop);

        EXPECT_EQ(presentDuringBoxes, (std::vector<std::vector<bool>>{all, none}));
        // The end may come only after Choose has returned, so the loop gets time to reach it.
        EXPECT_TRUE(WaitUntil([&] { return ended(); }));
        EXPECT_FALSE(mainWindow()->isVisible());
    });
    EXPECT_TRUE(ended());
    EXPECT_EQ(AssociationFilesPresent(), none);
    EXPECT_EQ(MimeApps(), otherDefault);
}

}  // namespace
}  // namespace velmora::e2e
