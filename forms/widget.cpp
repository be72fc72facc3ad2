/*
 * Holds the state of widgets and carries it both ways between program and back end. Setters store
 * the new value first and then notify the form, many of them skipping the notice when nothing
 * changed. Font, colour and hint are looked up through the parents on each read, so no inherited
 * copy can go stale. User events come in through methods such as click(), paint() and tick(),
 * which run the handlers inside the application's dispatch. Properties fixed at creation are
 * refused once the form has a peer.
 */
#include "forms/widget.h"

#include <optional>
#include <stdexcept>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/picture_size.h"

namespace velmora::forms {

Widget::Widget(Form& form, Widget* parent, std::string name) : form_(form), parent_(parent), name_(std::move(name)) {}

void Widget::changed(Prop prop) { form_.widgetChanged(*this, prop); }

void Widget::setBounds(int left, int top, int width, int height) {
    Rect next{left, top, width, height};
    // Equal bounds give no notice, so sizeToPicture() can call this freely.
    if (next == bounds_) return;
    bounds_ = next;
    changed(Prop::Bounds);
}

void Widget::setLeft(int left) { setBounds(left, bounds_.top, bounds_.width, bounds_.height); }

void Widget::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    changed(Prop::Caption);
}

void Widget::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed(Prop::Visible);
}

bool Widget::showing() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->visible_) return false;
    return true;
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed(Prop::Enabled);
}

void Widget::setHint(const std::string& hint) {
    hint_ = hint;
    changed(Prop::Hint);
}

std::string Widget::effectiveHint() const {
    for (const Widget* w = this; w; w = w->parent_)
        if (!w->hint_.empty()) return w->hint_;
    return {};
}

const Font& Widget::font() const {
    // The search climbs one parent per call and ends at the form, whose font serves a top-level
    // widget without its own.
    if (ownFont_) return font_;
    return parent_ ? parent_->font() : form_.font();
}

void Widget::setFont(const Font& font) {
    font_ = font;
    ownFont_ = true;
    changedWithInheritors(Prop::Font);
}

Color Widget::color() const {
    if (ownColor_) return color_;
    return parent_ ? parent_->color() : form_.color();
}

void Widget::setColor(Color color) {
    color_ = color;
    ownColor_ = true;
    changedWithInheritors(Prop::Color);
}

// Descendants are found by climbing from each widget of the form towards this one. If a panel
// holds a group box with its own font and a label inside that, the label's climb stops at the
// group box, so the panel's new font is not announced to the label.
void Widget::changedWithInheritors(Prop prop) {
    changed(prop);
    for (auto& widget : form_.widgets()) {
        // A descendant inherits from here when nothing between has a value of its own.
        const Widget* w = widget.get();
        while (w && w != this && !w->ownValue(prop)) w = w->parent_;
        if (w == this && widget.get() != this) widget->changed(prop);
    }
}

void Widget::setTabStop(bool on) {
    if (on == tabStop_) return;
    tabStop_ = on;
    changed(Prop::TabStop);
}

void Widget::setCursor(Cursor cursor) {
    cursor_ = cursor;
    changed(Prop::Cursor);
}

void Widget::setAlignment(Align alignment) {
    alignment_ = alignment;
    changed(Prop::Alignment);
}

void Widget::setFocus() { form_.focusWidget(*this); }

void Widget::click() {
    form_.app().dispatch([this] {
        if (onClick) onClick();
    });
    // Read after the handler has run, so a handler may set or clear modalResult to decide whether
    // this click closes the form.
    if (auto* button = dynamic_cast<Button*>(this); button && button->modalResult != 0)
        form_.setModalResult(button->modalResult);
}

void PaintBox::paint(Canvas& canvas) {
    canvas.font = font();
    canvas.brushColor = color();
    // The handler draws with the box's own font and brush colour unless it changes them, whatever
    // the canvas held before.
    form().app().dispatch([&] {
        if (onPaint) onPaint(canvas);
    });
}

void PaintBox::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
    form().app().dispatch([&] {
        if (onMouseDown) onMouseDown(button, shift, x, y);
    });
}

void PaintBox::mouseUp(MouseButton button, ShiftState shift, int x, int y) {
    form().app().dispatch([&] {
        if (onMouseUp) onMouseUp(button, shift, x, y);
    });
}

bool PaintBox::keyDown(int key, ShiftState shift) {
    if (!onKeyDown) return false;
    // The handler gets this copy by reference and sets it to 0 to claim the key; the lambda must
    // therefore have run before the return below reads it.
    int remaining = key;
    form().app().dispatch([&] { onKeyDown(remaining, shift); });
    return remaining == 0;
}

// Compares each cell with the copy kept from the previous call and announces the differences, then
// keeps the new state for the next call.
void PaintBox::announceCellChanges() {
    if (!grid_) return;
    const bool shown = grid_->shown();
    if (shown != announcedShown_) {
        announcedShown_ = shown;
        // Cells that come back are new to the reader: no change of each is told.
        announced_.clear();
        form().announce(*this, AccessEvent::StateChanged);
        form().keepFocusUsable();
    }
    if (!shown) return;
    const int count = grid_->rows() * grid_->columns();
    // A changed cell count, as after the clear above or a resized grid, makes this pass only
    // record the cells: going from 81 to 256 announces none of them.
    const bool first = announced_.size() != static_cast<std::size_t>(count);
    announced_.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        // Cells are numbered row by row: with 9 columns, index 20 is row 2, column 2, both counted
        // from 0.
        const CellInfo now = grid_->cell(index / grid_->columns(), index % grid_->columns());
        CellInfo& before = announced_[static_cast<std::size_t>(index)];
        if (!first) {
            if (now.name != before.name) form().announce(*this, AccessEvent::NameChanged, index);
            if (now.description != before.description) form().announce(*this, AccessEvent::DescriptionChanged, index);
            if (now.selected != before.selected)
                form().announce(*this, now.selected ? AccessEvent::SelectionChanged : AccessEvent::StateChanged, index);
            // The cursor's cell that took or lost a number is told as reached
            // anew: a reader speaks the focused cell on arrival only.
            const bool retold = now.cursor && (retellCursor_ || now.name != before.name);
            // Only the cell the cursor is on now is announced; the one it left gets no cursor
            // event.
            if (now.cursor && (!before.cursor || retold)) form().announce(*this, AccessEvent::CursorMoved, index);
        }
        before = now;
    }
    // The request lasts for one pass over shown cells; while they are hidden the early return
    // above keeps it pending.
    retellCursor_ = false;
}

Canvas& PaintBox::canvas() {
    // Needs the form's peer, so it may be called only once the window exists.
    Canvas& canvas = form().peer()->paintBoxCanvas(*this);
    canvas.font = font();
    canvas.brushColor = color();
    return canvas;
}

void Image::setPicture(const forms::Picture& picture) {
    picture_ = picture;
    // The size must be known before sizeToPicture() uses it.
    pictureSize_ = PictureSize(picture);
    sizeToPicture();
    changed(Prop::Picture);
}

void Image::setAutoSize(bool on) {
    // Throws once the window exists, so the bounds are then left alone too.
    setAtCreation(autoSize_, on, "autoSize");
    sizeToPicture();
}

void Image::sizeToPicture() {
    if (!autoSize_) return;
    // The top left corner stays put: a 32 x 32 picture in a box at 10, 5 gives bounds 10, 5, 32,
    // 32. Without a readable size the box keeps its old bounds.
    if (pictureSize_) setBounds(left(), top(), pictureSize_->width, pictureSize_->height);
}

Timer::Timer(Form& form, Widget* parent, std::string name) : Widget(form, parent, std::move(name)) {
    setVisible(false);
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    changed(Prop::Timer);
}

void Timer::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    changed(Prop::Timer);
}

void Timer::tick() {
    // A tick that arrives after the timer was switched off is dropped.
    if (!active_) return;
    form().app().dispatch([this] {
        if (onTimer) onTimer();
    });
}

void Animate::setFileName(const std::string& path) {
    // Stored before the notice, so that whoever handles it reads the new path; on failure the
    // earlier name is not restored.
    fileName_ = path;
    try {
        // Without its window yet, the clip is read by the platform, so a
        // damaged one is reported now all the same.
        if (!form().peer() && !path.empty()) form().app().platform().checkClip(path);
        changed(Prop::Clip);
    } catch (...) {
        fileName_.clear();  // the control stays empty
        throw;
    }
}

void Animate::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    changed(Prop::Clip);
}

void RequireNoWindow(bool windowExists, const std::string& owner, const char* property) {
    // For owner "Logo" and property "stretch" the message reads "Logo.stretch cannot change once
    // the window exists".
    if (windowExists) throw std::logic_error(owner + "." + property + " cannot change once the window exists");
}

void Widget::requireNoWindow(const char* property) const {
    RequireNoWindow(form().peer() != nullptr, name(), property);
}

}  // namespace velmora::forms
