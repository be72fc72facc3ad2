/*
 * Keeps one form's elements in the page in step with its model, and passes the page's input back
 * to that model. Buttons, edits and clips become native elements that are updated property by
 * property; the other visible widgets are painted on the form's canvas, which is only marked dirty
 * on a change and drawn later by paintIfDirty(). A widget's index in the form's list is its number
 * on both sides, so that list must keep its order while the peer lives. Menus that pop up wait in
 * a nested event loop, so other events are handled before popUpMenu() returns.
 */
#include "backends/web/form_peer.h"

#include <algorithm>

#include "backends/web/accessibility.h"
#include "backends/web/conversions.h"
#include "backends/web/dom.h"
#include "backends/web/menus.h"
#include "backends/web/pictures.h"
#include "backends/web/web_platform.h"
#include "forms/application.h"
#include "forms/widget_painting.h"

namespace velmora::web {

namespace {

// A number other than 1 or 2 counts as the left button.
forms::MouseButton ToModelButton(int button) {
    switch (button) {
        case 2: return forms::MouseButton::Right;
        case 1: return forms::MouseButton::Middle;
        default: return forms::MouseButton::Left;
    }
}

// The right and bottom edges are outside: left 10 and width 5 hold x from 10 to 14.
bool Contains(const forms::Rect& rect, forms::Point at) {
    return at.x >= rect.left && at.y >= rect.top && at.x < rect.left + rect.width && at.y < rect.top + rect.height;
}

bool IsContainer(const forms::Widget& widget) { return widget.holdsWidgets(); }

// The title bar's icon, 16 layout units square.
constexpr int kTitleIconUnits = 16;

}  // namespace

// CreateForm has to come first, as the calls after it name the form by its id. Registration comes
// last, so the platform meets the peer only once its controls have been created.
WebFormPeer::WebFormPeer(forms::Form& form, WebPlatform& platform, int id)
    : form_(form), platform_(platform), id_(id), canvas_(id) {
    pixelRatio_ = dom::DevicePixelRatio();
    dom::CreateForm(id_, form.app().mainForm() == &form);
    dom::SetCaption(id_, form.caption());
    dom::SetCloseButton(id_, form.borderIcons() & forms::border_icon::SystemMenu);
    if (form.mainMenu()) dom::SetMenuBar(id_, MenuJson(*form.mainMenu(), 0));
    dom::SetClientSize(id_, form.clientWidth(), form.clientHeight());
    if (!form.icon().empty()) dom::SetIcon(id_, PagePicture(form.icon(), pixelRatio_, kTitleIconUnits));
    createControls();
    platform_.registerPeer(*this);
}

// Timers stop first, because their callbacks hold references to the form's timer widgets. The clip
// players go while the form's elements and the platform's registration still exist.
WebFormPeer::~WebFormPeer() {
    for (auto& [timer, id] : timers_) platform_.timers().stop(id);
    clips_.clear();
    platform_.unregisterPeer(*this);
    dom::DestroyForm(id_);
}

// A linear search by address, not by value; -1 means the widget is not in this form.
int WebFormPeer::indexOf(const forms::Widget& widget) const {
    const auto& widgets = form_.widgets();
    for (std::size_t i = 0; i < widgets.size(); ++i)
        if (widgets[i].get() == &widget) return int(i);
    return -1;
}

// The inverse of indexOf(). Numbers from the page may be negative or too large, and give null, so
// callers must check.
forms::Widget* WebFormPeer::widgetByIndex(int index) const {
    const auto& widgets = form_.widgets();
    return index >= 0 && std::size_t(index) < widgets.size() ? widgets[std::size_t(index)].get() : nullptr;
}

// A widget's own bounds are relative to its parent, so the offsets of the whole chain are added. A
// button at (5, 7) in a panel at (20, 30) gives (25, 37); the size stays as it is.
forms::Rect WebFormPeer::pageBounds(const forms::Widget& widget) const {
    forms::Rect bounds = widget.bounds();
    for (const forms::Widget* parent = widget.parent(); parent; parent = parent->parent()) {
        bounds.left += parent->left();
        bounds.top += parent->top();
    }
    return bounds;
}

// This decides between the two ways a widget is shown: native kinds are left out of painting and
// of hit testing, since the page draws them and reports their clicks itself.
bool WebFormPeer::isNative(const forms::Widget& widget) const {
    const forms::WidgetKind kind = widget.kind();
    return kind == forms::WidgetKind::Button || kind == forms::WidgetKind::Edit || kind == forms::WidgetKind::Animate;
}

// --- native controls ---------------------------------------------------------------

void WebFormPeer::createControls() {
    // Two passes: the elements are created first, then their state is sent, since the calls in
    // syncControl() name an element by its number.
    for (auto& widget : form_.widgets()) {
        const int index = indexOf(*widget);
        switch (widget->kind()) {
            case forms::WidgetKind::Button: dom::CreateNative(id_, index, dom::NativeKind::Button); break;
            case forms::WidgetKind::Edit: dom::CreateNative(id_, index, dom::NativeKind::Edit); break;
            case forms::WidgetKind::Animate:
                dom::CreateNative(id_, index, dom::NativeKind::Clip);
                clips_[widget.get()] =
                    std::make_unique<ClipPlayer>(static_cast<forms::Animate&>(*widget), id_, index, platform_.timers());
                break;
            default: break;
        }
    }
    // Timers have no element, but one that is already active must start here, as syncTimer()
    // otherwise runs only when the timer changes.
    for (auto& widget : form_.widgets()) {
        if (widget->kind() == forms::WidgetKind::Timer) syncTimer(static_cast<forms::Timer&>(*widget));
        if (!isNative(*widget)) continue;
        for (forms::Prop prop : {forms::Prop::Font, forms::Prop::Caption, forms::Prop::Enabled, forms::Prop::Alignment,
                                 forms::Prop::Color})
            syncControl(*widget, prop);
        try {
            syncControl(*widget, forms::Prop::Clip);
        } catch (const std::exception&) {
            // A clip named in the layout that cannot be opened leaves the
            // control empty; only a clip named later reports the failure.
        }
    }
    syncPlaces();
}

// Places and visibility depend on every parent, so they are synced together.
void WebFormPeer::syncPlaces() {
    // The whole form is gone through even when one widget changed, because moving or hiding a
    // panel also moves or hides the native controls inside it.
    for (auto& widget : form_.widgets()) {
        if (!isNative(*widget)) continue;
        const int index = indexOf(*widget);
        dom::SetBounds(id_, index, pageBounds(*widget));
        dom::SetShown(id_, index, widget->showing());
        if (auto found = clips_.find(widget.get()); found != clips_.end()) {
            found->second->draw();
            found->second->sync();
        }
    }
}

// Sends one property of a native control to the page. SetEdit and SetButton take several values at
// once, so a change of one sends the others again with their present values.
void WebFormPeer::syncControl(forms::Widget& widget, forms::Prop prop) {
    const int index = indexOf(widget);
    const bool isEdit = widget.kind() == forms::WidgetKind::Edit;
    switch (prop) {
        case forms::Prop::Caption:
            if (auto* button = dynamic_cast<forms::Button*>(&widget)) {
                const bool glyph = button->glyph() == forms::Button::Glyph::Ok;
                // A size of 0 stands for a button without a glyph.
                dom::SetButton(id_, index, button->caption(), button->isDefault(), glyph ? forms::kOkGlyphSize : 0);
                if (glyph) paintGlyph(*button);
            }
            if (auto* edit = dynamic_cast<forms::Edit*>(&widget))
                dom::SetEdit(id_, index, edit->text(), edit->readOnly(), int(edit->alignment()));
            break;
        case forms::Prop::Alignment:
            if (auto* edit = dynamic_cast<forms::Edit*>(&widget))
                dom::SetEdit(id_, index, edit->text(), edit->readOnly(), int(edit->alignment()));
            break;
        case forms::Prop::Enabled:
            // The glyph is painted differently for a disabled button, so it has to be drawn again
            // along with the new state.
            dom::SetEnabled(id_, index, widget.enabled());
            if (auto* button = dynamic_cast<forms::Button*>(&widget);
                button && button->glyph() == forms::Button::Glyph::Ok)
                paintGlyph(*button);
            break;
        case forms::Prop::Font:
        case forms::Prop::Color:
            // Only an edit sends a background colour of its own; the other kinds send -1.
            dom::SetFont(id_, index, CssFont(widget.font()), ToRgb(widget.font().color), widget.font().underline,
                         isEdit ? int(ToRgb(widget.color())) : -1);
            if (auto found = clips_.find(&widget); found != clips_.end()) found->second->draw();
            break;
        case forms::Prop::Clip:
            if (auto found = clips_.find(&widget); found != clips_.end()) found->second->sync();
            break;
        default: break;
    }
}

// The glyph has a surface apart from the form's canvas, so it can be painted at once, without
// waiting for repaint().
void WebFormPeer::paintGlyph(forms::Button& button) {
    const int surface = dom::GlyphSurface(id_, indexOf(button));
    WebCanvas glyph(surface);
    dom::Begin(surface);
    forms::PaintOkGlyph(glyph, {0, 0}, button.enabled());
    dom::End(surface);
}

void WebFormPeer::syncTimer(forms::Timer& timer) {
    // The running timer is stopped before a new one starts, so a changed interval begins a full
    // new wait and a widget never has two timers. An inactive widget ends up with no entry.
    if (auto found = timers_.find(&timer); found != timers_.end()) {
        platform_.timers().stop(found->second);
        timers_.erase(found);
    }
    if (timer.active()) timers_[&timer] = platform_.timers().start(timer.interval(), true, [&timer] { timer.tick(); });
}

// --- forms::FormPeer ----------------------------------------------------------------

void WebFormPeer::place() {
    // formChanged() reads this: from now on a change of position also moves a centred form.
    shownOnce_ = true;
    if (!form_.centred()) {
        dom::SetPosition(id_, form_.screenLeft(), form_.screenTop());
        return;
    }
    const forms::Size screen = dom::ViewportSize();
    // The outer size is used, so the window is centred together with its frame, not just its
    // client area.
    const forms::Size outer = dom::OuterSize(id_);
    const forms::Rect at = forms::CentredWithin({0, 0, screen.width, screen.height}, outer.width, outer.height);
    dom::SetPosition(id_, at.left, at.top);
}

void WebFormPeer::formChanged(forms::FormProp prop) {
    switch (prop) {
        case forms::FormProp::Caption: dom::SetCaption(id_, form_.caption()); break;
        case forms::FormProp::Size:
            dom::SetClientSize(id_, form_.clientWidth(), form_.clientHeight());
            markDirty();
            break;
        case forms::FormProp::Position:
            // A centred form that has not been placed yet ignores changes of position; place()
            // works out where it goes.
            if (!form_.centred() || shownOnce_) place();
            break;
        case forms::FormProp::Visible:
            if (form_.visible()) platform_.formShown(*this);
            else platform_.formHidden(*this);
            syncPlaces();
            break;
        case forms::FormProp::Style:
            dom::SetCloseButton(id_, form_.borderIcons() & forms::border_icon::SystemMenu);
            platform_.restack();
            break;
        case forms::FormProp::Menu:
            // An empty string is sent when the form has no main menu.
            dom::SetMenuBar(id_, form_.mainMenu() ? MenuJson(*form_.mainMenu(), 0) : std::string());
            break;
    }
}

void WebFormPeer::widgetChanged(forms::Widget& widget, forms::Prop prop) {
    markDirty();
    // Timers are handled apart, since they have no place on the page. Only the Timer property
    // restarts one; restarting on other changes would put off its next tick.
    if (auto* timer = dynamic_cast<forms::Timer*>(&widget)) {
        if (prop == forms::Prop::Timer) syncTimer(*timer);
        return;
    }
    if (prop == forms::Prop::Bounds || prop == forms::Prop::Visible) {
        syncPlaces();
        return;
    }
    if (isNative(widget)) syncControl(widget, prop);
}

void WebFormPeer::menuChanged(forms::MenuItem& item) {
    // The item may belong to either menu, so both are searched; a negative id means it is not in
    // that one. Popup ids start from kPopupItems, which must match the base used in popUpMenu().
    if (const int id = IdOf(form_.mainMenu(), item, 0); id >= 0) dom::UpdateMenuItem(id_, ItemJson(item, id));
    if (const int id = IdOf(form_.popupMenu(), item, kPopupItems); id >= 0)
        dom::UpdateMenuItem(id_, ItemJson(item, id));
}

void WebFormPeer::repaint() {
    // The flag is cleared before painting, so a change that paint code makes on the way asks for
    // another repaint instead of being lost.
    dirty_ = false;
    dom::Begin(id_);
    dom::FillRect(id_, {0, 0, form_.clientWidth(), form_.clientHeight()}, ToRgb(form_.color()));
    paintChildren(nullptr);
    dom::End(id_);
    // The tree is built right after painting from the same model state, so it describes what the
    // canvas now shows. It uses the widget numbers that accessAction() receives back.
    dom::SetAccessTree(id_, AccessTreeJson(
                                form_, [this](const forms::Widget& w) { return indexOf(w); },
                                [this](const forms::Widget& w) { return pageBounds(w); }));
}

void WebFormPeer::paintIfDirty() {
    // A hidden form stays dirty, and is painted at the first call after it becomes visible.
    if (dirty_ && form_.visible()) repaint();
}

// Painted widgets lie in creation order; a panel or group box lies above the
// painted widgets beside it, its own children above it.
void WebFormPeer::paintChildren(const forms::Widget* parent) {
    // A null parent means the widgets lying directly on the form. Testing the widget's own
    // visible() is enough, since the children of a hidden container are never reached.
    // widgetAtWithin() must keep the reverse of this order.
    for (bool containers : {false, true})
        for (auto& widget : form_.widgets())
            if (widget->parent() == parent && IsContainer(*widget) == containers && widget->visible() &&
                !isNative(*widget))
                paintWidget(*widget);
}

void WebFormPeer::paintWidget(forms::Widget& widget) {
    WebCanvas canvas(id_);
    const forms::Rect bounds = pageBounds(widget);
    dom::Enter(id_, bounds);
    switch (widget.kind()) {
        case forms::WidgetKind::Label:
            forms::PaintLabel(canvas, static_cast<forms::Label&>(widget), focusedWidget() == &widget);
            break;
        case forms::WidgetKind::PaintBox: static_cast<forms::PaintBox&>(widget).paint(canvas); break;
        case forms::WidgetKind::Image: forms::PaintImage(canvas, static_cast<forms::Image&>(widget)); break;
        case forms::WidgetKind::Bevel: forms::PaintBevel(canvas, static_cast<forms::Bevel&>(widget)); break;
        case forms::WidgetKind::Panel: forms::PaintPanel(canvas, static_cast<forms::Panel&>(widget)); break;
        case forms::WidgetKind::GroupBox: forms::PaintGroupBox(canvas, static_cast<forms::GroupBox&>(widget)); break;
        default: break;
    }
    // The children are painted after Leave because their bounds are already in form coordinates,
    // not relative to this widget.
    dom::Leave(id_);
    if (IsContainer(widget)) paintChildren(&widget);
}

// Drawing outside a paint event draws nothing: the repaint that follows
// draws everything again.
forms::Canvas& WebFormPeer::paintBoxCanvas(forms::PaintBox&) {
    markDirty();
    return idle_;
}

int WebFormPeer::frameHeight() const { return dom::FrameHeight(id_); }

void WebFormPeer::focusWidget(forms::Widget& widget) {
    // The focus shows in the painting of labels, so a change of it needs a repaint. The page is
    // told even when the widget is the same, which brings back a focus the page has moved
    // elsewhere.
    if (focused_ != &widget) markDirty();
    focused_ = &widget;
    if (isNative(widget)) dom::FocusNative(id_, indexOf(widget));
    else dom::FocusPainted(id_, indexOf(widget));
}

forms::Widget* WebFormPeer::focusedWidget() const {
    // Null while the form is hidden or not active, but focused_ is kept, so the same widget has
    // the focus again when the form becomes active.
    return platform_.activePeer() == this && form_.visible() ? focused_ : nullptr;
}

void WebFormPeer::popUpMenu(forms::Menu& menu, int x, int y) {
    // popupChoice_ is -2 while the menu is open, -1 when it closed without a choice, and otherwise
    // the chosen id. The menu is used again after the nested loop, so it must outlive it.
    popupChoice_ = -2;
    dom::PopupMenu(id_, MenuJson(menu, kPopupItems), x, y);
    platform_.runUntil([this] { return popupChoice_ != -2; });
    // The choice is copied and reset before the click, because the item's handler may open another
    // popup menu and use the same field.
    const int chosen = popupChoice_;
    popupChoice_ = -2;
    if (forms::MenuItem* item = ItemById(&menu, chosen, kPopupItems)) item->click();
}

// The tree itself follows at the next repaint; what a reader would announce
// of a change outside the focus goes to the live region.
void WebFormPeer::accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) {
    markDirty();
    // A negative child means the widget itself; changes of a single child are not announced here.
    if (event == forms::AccessEvent::DescriptionChanged && child < 0) {
        const std::string description = forms::DescribeWidget(widget).description;
        if (!description.empty()) dom::Announce(description);
    }
}

// --- input from the page ----------------------------------------------------------------

forms::Widget* WebFormPeer::widgetAtWithin(const forms::Widget* parent, forms::Point at, bool anyKind) const {
    const auto& widgets = form_.widgets();
    // The reverse of the painting order: containers before plain widgets, and later ones before
    // earlier ones, so the widget found is the one painted on top.
    for (bool containers : {true, false})
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
            forms::Widget& widget = **it;
            if (widget.parent() != parent || IsContainer(widget) != containers || !widget.visible() ||
                isNative(widget) || widget.kind() == forms::WidgetKind::Timer || !Contains(pageBounds(widget), at))
                continue;
            // Inner widgets are tried before the container itself. The container's bounds were
            // tested above, so a child that sticks out of its container cannot be hit there.
            if (IsContainer(widget))
                if (forms::Widget* inner = widgetAtWithin(&widget, at, anyKind)) return inner;
            // Bevels and group boxes let a press through to what lies beneath them, unless anyKind
            // is set.
            const bool takesMouse =
                widget.kind() != forms::WidgetKind::Bevel && widget.kind() != forms::WidgetKind::GroupBox;
            if (takesMouse || anyKind) return &widget;
        }
    return nullptr;
}

forms::Widget* WebFormPeer::widgetAt(forms::Point at, forms::Point& local, bool anyKind) const {
    forms::Widget* widget = widgetAtWithin(nullptr, at, anyKind);
    // `local` is written only on a hit: a point (25, 40) on a widget at (20, 30) gives (5, 10).
    if (widget) {
        const forms::Rect bounds = pageBounds(*widget);
        local = {at.x - bounds.left, at.y - bounds.top};
    }
    return widget;
}

void WebFormPeer::mouseDown(const Event& event) {
    // The form hears of a press anywhere, also on its frame or a native control, before the events
    // not meant for painted widgets are dropped.
    form_.mouseButtonDown();
    if (event.fields[5] != kOnCanvas) return;
    // Clamped because it is an index into pressed_; a button numbered 4 counts as 2, the right
    // one.
    const int button = std::clamp(event.fields[1], 0, 2);
    forms::Point local;
    forms::Widget* target = widgetAt({event.fields[3], event.fields[4]}, local, false);
    if (!target) return;
    if (target->focusedByPress() && target->takesFocus() && target->enabled()) focusWidget(*target);
    // Stored before the form is told, since a press handler may run a nested loop in which the
    // release already arrives.
    pressed_[button] = target;
    form_.mousePressed(*target, ToModelButton(button), event.fields[2], local.x, local.y);
}

void WebFormPeer::mouseUp(const Event& event, bool contextMenu) {
    const int button = std::clamp(event.fields[1], 0, 2);
    const forms::Point at{event.fields[3], event.fields[4]};
    // The release goes to the widget that was pressed, wherever the pointer is now. With the
    // widget's left edge at 20, a release at x 15 reports -5 and `over` false. The entry is
    // cleared first, so a nested loop in the handler does not release it twice.
    if (forms::Widget* target = pressed_[button]) {
        pressed_[button] = nullptr;
        const forms::Rect bounds = pageBounds(*target);
        const bool over = event.fields[5] != kOutsideForm && Contains(bounds, at);
        form_.mouseReleased(*target, ToModelButton(button), event.fields[2], at.x - bounds.left, at.y - bounds.top,
                            over);
    }
    // This does not depend on a pressed widget, and takes form coordinates, not local ones.
    if (contextMenu && ToModelButton(button) == forms::MouseButton::Right) form_.rightButtonReleased(at.x, at.y);
}

const forms::Widget* WebFormPeer::hovered(const Event& event) const {
    // Field 3 is the target: 0 or more is a native control, which hit testing would skip.
    // Otherwise the point is looked up with anyKind, so bevels and group boxes count as hovered
    // too.
    if (event.fields[3] >= 0) return widgetByIndex(event.fields[3]);
    forms::Point local;
    return widgetAt({event.fields[1], event.fields[2]}, local, true);
}

void WebFormPeer::keyDown(const Event& event) {
    const int key = event.fields[1];
    const forms::ShiftState shift = event.fields[2];
    // Kept to compare at the end: if handling the key moved the focus, Space must not click the
    // button that had it before.
    forms::Widget* focused = focusedWidget();
    const forms::Form::KeyOutcome outcome = form_.keyPressed(key, shift, focused);
    if (key == 0) return;
    // The focus moves even when the key counts as used. The typed character below then goes to the
    // widget that has the focus at that point.
    if (outcome.moveFocusTo) focusWidget(*outcome.moveFocusTo);
    if (outcome.used) return;
    const char32_t typed = FirstCharacter(event.text);
    if (typed && form_.characterTyped(typed, (shift & forms::shift::Alt) != 0, focusedWidget())) return;
    // The page keeps Space from the browser; on a push button it clicks, as
    // the button itself would.
    if (key == forms::key::Space && focused && focused == focusedWidget() &&
        focused->kind() == forms::WidgetKind::Button && focused->enabled() && focused->showing())
        focused->click();
}

void WebFormPeer::keyUp(const Event& event) {
    if (event.fields[1] != 0) form_.keyReleased(event.fields[1], event.fields[2]);
}

void WebFormPeer::nativeClicked(int index) {
    forms::Widget* widget = widgetByIndex(index);
    // The state is checked again because the click waited in the queue, and the widget may have
    // been disabled or hidden since.
    if (widget && widget->clickedNatively() && widget->enabled() && widget->showing()) widget->click();
}

void WebFormPeer::nativeFocused(int index) {
    forms::Widget* widget = widgetByIndex(index);
    // Only the model is updated: the page has already moved its focus, so FocusNative is not
    // called back.
    if (widget && widget->takesFocus() && focused_ != widget) {
        focused_ = widget;
        markDirty();
    }
}

void WebFormPeer::editInput(int index, const std::string& text) {
    if (auto* edit = dynamic_cast<forms::Edit*>(widgetByIndex(index)); edit && !edit->readOnly()) edit->setText(text);
}

void WebFormPeer::menuChosen(int item) {
    if (forms::MenuItem* chosen = ItemById(form_.mainMenu(), item, 0)) chosen->click();
}

// Any negative number becomes -1, because -2 would tell popUpMenu() that the menu is still open
// and its loop would not end.
void WebFormPeer::popupClosed(int item) { popupChoice_ = item < 0 ? -1 : item; }

void WebFormPeer::accessAction(int index, int cell) {
    forms::Widget* widget = widgetByIndex(index);
    if (!widget || !widget->showing() || !widget->enabled()) return;
    if (cell < 0) {
        forms::DoDefaultAction(*widget);
        return;
    }
    auto* box = dynamic_cast<forms::PaintBox*>(widget);
    forms::CellGrid* grid = box ? box->cellGrid() : nullptr;
    // Cells are numbered row by row: with 10 columns, cell 23 is row 2, column 3. A grid without
    // columns fails the range test, so the division by zero below is not reached.
    if (grid && grid->shown() && cell < grid->rows() * grid->columns())
        grid->activate(cell / grid->columns(), cell % grid->columns());
}

void WebFormPeer::rescale() {
    const double ratio = dom::DevicePixelRatio();
    // The ratio is unchanged by a plain resize of the page, and then nothing has to be drawn anew.
    if (ratio == pixelRatio_) return;
    pixelRatio_ = ratio;
    // The size in layout units is the same, but the device pixels behind it are not, so it is sent
    // again. The icon is likewise made anew for the new ratio, and the Caption sync of the buttons
    // repaints their glyphs.
    dom::SetClientSize(id_, form_.clientWidth(), form_.clientHeight());
    if (!form_.icon().empty()) dom::SetIcon(id_, PagePicture(form_.icon(), pixelRatio_, kTitleIconUnits));
    for (auto& widget : form_.widgets())
        if (auto* button = dynamic_cast<forms::Button*>(widget.get())) syncControl(*button, forms::Prop::Caption);
    syncPlaces();
    for (auto& [widget, clip] : clips_) clip->rescale();
    form_.scaleChanged();
    markDirty();
}

}  // namespace velmora::web
