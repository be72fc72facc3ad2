// Widgets of a form. Each property setter tells the form's back-end peer what
// changed; events are plain callbacks that run through Application::dispatch,
// so an exception that escapes a handler reaches the standard error box.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/accessible.h"
#include "forms/canvas.h"
#include "forms/types.h"

namespace velmora::forms {

class Form;

// Refuses a change of a property that the back end reads only when it creates
// the window, once that window exists: std::logic_error naming owner.property.
void RequireNoWindow(bool windowExists, const std::string& owner, const char* property);

enum class WidgetKind { Label, Button, Edit, PaintBox, Image, Bevel, Panel, GroupBox, Timer, Animate };

enum class Prop {
    Bounds,
    Caption,
    Visible,
    Enabled,
    Font,
    Color,
    Hint,
    Cursor,
    Picture,
    Alignment,
    Timer,
    Clip,
    TabStop
};

class Widget {
public:
    Widget(Form& form, Widget* parent, std::string name);
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual WidgetKind kind() const = 0;
    // Windowed widgets lie above every painted (non-window) widget of the same parent.
    virtual bool isWindowed() const { return false; }
    // Controls that hold the keyboard focus.
    virtual bool takesFocus() const { return false; }
    // Controls that a mouse press gives the focus to.
    virtual bool focusedByPress() const { return takesFocus(); }
    // Controls that take typed characters as text while focused, so that a
    // letter without Alt is no access key there.
    virtual bool takesTypedText() const { return false; }
    // Controls that a press of their caption's access key clicks.
    virtual bool clickedByAccessKey() const { return false; }
    // Controls whose native window makes their clicks from the mouse (a push
    // button); the back end passes such a click on with click().
    virtual bool clickedNatively() const { return false; }
    // Containers: their children lie inside them, in their tab chain too.
    virtual bool holdsWidgets() const { return false; }

    const std::string& name() const { return name_; }
    Form& form() const { return form_; }
    Widget* parent() const { return parent_; }

    const Rect& bounds() const { return bounds_; }
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    void setBounds(int left, int top, int width, int height);
    void setLeft(int left);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Visible and every parent visible too.
    bool showing() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    const std::string& hint() const { return hint_; }
    void setHint(const std::string& hint);
    // The hint shown for this widget: its own, or else the nearest parent's.
    std::string effectiveHint() const;

    // Without a font of its own a widget uses its parent's (or the form's);
    // a change reaches every widget that inherits it.
    const Font& font() const;
    void setFont(const Font& font);

    // Without a colour of its own a widget paints in its parent's colour;
    // a change reaches every widget that inherits it.
    Color color() const;
    void setColor(Color color);

    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor);

    Align alignment() const { return alignment_; }
    void setAlignment(Align alignment);

    // The form reads the tab order at every Tab: no notice needed.
    int tabOrder() const { return tabOrder_; }
    void setTabOrder(int order) { tabOrder_ = order; }
    // Without a tab stop Tab passes a control by; a click still focuses it.
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool on);

    // The name assistive technology reads for a widget whose caption does
    // not name it (a picture, the board); fixed once the window exists.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(const std::string& name) { setAtCreation(accessibleName_, name, "accessibleName"); }

    // Moves the keyboard focus here (or, before the form is shown, to here
    // when it is shown); ignored for a widget that takes no focus.
    void setFocus();

    std::function<void()> onClick;
    // Called by back ends (and tests) when the user clicks the widget.
    void click();

protected:
    void changed(Prop prop);
    // Sets a property that the back end reads only when it creates the
    // window; once that window exists a change is refused (std::logic_error).
    template <class T>
    void setAtCreation(T& field, T value, const char* property) {
        requireNoWindow(property);
        field = value;
    }

private:
    void requireNoWindow(const char* property) const;
    // Tells the back end about this widget and every descendant that takes
    // the property (font or colour) from it.
    void changedWithInheritors(Prop prop);
    bool ownValue(Prop prop) const { return prop == Prop::Font ? ownFont_ : ownColor_; }

    Form& form_;
    Widget* parent_;
    std::string name_;
    Rect bounds_;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
    std::string accessibleName_;
    Font font_;
    bool ownFont_ = false;
    Color color_ = 0;
    bool ownColor_ = false;
    Cursor cursor_ = Cursor::Default;
    Align alignment_ = Align::Left;
    int tabOrder_ = -1;
    bool tabStop_ = true;
};

// A label with a click handler is a link: Tab reaches it after every other
// control, and Enter or Space follows it. A press does not focus it, so Enter
// after a click still presses the default button.
class Label : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Label; }
    bool takesFocus() const override { return isLink(); }
    bool focusedByPress() const override { return false; }
    bool isLink() const { return static_cast<bool>(onClick); }
    // Fixed once the window exists: the back end reads it at creation.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { setAtCreation(wordWrap_, on, "wordWrap"); }
    // The control this label names for assistive technology (an edit beside
    // it); its access key does not move the focus there. Fixed once the
    // window exists.
    Widget* labelFor() const { return labelFor_; }
    void setLabelFor(Widget* control) { setAtCreation(labelFor_, control, "labelFor"); }
    // The control whose description for assistive technology begins with
    // this label's text while the label is shown (an outcome beside the
    // button that starts the next game). Fixed once the window exists.
    Widget* describes() const { return describes_; }
    void setDescribes(Widget* control) { setAtCreation(describes_, control, "describes"); }

private:
    bool wordWrap_ = false;
    Widget* labelFor_ = nullptr;
    Widget* describes_ = nullptr;
};

class Button : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Button; }
    bool isWindowed() const override { return true; }
    bool takesFocus() const override { return true; }
    bool clickedByAccessKey() const override { return true; }
    bool clickedNatively() const override { return true; }
    enum class Glyph { None, Ok };
    // The glyph and being the default button are fixed once the window
    // exists: the back end reads them at creation.
    Glyph glyph() const { return glyph_; }
    void setGlyph(Glyph glyph) { setAtCreation(glyph_, glyph, "glyph"); }
    bool isDefault() const { return default_; }
    void setDefault(bool on) { setAtCreation(default_, on, "isDefault"); }
    int modalResult = 0;  // closes a modal form with this result when non-zero

private:
    Glyph glyph_ = Glyph::None;
    bool default_ = false;
};

class Edit : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Edit; }
    bool isWindowed() const override { return true; }
    bool takesFocus() const override { return true; }
    bool takesTypedText() const override { return true; }
    // Fixed once the window exists: the back end reads it at creation.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { setAtCreation(readOnly_, on, "readOnly"); }
    const std::string& text() const { return caption(); }
    void setText(const std::string& text) { setCaption(text); }

private:
    bool readOnly_ = false;
};

class PaintBox : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::PaintBox; }
    // A paint box that takes the keyboard focus joins the tab order and is
    // offered the keys the form leaves unused, while its cells, if it has
    // any, are shown. Fixed once the window exists.
    bool takesFocus() const override { return focusable_ && (!grid_ || grid_->shown()); }
    void setFocusable(bool on) { setAtCreation(focusable_, on, "focusable"); }
    // The cells it draws, described for assistive technology; null for a
    // plain drawing. Fixed once the window exists; the grid outlives the box.
    CellGrid* cellGrid() const { return grid_; }
    void setCellGrid(CellGrid* grid) { setAtCreation(grid_, grid, "cellGrid"); }

    std::function<void(Canvas&)> onPaint;
    std::function<void(MouseButton, ShiftState, int x, int y)> onMouseDown;
    std::function<void(MouseButton, ShiftState, int x, int y)> onMouseUp;
    // A key while the box has the focus; setting `key` to 0 marks it used.
    std::function<void(int& key, ShiftState shift)> onKeyDown;

    // Called by back ends. paint() prepares the canvas (font and brush from
    // the paint box) and runs onPaint.
    void paint(Canvas& canvas);
    void mouseDown(MouseButton button, ShiftState shift, int x, int y);
    void mouseUp(MouseButton button, ShiftState shift, int x, int y);
    // Runs onKeyDown; true when it used the key.
    bool keyDown(int key, ShiftState shift);

    // Drawing outside a paint event goes straight to the screen and is
    // replaced by the next paint.
    Canvas& canvas();

    // Announces every cell whose name, description, selection or cursor
    // changed since the last call, the cursor's cell again when its name
    // changed, and the box itself when its cells came or went (the form
    // calls it after each repaint).
    void announceCellChanges();
    // The next announcement tells the cursor's cell as reached anew even if
    // nothing of it changed (a new game on a board that keeps the focus).
    void retellCursor() { retellCursor_ = true; }

private:
    bool focusable_ = false;
    CellGrid* grid_ = nullptr;
    bool announcedShown_ = false;
    bool retellCursor_ = false;
    std::vector<CellInfo> announced_;
};

class Image : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Image; }
    const forms::Picture& picture() const { return picture_; }
    void setPicture(const forms::Picture& picture);
    // The picture's size as its header gives it (see PictureSize), read once
    // when the picture is set; nothing for no picture or a damaged header.
    const std::optional<Size>& pictureSize() const { return pictureSize_; }
    // Fill the box, proportions not kept; and the box takes the picture's
    // size (as its header gives it, see PictureSize), whenever either is
    // set. Both fixed once the window exists.
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { setAtCreation(stretch_, on, "stretch"); }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

private:
    void sizeToPicture();

    forms::Picture picture_;
    std::optional<Size> pictureSize_;
    bool stretch_ = false;
    bool autoSize_ = false;
};

// A lowered line along the top of its rectangle.
class Bevel : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Bevel; }
};

// A raised box.
class Panel : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Panel; }
    bool isWindowed() const override { return true; }
    bool holdsWidgets() const override { return true; }
};

class GroupBox : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::GroupBox; }
    bool isWindowed() const override { return true; }
    bool holdsWidgets() const override { return true; }
};

class Timer : public Widget {
public:
    Timer(Form& form, Widget* parent, std::string name);
    WidgetKind kind() const override { return WidgetKind::Timer; }
    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool active() const { return active_; }
    void setActive(bool on);
    std::function<void()> onTimer;
    // Called by back ends on every tick while active.
    void tick();

private:
    int interval_ = 1000;
    bool active_ = false;
};

// The animation control: plays a silent clip in an endless loop, centred,
// with the clip's background drawn transparently.
class Animate : public Widget {
public:
    using Widget::Widget;
    WidgetKind kind() const override { return WidgetKind::Animate; }
    bool isWindowed() const override { return true; }
    const std::string& fileName() const { return fileName_; }
    // Opens the clip; throws std::runtime_error("Cannot open AVI") when the
    // back end cannot read it (the control then stays empty).
    void setFileName(const std::string& path);
    bool active() const { return active_; }
    void setActive(bool on);

private:
    std::string fileName_;
    bool active_ = false;
};

}  // namespace velmora::forms
