// A small form with one widget of each kind that the tests look at, and both
// menus. Counters record what the handlers saw.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "backends/qt/form_window.h"
#include "backends/qt/native_widgets.h"
#include "backends/qt/qt_platform.h"
#include "forms/application.h"

namespace velmora::qt::testing {

using namespace velmora::forms;

// Sets up what the Qt tests share: a form model, a fixture that runs it on the Qt back end, and
// helpers for boxes that block. Tests change the model and look at the native widgets, or act on
// the widgets and look at the model. Handlers report through events and lastUp, which start out
// fresh with each fixture. A BoxAnswerer has to be created before the call that opens the box,
// because it works from a timer while that call waits.
class SampleForm : public Form {
public:
    explicit SampleForm(Application& app) : Form(app, "SampleForm") {
        setCaption("Sample");
        setClientSize(300, 200);
        setBorderIcons(border_icon::SystemMenu | border_icon::Minimize);
        setColor(clSilver);

        Menu& menu = createMainMenu("MainMenu1");
        MenuItem& game = menu.add("Game1", "&Game");
        // The setters return the item itself, so the address of the whole chain is the address of
        // the new item.
        newGame = &game.add("NewGame1", "&New Game").setShortcut(key::F2).setDefault(true);
        // A caption of "-" makes a separator. It counts as an entry, so Game has five with New
        // Game, Size, Option and Greyed.
        game.add("N1", "-");
        MenuItem& size = game.add("Size1", "&Size");
        // Small and Medium share the number 2, which puts them in one exclusive group: checking
        // one unchecks the other.
        small = &size.add("Small1", "Small").setRadio(2);
        medium = &size.add("Medium1", "Medium").setRadio(2);
        medium->setChecked(true);
        option = &game.add("Option1", "Option");
        option->setChecked(true);
        greyed = &game.add("Greyed1", "Greyed");
        greyed->setEnabled(false);
        menu.add("Info1", "&Info").add("Rules1", "&Rules").setShortcut(key::F1);
        // The handlers set the mark themselves. Option has no handler, so choosing it must leave
        // its mark as it was.
        small->onClick = [this] { small->setChecked(true); };
        medium->onClick = [this] { medium->setChecked(true); };
        newGame->onClick = [this] { events.push_back("NewGame1"); };

        Menu& popup = createPopupMenu("PopupMenu1");
        about = &popup.add("About1", "&About");

        board = &add<PaintBox>("PaintBox1");
        board->setBounds(8, 60, 200, 130);
        board->onMouseUp = [this](MouseButton button, ShiftState, int x, int y) {
            // Any button other than the right one is recorded as "left-up", the middle one
            // included.
            events.push_back(button == MouseButton::Right ? "right-up" : "left-up");
            lastUp = {x, y};
        };
        caption = &add<Label>("Label1");
        caption->setBounds(8, 60, 100, 17);
        caption->setCaption("&Count:");
        cover = &add<Label>("Label2");
        // Label1 spans x 8 to 108 and this label 50 to 150 on the same rows, so they overlap from
        // 50 to 108. Both also lie over the top of the paint box.
        cover->setBounds(50, 60, 100, 17);
        start = &add<Button>("StartButton");
        start->setBounds(8, 30, 113, 25);
        start->setCaption("Start");
        start->setGlyph(Button::Glyph::Ok);
        start->setDefault(true);
        // The button is created before the edit but comes after it in tab order, so the two orders
        // can be told apart.
        start->setTabOrder(1);
        start->setHint("Click me! ");
        start->onClick = [this] { events.push_back("start"); };
        counter = &add<Edit>("Edit1");
        counter->setBounds(130, 30, 65, 21);
        counter->setReadOnly(true);
        counter->setTabOrder(0);
        counter->setHint("Counter hint");
        behind = &add<Label>("Label3");
        // Spans x 120 to 220, which takes in the whole width of the edit (130 to 195).
        behind->setBounds(120, 30, 100, 17);
        panel = &add<Panel>("Panel1");
        panel->setBounds(0, 0, 299, 25);
        panel->setHint("Panel hint");
        panelLabel = &add<Label>("Label4", panel);
        panelLabel->setBounds(80, 5, 120, 15);
        panelLabel->setCaption("Inside");
        ticker = &add<Timer>("Timer1");
    }

    std::vector<std::string> events;
    std::pair<int, int> lastUp{-1, -1};
    // These point at objects made in the constructor, and nothing in this class deletes them.
    MenuItem* newGame;
    MenuItem* small;
    MenuItem* medium;
    MenuItem* option;
    MenuItem* greyed;
    MenuItem* about;
    PaintBox* board;
    Label* caption;
    Label* cover;
    Button* start;
    Edit* counter;
    Label* behind;
    Panel* panel;
    Label* panelLabel;
    Timer* ticker;
};

// Shows a form, makes its window the active one and waits until it is on
// screen; false when it never got there.
inline bool ShowActive(Form& form) {
    // The window is shown before it is made active and waited for. The form must already have its
    // window, as the pointer is used unchecked.
    form.show();
    FormWindow& window = *WindowOf(form);
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowExposed(&window);
}

// A fresh back end, application and sample form for each test.
class QtFixture : public ::testing::Test {
protected:
    QtFixture() {
        app.setTitle("Tester");
        // createForm() also fills in the form pointer, which is null until then.
        app.createForm(form);
    }

    FormWindow& window() { return *WindowOf(*form); }
    template <class V = QWidget>
    V* view(const Widget& widget) {
        // Gives null when the native widget is not a V, so the type asked for must match.
        return dynamic_cast<V*>(NativeOf(widget));
    }
    QPoint centreOf(const Widget& widget) {
        QWidget* native = view(widget);
        // Mapped to window coordinates because the tests send mouse events to the window, not to
        // the widget.
        return native->mapTo(&window(), native->rect().center());
    }
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    void showWindow() { ASSERT_TRUE(ShowActive(*form)); }

    QtPlatform platform;
    // Declared after platform because it is built on it; members are destroyed in reverse, so the
    // application goes first.
    Application app{platform};
    SampleForm* form = nullptr;
};

// The message box that is showing, if any.
inline QMessageBox* ShowingMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

// Waits (from inside the box's own loop) until a message box shows and
// `ready` holds, then lets `act` look at it and answer it.
class BoxAnswerer {
public:
    BoxAnswerer(
        std::function<void(QMessageBox&)> act, std::function<bool()> ready = [] { return true; })
        : act_(std::move(act)), ready_(std::move(ready)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QMessageBox* box = ShowingMessageBox();
            // A box that is not ready yet is simply looked at again on the next tick, 5 ms later.
            if (!box || !ready_()) return;
            // Stopped before act_ runs, since act_ may process events and another tick would
            // answer again. One answerer therefore serves one box.
            poll_.stop();
            answered_ = true;
            act_(*box);
        });
        poll_.start(5);
    }
    bool answered() const { return answered_; }

private:
    std::function<void(QMessageBox&)> act_;
    std::function<bool()> ready_;
    QTimer poll_;
    bool answered_ = false;
};

// The box must have this button: button() returns null for one it lacks.
inline void Click(QMessageBox& box, QMessageBox::StandardButton which) { box.button(which)->click(); }

}  // namespace velmora::qt::testing
