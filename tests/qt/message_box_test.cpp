// Message boxes, the confirmation dialog, the standard error box and file
// dialog filters.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

// Drives dialogs that block their caller, from inside the dialogs' own event loops. A test that
// opens one first arms a BoxAnswerer or a polling timer, then makes the call. The poll finds the
// dialog, records what it shows and answers it, which lets the call return. What later
// expectations need is copied to locals, since the box is closed by then. The parameterised cases
// tie a flag word to its icon, buttons, modality and answer.
struct BoxCase {
    unsigned flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    int answer;
    // The words 0x2024 and 0x24 differ only in the bit 0x2000, and the expected value goes from
    // ApplicationModal to NonModal without it.
    Qt::WindowModality modality;
};

// GoogleTest finds this overload by argument lookup and uses it to name the parameter in a
// failure; without it the struct would be printed as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << "flags 0x" << std::hex << c.flags; }

class MessageBoxes : public QtFixture, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, ShowIconButtonsAndModalityAndReturnTheAnswer) {
    const BoxCase& c = GetParam();
    QMessageBox::Icon icon{};
    QMessageBox::StandardButtons buttons{};
    Qt::WindowModality modality{};
    QString text, title;
    // This must exist before messageBox() is called, as that call does not return until the box is
    // answered.
    BoxAnswerer answerer([&](QMessageBox& box) {
        icon = box.icon();
        buttons = box.standardButtons();
        modality = box.windowModality();
        text = box.text();
        title = box.windowTitle();
        Click(box, c.press);
    });
    const int answer = app.messageBox(" First line\rsecond line  ", "Caption", c.flags);
    // Without an answered box the locals still hold their initial values, so the comparisons below
    // would mean nothing.
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(modality, c.modality);
    // The carriage return has become a line feed, while the leading and trailing spaces are kept.
    EXPECT_EQ(text, " First line\nsecond line  ");
    EXPECT_EQ(title, "Caption");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxes,
    ::testing::Values(
        BoxCase{0x2010, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, answer::Ok, Qt::ApplicationModal},
        BoxCase{0x2024, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, answer::Yes,
                Qt::ApplicationModal},
        BoxCase{0x24, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, answer::No,
                Qt::NonModal},
        BoxCase{0x2030, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, answer::Ok, Qt::ApplicationModal},
        BoxCase{0x2040, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, answer::Ok, Qt::ApplicationModal},
        BoxCase{0x2000, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, answer::Ok, Qt::ApplicationModal}),
    [](const ::testing::TestParamInfo<BoxCase>& info) {
        // GoogleTest wants unique suffixes of letters, digits and underscores, so the flags are
        // written in hex: 0x2010 gives "Flags2010".
        return "Flags" + QString::number(info.param.flags, 16).toStdString();
    });

TEST_F(QtFixture, MainWindowStaysUsableWhileANonModalBoxWaits) {
    showWindow();
    BoxAnswerer answerer([&](QMessageBox& box) {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // click() calls the button directly and is not held back by a modal window, so the check
        // above is what shows that no modal box is open.
        view<QPushButton>(*form->start)->click();
        Click(box, QMessageBox::Yes);
    });
    EXPECT_EQ(app.messageBox("Remove?", "Question", 0x24), answer::Yes);
    EXPECT_EQ(form->events, std::vector<std::string>{"start"});
}

TEST_F(QtFixture, TimersKeepTickingWhileABoxIsOpen) {
    int ticks = 0;
    form->ticker->onTimer = [&] { ++ticks; };
    form->ticker->setInterval(5);
    form->ticker->setActive(true);
    // The box is left open until the third tick, so the ticks have to arrive while messageBox() is
    // still running its loop.
    BoxAnswerer answerer([](QMessageBox& box) { Click(box, QMessageBox::Ok); }, [&] { return ticks >= 3; });
    app.messageBox("Wait", "Caption", 0x2040);
    EXPECT_GE(ticks, 3);
}

TEST_F(QtFixture, BoxIsWideEnoughForItsCaption) {
    const QString caption = "Error --[CODE:05]-- in a rather long caption";
    int width = 0;
    QFont bold;
    BoxAnswerer answerer([&](QMessageBox& box) {
        width = box.width();
        bold = box.font();
        bold.setBold(true);
        Click(box, QMessageBox::Ok);
    });
    app.messageBox("x", caption.toStdString(), 0x2010);
    // The measure is the caption in bold, not in the box's own font, so the box must be wider than
    // the heavier text.
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(caption));
}

TEST_F(QtFixture, SystemModalBoxStaysOnTop) {
    Qt::WindowFlags flags{};
    BoxAnswerer answerer([&](QMessageBox& box) {
        flags = box.windowFlags();
        Click(box, QMessageBox::Ok);
    });
    app.messageBox("Top", "Caption", 0x1000);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
}

TEST_F(QtFixture, EscapeDoesNotAnswerAYesNoBox) {
    int escapes = 0;
    BoxAnswerer answerer([&](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // Counts the Escape only if the box survived it. The final answer is No either way, so
        // this count is what tells an ignored Escape from one that closed the box.
        escapes += box.isVisible() ? 1 : 0;
        Click(box, QMessageBox::No);
    });
    EXPECT_EQ(app.messageBox("Sure?", "Question", 0x2024), answer::No);
    EXPECT_EQ(escapes, 1);
}

TEST_F(QtFixture, ConfirmationHasYesAsDefaultAndNoOnEscape) {
    QStringList captions;
    QString defaultCaption;
    QMessageBox::Icon icon{};
    BoxAnswerer answerer([&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) captions << button->text();
        defaultCaption = box.defaultButton()->text();
        icon = box.icon();
        // No button is clicked here: Escape alone must close the box and give No, unlike the plain
        // Yes/No box in the test above.
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(app.confirm("Look?\rReally?", "Confirm"), answer::No);
    // Sorted because the order in which buttons() lists them is not part of what is tested.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&No", "&Yes"}));
    EXPECT_EQ(defaultCaption, "&Yes");
    EXPECT_EQ(icon, QMessageBox::Question);

    // A second answerer is needed because the first stopped its timer when it handled the first
    // box. Return presses the default button, hence Yes.
    BoxAnswerer yes([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(app.confirm("Look?", "Confirm"), answer::Yes);
}

TEST_F(QtFixture, ExceptionFromAClickHandlerReachesTheStandardErrorBoxOnce) {
    form->start->onClick = [] { throw std::runtime_error("Cannot open file"); };
    QStringList seen;
    BoxAnswerer answerer([&](QMessageBox& box) {
        seen << box.windowTitle() << box.text();
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        Click(box, QMessageBox::Ok);
    });
    // The handler throws inside this call, yet the call returns normally, after the error box has
    // been shown and answered.
    view<QPushButton>(*form->start)->click();
    // The title is the application title set by QtFixture, and the exception's text has gained a
    // full stop.
    EXPECT_EQ(seen, (QStringList{"Tester", "Cannot open file."}));
    EXPECT_EQ(ShowingMessageBox(), nullptr);
}

TEST_F(QtFixture, SaveDialogReturnsTheFullPathAndAsksNothingBeforeReplacing) {
    QTemporaryDir dir;
    const QString existing = dir.path() + "/game.vlm";
    // The file has to exist beforehand, or choosing it would not be a case of replacing anything.
    QFile(existing).open(QIODevice::WriteOnly);
    QFileDialog* seen = nullptr;
    QTimer poll;
    // saveFileName() blocks like a message box, so the dialog is looked for from a timer that its
    // own loop serves.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                // Stopped before the dialog is touched, so that a further tick cannot handle it a
                // second time.
                poll.stop();
                seen = dialog;
                EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
                EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
                EXPECT_EQ(dialog->nameFilters(), QStringList{"Velmora Files (*.vlm)"});
                EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
                dialog->selectFile(existing);
                // QFileDialog declares accept() as protected, so it is reached through QDialog,
                // where it is public. The call is virtual and still runs the file dialog's own
                // version.
                static_cast<QDialog*>(dialog)->accept();  // as the Save button does
            }
    });
    poll.start(5);
    const std::optional<std::string> chosen = app.platform().saveFileName(FileDialog{"Velmora Files|*.vlm"});
    // The pointer is only compared with null here, because the dialog may be gone once the call
    // has returned.
    ASSERT_NE(seen, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QString::fromStdString(*chosen), QFileInfo(existing).absoluteFilePath());
}

TEST(FileDialogFilter, PairsBecomeQtNameFilters) {
    EXPECT_EQ(ToQtNameFilter("Velmora Files|*.vlm"), "Velmora Files (*.vlm)");
    // The fields alternate between name and patterns. A semicolon within the patterns becomes a
    // space, and the two pairs are joined by a double semicolon, which is Qt's separator.
    EXPECT_EQ(ToQtNameFilter("Games|*.vlm;*.old|All|*.*"), "Games (*.vlm *.old);;All (*.*)");
}

}  // namespace
}  // namespace velmora::qt::testing
