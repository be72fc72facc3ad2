// A form: a top-level window with named widgets, menus and events. A form's
// layout is written in its constructor; the back end realises it.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/menu.h"
#include "forms/types.h"
#include "forms/widget.h"

namespace velmora::forms {

class Application;
class FormPeer;

enum class FormProp { Caption, Size, Position, Visible, Style, Menu };

// Title-bar buttons.
namespace border_icon {
inline constexpr unsigned SystemMenu = 1;
inline constexpr unsigned Minimize = 2;
inline constexpr unsigned Maximize = 4;
}  // namespace border_icon

class Form {
public:
    // A derived form declares its widgets and menus as members created where
    // they are declared, in the order they appear (back to front, menu items
    // top to bottom); nothing may be added once the window exists.
    Form(Application& app, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& app() const { return app_; }
    const std::string& name() const { return name_; }

    // --- layout --------------------------------------------------------
    template <class W>
    W& add(const std::string& name, Widget* parent = nullptr) {
        RequireNoWindow(peer_ != nullptr, name_, "add");
        auto widget = std::make_unique<W>(*this, parent, name);
        W& ref = *widget;
        widgets_.push_back(std::move(widget));
        return ref;
    }
    // In creation order, which is also the painting order.
    const std::vector<std::unique_ptr<Widget>>& widgets() const { return widgets_; }
    Widget* find(const std::string& name) const;
    // The widget, menu item or menu of that name and kind. Asking for one
    // the contents did not create is a programming error: std::logic_error.
    template <class W>
    W& widget(const std::string& name) const {
        if (auto* found = dynamic_cast<W*>(find(name))) return *found;
        throw std::logic_error(name_ + " has no widget " + name + " of the kind asked for");
    }
    MenuItem& menuItem(const std::string& name) const;
    Menu& menu(const std::string& name) const;

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    void setClientSize(int width, int height);

    // The window's height with its title bar, menu bar and borders.
    int outerHeight() const;
    // Keeps the top-left corner and changes the client height to match.
    void setOuterHeight(int height);

    // A form is either centred on the screen when first shown or placed with
    // its top-left corner at a fixed screen position.
    bool centred() const { return centred_; }
    int screenLeft() const { return screenLeft_; }
    int screenTop() const { return screenTop_; }
    void setCentred();
    void setScreenPosition(int left, int top);

    // The title-bar buttons and staying on top; a change reaches the window.
    unsigned borderIcons() const { return borderIcons_; }
    void setBorderIcons(unsigned icons);
    bool stayOnTop() const { return stayOnTop_; }
    void setStayOnTop(bool on);
    // Read by the form at every key: no notice needed.
    bool keyPreview = false;
    // The colour and font its widgets inherit, and the window's icon: fixed
    // once the window exists (the back end reads them at creation).
    Color color() const { return color_; }
    void setColor(Color color);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Picture& icon() const { return icon_; }
    void setIcon(const Picture& icon);

    Menu* mainMenu() const { return mainMenu_.get(); }
    Menu* popupMenu() const { return popupMenu_.get(); }
    Menu& createMainMenu(const std::string& name);
    Menu& createPopupMenu(const std::string& name);

    // --- events -----------------------------------------------------------
    std::function<void()> onCreate;
    std::function<void(CloseAction&)> onClose;
    std::function<void(int key, ShiftState shift)> onKeyDown;
    std::function<void(int key, ShiftState shift)> onKeyUp;

    // --- commands -----------------------------------------------------------
    bool visible() const { return visible_; }
    void show();
    void hide();
    // Asks the form to close: runs onClose, then hides it, ends its modal
    // showing, or (for the main form) ends the program, as the handler decides.
    void close();
    // Shows the form modally and returns its modal result when it closes.
    int showModal();
    bool isModal() const { return modal_; }
    int modalResult() const { return modalResult_; }
    void setModalResult(int result);
    // Repaints the whole window at once, then announces what changed in
    // the cells of its paint boxes.
    void repaint();

    // --- called by the back end ---------------------------------------------
    void attachPeer(std::unique_ptr<FormPeer> peer);
    FormPeer* peer() const { return peer_.get(); }
    // Runs onCreate once, through dispatch.
    void create();
    // A key pressed while `focused` (null: nothing of this form) has the
    // focus: the main menu's shortcuts first, then key preview, then Enter
    // or Space for a focused link, Enter for the focused button or else the
    // default button, then Tab and Shift+Tab through the tab order, then a
    // focused paint box's own handler. The back end keeps a used key from
    // the focused control and moves the focus where it is told. Every key
    // takes the hint down; one the back end has no code for (0) does
    // nothing else.
    struct KeyOutcome {
        bool used = false;
        Widget* moveFocusTo = nullptr;
    };
    KeyOutcome keyPressed(int key, ShiftState shift, Widget* focused);
    void keyReleased(int key, ShiftState shift);
    // The character a press the form left unused typed. With Alt, or
    // anywhere but in an edit, it clicks the showing, enabled button whose
    // caption marks it as its access key ("&Next" for N, in either case);
    // true when a button took it.
    bool characterTyped(char32_t character, bool alt, Widget* focused);
    Button* defaultButton() const;

    // The controls Tab visits, in order: showing, enabled, with a tab stop;
    // each parent's children by tab order (those without one after them, in
    // creation order), panels and group boxes opened in place; then the
    // links, top to bottom and left to right as the form shows them.
    std::vector<Widget*> tabChain() const;
    Widget* firstInTabOrder() const;
    // Where the focus goes when the form is shown: the control a handler
    // asked for before, if it still takes the focus, else the first in the
    // tab order; null when nothing takes it.
    Widget* initialFocus() const;
    // Moves the focus to a control (Widget::setFocus).
    void focusWidget(Widget& widget);
    // The control with the keyboard focus while the window has it, or null.
    Widget* focusedWidget() const;
    // Tells assistive technology about a change of a widget or of one of
    // its grid's cells (child index, -1 for the widget).
    void announce(Widget& widget, AccessEvent event, int child = -1);
    // The control after (or before) `from` in the tab chain, round the end;
    // from a control outside the chain, the first (or last).
    Widget* nextInTabOrder(Widget* from, bool forward) const;

    // A mouse button went down anywhere in the form's window: over a
    // widget, a native control, the bare client area or the menu bar. Told
    // before the press reaches a widget; the hint goes.
    void mouseButtonDown();
    // Mouse buttons over a widget that is not a native button: the widget
    // under the mouse at a press takes its release too. A left press and
    // release over the same enabled widget clicks it, before its mouse-up
    // handler runs. Positions are relative to the widget.
    void mousePressed(Widget& target, MouseButton button, ShiftState shift, int x, int y);
    void mouseReleased(Widget& target, MouseButton button, ShiftState shift, int x, int y, bool overTarget);
    // A right-button release at a point of the window in client coordinates
    // (the menu bar lies above the client area), told once whatever is under
    // it has handled the release, message boxes it opened included. Inside
    // the client area of a shown form it pops up the form's context menu
    // there, when that has items; over a painted widget, a native control
    // and the bare form alike.
    void rightButtonReleased(int x, int y);
    // The window's menu bar or context menu opened: the hint goes.
    void menuEntered();
    // The form's window stopped being the active one: the hint goes, and
    // the control that had the focus is remembered.
    void windowDeactivated();
    // The form's window became the active one again, or its client area
    // itself took the focus: the remembered control takes the focus back if
    // it still can, else initialFocus() does.
    void windowActivated();
    // The window moved to a screen of another scale: the hint goes.
    void scaleChanged();

    // A change that leaves the control with the focus hidden or disabled
    // (itself or a parent) first moves the focus on to the next control in
    // the tab order, then reaches the back end.
    void widgetChanged(Widget& widget, Prop prop);
    void menuChanged(MenuItem& item);
    // The same for a control that stopped taking the focus by itself (a
    // board whose cells are no longer drawn).
    void keepFocusUsable();

private:
    void keyDown(int key, ShiftState shift);
    void keyUp(int key, ShiftState shift);
    bool pressDefaultButton();
    bool handleShortcut(int key, ShiftState shift);
    // Every control of the tab order but the links, or (`everyControl`) also
    // those hidden, disabled or without a tab stop, in the places they would
    // take; then the links, the same way.
    void appendTabChain(const Widget* parent, std::vector<Widget*>& chain, bool everyControl) const;
    void appendLinks(std::vector<Widget*>& chain, bool everyControl) const;
    // The control that follows `left`, which has just left the tab chain.
    Widget* successorOf(const Widget& left) const;
    void cancelHint();
    template <class T>
    void setAtCreation(T& field, const T& value, const char* property) {
        RequireNoWindow(peer_ != nullptr, name_, property);
        field = value;
    }
    void formChanged(FormProp prop);
    void endModal();

    Application& app_;
    std::string name_;
    std::vector<std::unique_ptr<Widget>> widgets_;
    std::string caption_;
    int clientWidth_ = 0, clientHeight_ = 0;
    unsigned borderIcons_ = border_icon::SystemMenu | border_icon::Minimize | border_icon::Maximize;
    bool stayOnTop_ = false;
    Color color_ = clBtnFace;
    Font font_;
    Picture icon_;
    Widget* pressed_ = nullptr;
    Widget* requestedFocus_ = nullptr;
    Widget* focusBeforeDeactivation_ = nullptr;
    bool centred_ = true;
    int screenLeft_ = 0, screenTop_ = 0;
    std::unique_ptr<Menu> mainMenu_;
    std::unique_ptr<Menu> popupMenu_;
    std::unique_ptr<FormPeer> peer_;
    bool visible_ = false;
    bool modal_ = false;
    int modalResult_ = 0;
    friend class Application;
};

// Where a window of `width` x `height` goes when it is centred on a screen
// whose free area (taskbars and panels left out) is `area`: in its middle,
// and kept inside it; a window larger than the area keeps its top-left
// corner there, so that its title bar can be reached.
Rect CentredWithin(const Rect& area, int width, int height);

// What a back end supplies for each form it realises.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void formChanged(FormProp prop) = 0;
    virtual void widgetChanged(Widget& widget, Prop prop) = 0;
    virtual void menuChanged(MenuItem& item) = 0;
    virtual void repaint() = 0;
    // The canvas of a paint box outside its paint event.
    virtual Canvas& paintBoxCanvas(PaintBox& box) = 0;
    // Outer height minus client height: title bar, menu bar and borders.
    virtual int frameHeight() const = 0;
    // Gives a control of the shown form the keyboard focus.
    virtual void focusWidget(Widget& widget) = 0;
    // The control of this form that has the keyboard focus; null when none
    // has it (another window has it, or the form's window itself).
    virtual Widget* focusedWidget() const = 0;
    // Pops up a context menu of the form with its top-left corner at a point
    // of the client area; returns once it has closed and its chosen item ran.
    virtual void popUpMenu(Menu& menu, int x, int y) = 0;
    // Raises the platform's accessibility event for a widget or a cell.
    virtual void accessibleEvent(Widget& widget, AccessEvent event, int child) = 0;
};

}  // namespace velmora::forms
