// Keys: Enter and the default button, focus order, key preview and key codes.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "backends/qt/conversions.h"
#include "sample_form.h"

namespace velmora::qt::testing {
namespace {

// A form that sees every key before its widgets, and a button that is not the default.
class PreviewForm : public Form {
public:
    explicit PreviewForm(Application& app) : Form(app, "PreviewForm") {
        setClientSize(200, 100);
        keyPreview = true;
        cool = &add<Button>("Button1");
        cool->setBounds(10, 10, 100, 30);
        cool->setCaption("Cool");
        // The lowest tab order gives this button the initial focus, which the Enter and access-key
        // tests rely on.
        cool->setTabOrder(0);
        cool->onClick = [this] { events.push_back("cool"); };
        skipped = &add<Button>("Button2");
        skipped->setBounds(10, 50, 100, 30);
        skipped->setCaption("&Next");
        // Out of the tab order, but its access key N still presses it.
        skipped->setTabStop(false);
        skipped->onClick = [this] { events.push_back("next"); };
        // Only the letter: the modifier keys come as keys of their own.
        onKeyDown = [this](int key, ShiftState shift) {
            if (key == 'K') keys.push_back({"down", key, shift});
        };
        onKeyUp = [this](int key, ShiftState shift) {
            if (key == 'K') keys.push_back({"up", key, shift});
        };
    }
    struct Key {
        std::string what;
        int key;
        ShiftState shift;
        // Lets a whole vector of recorded keys be compared at once, modifiers included.
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    std::vector<std::string> events;
    Button* cool;
    Button* skipped;
};

TEST_F(QtFixture, LowestTabOrderTakesTheFocusAndEnterPressesTheDefaultButton) {
    showWindow();
    // Focus arrives only after the window is activated, so it is polled for. The counter is no
    // button, which leaves Enter to the form's default button.
    QTRY_COMPARE(QApplication::focusWidget(), view(*form->counter));
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
    EXPECT_EQ(form->events, std::vector<std::string>{"start"});
    // A hidden default button must not be pressed: the count stays at the one event from before.
    // This time the keypad's Enter is sent, which the model treats as the same key.
    form->start->setVisible(false);
    QTest::keyClick(window().windowHandle(), Qt::Key_Enter);
    EXPECT_EQ(form->events.size(), 1u);
}

TEST_F(QtFixture, FocusedButtonTakesEnterItself) {
    PreviewForm* preview = nullptr;
    app.createForm(preview);
    ASSERT_TRUE(ShowActive(*preview));
    // This local hides the fixture's window(), so the keys below go to the preview form and not to
    // the sample form.
    FormWindow& window = *WindowOf(*preview);
    QTRY_COMPARE(QApplication::focusWidget(), view(*preview->cool));
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(preview->events, std::vector<std::string>{"cool"});
    // Without a tab stop the button is skipped by Tab but can still take the focus from a mouse
    // click.
    EXPECT_EQ(view(*preview->skipped)->focusPolicy(), Qt::ClickFocus);
}

TEST_F(QtFixture, KeyPreviewSeesPressAndReleaseWithTheirModifiers) {
    PreviewForm* preview = nullptr;
    app.createForm(preview);
    ASSERT_TRUE(ShowActive(*preview));
    FormWindow& window = *WindowOf(*preview);
    QWindow* handle = window.windowHandle();
    QTest::keyPress(handle, Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier);
    // Ctrl is left out of the release on purpose: each handler must report the modifiers of its
    // own event, not those remembered from the press.
    QTest::keyRelease(handle, Qt::Key_K, Qt::ShiftModifier);
    QTest::keyClick(handle, Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const std::vector<PreviewForm::Key> expected = {
        {"down", 'K', shift::Shift | shift::Ctrl},
        {"up", 'K', shift::Shift},
        {"down", 'K', shift::Shift | shift::Ctrl | shift::Alt},
        {"up", 'K', shift::Shift | shift::Ctrl | shift::Alt},
    };
    EXPECT_EQ(preview->keys, expected);
}

// A screen reader's bridge holds each key until the reader has seen it, then
// hands the focused widget a copy without its time: a key pressed twice there
// looks the same both times, and both must reach the form.
TEST_F(QtFixture, AKeyRepeatedWithoutItsTimeReachesTheFormEachTime) {
    showWindow();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    for (int press = 0; press < 2; ++press) {
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(focused, &copy);
    }
    EXPECT_EQ(form->events, (std::vector<std::string>{"NewGame1", "NewGame1"}));
}

// The form, not Qt's own mnemonic shortcut, takes an access key: after the
// key preview, with Alt, or without it outside an edit.
TEST_F(QtFixture, AnAccessKeyComesAfterTheKeyPreview) {
    PreviewForm* preview = nullptr;
    app.createForm(preview);
    // Replaces the handler set in the constructor, which records only K, with one that logs each
    // key into the same list as the clicks. That makes the order of preview and click visible.
    preview->onKeyDown = [preview](int key, ShiftState) { preview->events.push_back("key " + std::to_string(key)); };
    ASSERT_TRUE(ShowActive(*preview));
    FormWindow& window = *WindowOf(*preview);
    QTest::keyClick(window.windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(window.windowHandle(), Qt::Key_N);
    // Alt+N arrives as two presses, 18 for Alt itself and 78 for 'N', and then the button fires.
    // The plain N gives 78 alone and fires as well, because the focus is on a button and not in an
    // edit.
    const std::vector<std::string> expected = {"key 18", "key 78", "next", "key 78", "next"};
    EXPECT_EQ(preview->events, expected);
}

TEST(Conversions, QtKeysBecomeTheModelsKeyCodes) {
    struct Case {
        int qtKey;
        int expected;
    };
    const Case cases[] = {
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_7, '7'},
        {Qt::Key_F1, key::F1},
        {Qt::Key_F2, key::F2},
        {Qt::Key_F12, key::F12},
        {Qt::Key_Return, key::Enter},
        {Qt::Key_Enter, key::Enter},
        {Qt::Key_Escape, key::Escape},
        {Qt::Key_Shift, key::Shift},
        {Qt::Key_Control, key::Control},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, Qt::NoModifier);
        EXPECT_EQ(ModelKeyCode(event), c.expected) << c.qtKey;
    }
    EXPECT_EQ(ShortcutOf(key::F2).toString(), "F2");
    EXPECT_EQ(ShortcutOf(key::F12).toString(), "F12");
}

}  // namespace
}  // namespace velmora::qt::testing
