#include "forms/form.h"

#include <algorithm>
#include <climits>

#include "forms/access_key.h"
#include "forms/application.h"

namespace velmora::forms {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() {
    // A peer stops its own timers; those of a form never realised run on the platform.
    if (peer_) return;
    for (auto& widget : widgets_)
        if (auto* timer = dynamic_cast<Timer*>(widget.get())) app_.platform().windowlessTimerGone(*timer);
}

Widget* Form::find(const std::string& name) const {
    for (auto& widget : widgets_)
        if (widget->name() == name) return widget.get();
    return nullptr;
}

Menu& Form::menu(const std::string& name) const {
    // The main menu is searched first, so it wins over a context menu of the same name.
    for (Menu* menu : {mainMenu_.get(), popupMenu_.get()})
        if (menu && menu->root().name() == name) return *menu;
    throw std::logic_error(name_ + " has no menu " + name);
}

MenuItem& Form::menuItem(const std::string& name) const {
    for (Menu* menu : {mainMenu_.get(), popupMenu_.get()}) {
        if (!menu) continue;
        for (MenuItem* item : menu->allItems())
            if (item->name() == name) return *item;
    }
    throw std::logic_error(name_ + " has no menu item " + name);
}

void Form::formChanged(FormProp prop) {
    if (peer_) peer_->formChanged(prop);
}

void Form::widgetChanged(Widget& widget, Prop prop) {
    if (!peer_) {
        if (auto* timer = dynamic_cast<Timer*>(&widget)) app_.platform().windowlessTimerChanged(*timer);
        return;
    }
    if (prop == Prop::Visible || prop == Prop::Enabled) keepFocusUsable();
    peer_->widgetChanged(widget, prop);
    if (auto* label = dynamic_cast<Label*>(&widget);
        label && label->describes() && (prop == Prop::Visible || prop == Prop::Caption))
        announce(*label->describes(), AccessEvent::DescriptionChanged);
}

void Form::menuChanged(MenuItem& item) {
    if (peer_) peer_->menuChanged(item);
}

void Form::setCaption(const std::string& caption) {
    caption_ = caption;
    formChanged(FormProp::Caption);
}

void Form::setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    formChanged(FormProp::Size);
}

int Form::outerHeight() const { return clientHeight_ + (peer_ ? peer_->frameHeight() : 0); }

void Form::setOuterHeight(int height) { setClientSize(clientWidth_, height - (peer_ ? peer_->frameHeight() : 0)); }

void Form::setBorderIcons(unsigned icons) {
    borderIcons_ = icons;
    formChanged(FormProp::Style);
}

void Form::setStayOnTop(bool on) {
    stayOnTop_ = on;
    formChanged(FormProp::Style);
}

void Form::setColor(Color color) { setAtCreation(color_, color, "color"); }

void Form::setFont(const Font& font) { setAtCreation(font_, font, "font"); }

void Form::setIcon(const Picture& icon) { setAtCreation(icon_, icon, "icon"); }

Rect CentredWithin(const Rect& area, int width, int height) {
    auto place = [](int start, int room, int size) {
        // In a room of 1000 from 0, a size of 600 lands at 200. A size of 1200 would be centred at
        // -100; the outer max brings it back to 0, the start of the area.
        const int centred = start + (room - size) / 2;
        return std::max(start, std::min(centred, start + room - size));
    };
    return {place(area.left, area.width, width), place(area.top, area.height, height), width, height};
}

void Form::setCentred() {
    centred_ = true;
    formChanged(FormProp::Position);
}

void Form::setScreenPosition(int left, int top) {
    centred_ = false;
    screenLeft_ = left;
    screenTop_ = top;
    formChanged(FormProp::Position);
}

Menu& Form::createMainMenu(const std::string& name) {
    mainMenu_ = std::make_unique<Menu>(*this, name);
    formChanged(FormProp::Menu);
    return *mainMenu_;
}

Menu& Form::createPopupMenu(const std::string& name) {
    popupMenu_ = std::make_unique<Menu>(*this, name);
    return *popupMenu_;
}

void Form::show() {
    if (visible_) return;
    app_.realise(*this);
    visible_ = true;
    formChanged(FormProp::Visible);
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    formChanged(FormProp::Visible);
}

void Form::close() {
    // The handler gets this default by reference and may change it. Below, only None is told
    // apart: Hide and Free take the same path, and the main form ends the program with either.
    CloseAction action = this == app_.mainForm() ? CloseAction::Free : CloseAction::Hide;
    try {
        if (onClose) onClose(action);
    } catch (const std::exception& error) {
        // A handler that throws has not agreed to the closing, so the form stays open.
        app_.showException(error.what());
        return;
    }
    if (action == CloseAction::None) {
        // The refused answer is dropped; otherwise a later close without an answer would return it
        // instead of Cancel.
        modalResult_ = 0;
        return;
    }
    // Closing without an answer counts as Cancel. A result given through setModalResult() is
    // already set here and is kept.
    if (modal_ && modalResult_ == 0) modalResult_ = answer::Cancel;
    hide();
    if (this == app_.mainForm()) app_.quit();
}

int Form::showModal() {
    app_.endPresses();
    // Both fields are set before show(), so a peer told of the change can already read isModal(),
    // and no answer from an earlier showing survives.
    modal_ = true;
    modalResult_ = 0;
    show();
    app_.platform().runModal(*this);
    // Does nothing when close() has already hidden the form, which is what ends runModal().
    hide();
    modal_ = false;
    return modalResult_;
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    // Zero only clears the result. Any other value tries to close a modal form, and onClose can
    // still refuse.
    if (modal_ && result != 0) close();
}

void Form::repaint() {
    if (!peer_) return;
    peer_->repaint();
    for (auto& widget : widgets_)
        if (auto* box = dynamic_cast<PaintBox*>(widget.get())) box->announceCellChanges();
}

void Form::announce(Widget& widget, AccessEvent event, int child) {
    if (peer_) peer_->accessibleEvent(widget, event, child);
}

void Form::attachPeer(std::unique_ptr<FormPeer> peer) { peer_ = std::move(peer); }

void Form::create() {
    // An exception in onCreate is shown in the error box and the form remains in place.
    app_.dispatch([this] {
        if (onCreate) onCreate();
    });
}

void Form::keyDown(int key, ShiftState shift) {
    if (keyPreview && onKeyDown) app_.dispatch([&] { onKeyDown(key, shift); });
}

void Form::keyUp(int key, ShiftState shift) {
    if (keyPreview && onKeyUp) app_.dispatch([&] { onKeyUp(key, shift); });
}

namespace {
// Takes the focus, and is showing and enabled with every parent: it can hold it.
bool Usable(const Widget& widget) {
    if (!widget.takesFocus()) return false;
    for (const Widget* w = &widget; w; w = w->parent())
        if (!w->visible() || !w->enabled()) return false;
    return true;
}

bool IsLink(const Widget& widget) {
    auto* label = dynamic_cast<const Label*>(&widget);
    return label && label->isLink();
}

// Where a widget stands in the form's client area.
Point PlaceOnForm(const Widget& widget) {
    Point place{widget.left(), widget.top()};
    for (const Widget* parent = widget.parent(); parent; parent = parent->parent()) {
        place.x += parent->left();
        place.y += parent->top();
    }
    return place;
}

// The modifier a modifier key is, or 0.
ShiftState ModifierOf(int key) {
    switch (key) {
        case key::Shift: return shift::Shift;
        case key::Control: return shift::Ctrl;
        case key::Alt: return shift::Alt;
        default: return 0;
    }
}
}  // namespace

Form::KeyOutcome Form::keyPressed(int key, ShiftState shift, Widget* focused) {
    // Systems differ on whether a modifier key's own events include it: its
    // press does, its release does not.
    cancelHint();
    if (key == 0) return {};
    shift |= ModifierOf(key);
    if (handleShortcut(key, shift)) return {true};
    keyDown(key, shift);
    if (focused && IsLink(*focused) && (key == key::Enter || key == key::Space) && shift == 0) {
        if (focused->showing() && focused->enabled()) focused->click();
        return {true};
    }
    if (key == key::Enter && shift == 0) {
        // A focused button takes Enter itself; elsewhere the default button does.
        if (auto* button = dynamic_cast<Button*>(focused)) {
            if (button->showing() && button->enabled()) button->click();
            return {true};
        }
        return {pressDefaultButton()};
    }
    if (key == key::Tab && (shift & (shift::Ctrl | shift::Alt)) == 0)
        return {true, nextInTabOrder(focused, (shift & shift::Shift) == 0)};
    if (auto* box = dynamic_cast<PaintBox*>(focused); box && box->showing() && box->enabled())
        return {box->keyDown(key, shift)};
    return {};
}

void Form::keyReleased(int key, ShiftState shift) { keyUp(key, shift & ~ModifierOf(key)); }

bool Form::characterTyped(char32_t character, bool alt, Widget* focused) {
    if (character == 0 || (!alt && focused && focused->takesTypedText())) return false;
    const char32_t wanted = UpperCase(character);
    for (auto& widget : widgets_) {
        // Widgets are tried in creation order, so of two usable buttons with the same access key
        // the earlier one is clicked.
        if (!widget->clickedByAccessKey() || !widget->showing() || !widget->enabled()) continue;
        if (AccessKeyOf(widget->caption()) == wanted) {
            widget->click();
            return true;
        }
    }
    return false;
}

Button* Form::defaultButton() const {
    for (auto& widget : widgets_)
        if (auto* button = dynamic_cast<Button*>(widget.get()); button && button->isDefault()) return button;
    return nullptr;
}

bool Form::pressDefaultButton() {
    Button* button = defaultButton();
    // Only the first button marked as default is considered; if it is hidden or disabled, Enter
    // stays unused and no other button is tried.
    if (!button || !button->showing() || !button->enabled()) return false;
    button->click();
    return true;
}

bool Form::handleShortcut(int key, ShiftState shift) {
    // Shortcuts are plain keys: with any modifier held, none matches.
    if (!mainMenu_ || shift != 0) return false;
    for (MenuItem* item : mainMenu_->allItems()) {
        if (item->shortcut() == key) {
            // The key counts as used once an item matches, whatever click() does with it.
            item->click();
            return true;
        }
    }
    return false;
}

void Form::appendTabChain(const Widget* parent, std::vector<Widget*>& chain, bool everyControl) const {
    std::vector<Widget*> children;
    for (auto& widget : widgets_)
        if (widget->parent() == parent) children.push_back(widget.get());
    std::stable_sort(children.begin(), children.end(), [](const Widget* a, const Widget* b) {
        auto order = [](const Widget* w) { return w->tabOrder() < 0 ? INT_MAX : w->tabOrder(); };
        return order(a) < order(b);
    });
    for (Widget* child : children) {
        if (!everyControl && (!child->visible() || !child->enabled())) continue;
        if (child->holdsWidgets()) appendTabChain(child, chain, everyControl);
        else if (child->takesFocus() && !IsLink(*child) && (everyControl || child->tabStop())) chain.push_back(child);
    }
}

void Form::appendLinks(std::vector<Widget*>& chain, bool everyControl) const {
    std::vector<Widget*> links;
    for (auto& widget : widgets_)
        if (IsLink(*widget) && (everyControl || (Usable(*widget) && widget->tabStop()))) links.push_back(widget.get());
    std::stable_sort(links.begin(), links.end(), [](const Widget* a, const Widget* b) {
        const Point at = PlaceOnForm(*a), bt = PlaceOnForm(*b);
        return std::pair{at.y, at.x} < std::pair{bt.y, bt.x};
    });
    chain.insert(chain.end(), links.begin(), links.end());
}

std::vector<Widget*> Form::tabChain() const {
    std::vector<Widget*> chain;
    appendTabChain(nullptr, chain, false);
    appendLinks(chain, false);
    return chain;
}

Widget* Form::successorOf(const Widget& left) const {
    const auto chain = tabChain();
    if (chain.empty()) return nullptr;
    std::vector<Widget*> every;
    appendTabChain(nullptr, every, true);
    appendLinks(every, true);
    const auto at = std::find(every.begin(), every.end(), &left);
    if (at == every.end()) return chain.front();
    const std::size_t start = static_cast<std::size_t>(at - every.begin());
    for (std::size_t step = 1; step < every.size(); ++step) {
        Widget* next = every[(start + step) % every.size()];
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) return next;
    }
    return chain.front();
}

// Needs a peer, which widgetChanged() has checked. When no other control can take the focus, it is
// left where it is.
void Form::keepFocusUsable() {
    Widget* focused = peer_->focusedWidget();
    if (!focused || Usable(*focused)) return;
    if (Widget* next = successorOf(*focused)) peer_->focusWidget(*next);
}

Widget* Form::firstInTabOrder() const {
    auto chain = tabChain();
    return chain.empty() ? nullptr : chain.front();
}

Widget* Form::initialFocus() const {
    if (requestedFocus_ && requestedFocus_->takesFocus() && requestedFocus_->showing() && requestedFocus_->enabled())
        return requestedFocus_;
    return firstInTabOrder();
}

void Form::focusWidget(Widget& widget) {
    if (!widget.takesFocus()) return;
    // Remembered even while the form is hidden, as during onCreate; initialFocus() then honours
    // the request when the form is shown.
    requestedFocus_ = &widget;
    if (peer_ && visible_ && widget.showing() && widget.enabled()) peer_->focusWidget(widget);
}

Widget* Form::focusedWidget() const { return peer_ ? peer_->focusedWidget() : nullptr; }

Widget* Form::nextInTabOrder(Widget* from, bool forward) const {
    auto chain = tabChain();
    if (chain.empty()) return nullptr;
    const int count = static_cast<int>(chain.size());
    auto found = std::find(chain.begin(), chain.end(), from);
    // An outsider starts just beyond either end. In a chain of 3, forward from -1 gives (-1 + 1 +
    // 3) % 3 = 0, and backward from 3 gives 2. Adding count keeps the remainder from going
    // negative when stepping back from 0.
    int index = found == chain.end() ? (forward ? -1 : count) : static_cast<int>(found - chain.begin());
    index = (index + (forward ? 1 : -1) + count) % count;
    return chain[static_cast<std::size_t>(index)];
}

void Form::cancelHint() { app_.platform().cancelHint(); }

void Form::mouseButtonDown() { cancelHint(); }

void Form::menuEntered() { cancelHint(); }

void Form::scaleChanged() { cancelHint(); }

void Form::windowDeactivated() {
    cancelHint();
    if (!peer_) return;
    // When no control has the focus, the one remembered earlier is kept.
    if (Widget* focused = peer_->focusedWidget()) focusBeforeDeactivation_ = focused;
}

void Form::windowActivated() {
    if (!peer_) return;
    Widget* target = focusBeforeDeactivation_;
    // The remembered control may have been hidden or disabled while the window was inactive, so it
    // is tested again.
    if (!target || !Usable(*target)) target = initialFocus();
    if (target) peer_->focusWidget(*target);
}

void Form::rightButtonReleased(int x, int y) {
    // The right and bottom edges are exclusive: a width of 300 accepts x from 0 to 299. The menu
    // bar has negative y and is left out.
    const bool inClientArea = x >= 0 && y >= 0 && x < clientWidth_ && y < clientHeight_;
    if (!inClientArea || !visible_ || !peer_ || !popupMenu_ || popupMenu_->root().items().empty()) return;
    peer_->popUpMenu(*popupMenu_, x, y);
}

void Form::mousePressed(Widget& target, MouseButton button, ShiftState shift, int x, int y) {
    // Only the left button arms a click; a paint box hears of every button.
    if (button == MouseButton::Left) pressed_ = &target;
    if (auto* box = dynamic_cast<PaintBox*>(&target)) box->mouseDown(button, shift, x, y);
}

void Form::mouseReleased(Widget& target, MouseButton button, ShiftState shift, int x, int y, bool overTarget) {
    if (button == MouseButton::Left) {
        // Enabled is read at the release, so a widget disabled since the press is not clicked.
        const bool click = pressed_ == &target && overTarget && target.enabled();
        // Cleared before click(), whose handler may open a modal form and run a nested loop; the
        // finished press must not linger there.
        pressed_ = nullptr;
        if (click) target.click();
    }
    if (auto* box = dynamic_cast<PaintBox*>(&target)) box->mouseUp(button, shift, x, y);
}

}  // namespace velmora::forms
