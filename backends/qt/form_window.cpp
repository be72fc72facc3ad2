#include "backends/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include "backends/qt/accessibility.h"
#include "backends/qt/conversions.h"
#include "backends/qt/decoded_picture.h"
#include "backends/qt/menu_binding.h"
#include "backends/qt/native_widgets.h"
#include "backends/qt/qt_platform.h"
#include "backends/qt/window_hints.h"

namespace velmora::qt {

namespace {

// How long a window manager that answers frame requests may take to answer.
constexpr std::chrono::milliseconds kFrameAnswerPatience{200};

}  // namespace

// --- FormWindow -------------------------------------------------------------------

FormWindow::FormWindow(forms::Form& form, QtPlatform& platform)
    : QWidget(nullptr), form_(form), platform_(platform), client_(new QWidget(this)) {
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    client_->setMouseTracking(true);
    client_->setAutoFillBackground(true);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToQColor(form.color()));
    client_->setPalette(palette);
    client_->setFont(ToQFont(form.font()));
    menus_ = new MenuBinding(form, *this);
    menus_->menuBar();
    if (!form.icon().empty()) setWindowIcon(QIcon(QPixmap::fromImage(DecodePicture(form.icon()))));
    setWindowTitle(ToQString(form.caption()));
    applyFlags();
    createViews();
    applySize();
    applyPosition();
    platform_.registerWindow(*this);
}

FormWindow::~FormWindow() {
    platform_.unregisterWindow(*this);
    if (modalLoop_) modalLoop_->exit();
}

QObject* FormWindow::viewOf(const forms::Widget& widget) const {
    auto found = views_.find(&widget);
    return found == views_.end() ? nullptr : found->second;
}

QWidget* FormWindow::viewWidgetOf(const forms::Widget& widget) const { return qobject_cast<QWidget*>(viewOf(widget)); }

void FormWindow::createView(forms::Widget& widget) { views_[&widget] = CreateView(widget, parentViewFor(widget)); }

// A label's view is the buddy of the view of the control it names, which
// may be created after it.
void FormWindow::linkLabels() {
    for (auto& widget : form_.widgets())
        if (auto* label = dynamic_cast<LabelView*>(viewOf(*widget)))
            if (const forms::Widget* named = static_cast<const forms::Label&>(*widget).labelFor())
                if (label->buddy() != viewWidgetOf(*named)) label->setBuddy(viewWidgetOf(*named));
}

QMenuBar* FormWindow::menuBar() const { return menus_->menuBar(); }

int FormWindow::menuBarHeight() const {
    QMenuBar* bar = menus_->menuBar();
    return bar ? bar->sizeHint().height() : 0;
}

QWidget* FormWindow::parentViewFor(const forms::Widget& widget) const {
    if (widget.parent())
        if (QWidget* parent = viewWidgetOf(*widget.parent())) return parent;
    return client_;
}

void FormWindow::createViews() {
    for (auto& widget : form_.widgets())
        if (!viewOf(*widget)) createView(*widget);
    linkLabels();
    restack();
}

// Painted widgets lie in creation order, a later one covering an earlier one;
// windowed widgets lie above all of them.
void FormWindow::restack() {
    for (bool windowed : {false, true})
        for (auto& widget : form_.widgets())
            if (widget->isWindowed() == windowed)
                if (QWidget* view = viewWidgetOf(*widget)) view->raise();
}

forms::Widget* FormWindow::focusedWidget() const {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this) return nullptr;
    return ModelWidgetAt(focused);
}

bool FormWindow::isMainForm() const { return form_.app().mainForm() == &form_; }

Qt::WindowFlags FormWindow::wantedFlags() const {
    // Every form but the main one is a dialog of the game: window managers
    // frame it so and keep it over the window it stands for.
    Qt::WindowFlags flags = (isMainForm() ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Without the system menu a window has no title-bar button at all.
    if (form_.borderIcons() & forms::border_icon::SystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (form_.borderIcons() & forms::border_icon::Minimize) flags |= Qt::WindowMinimizeButtonHint;
        if (form_.borderIcons() & forms::border_icon::Maximize) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (form_.stayOnTop()) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void FormWindow::applyFlags() {
    if (windowFlags() == wantedFlags()) return;
    const bool wasVisible = isVisible();
    setWindowFlags(wantedFlags());
    // New flags bring Qt's own frame hints back.
    if (windowHandle() && windowHandle()->handle()) AdvertiseFixedSize(*this);
    if (wasVisible) show();
}

void FormWindow::applySize() {
    const int barHeight = menuBarHeight();
    if (QMenuBar* bar = menus_->menuBar()) bar->setGeometry(0, 0, form_.clientWidth(), barHeight);
    client_->setGeometry(0, barHeight, form_.clientWidth(), form_.clientHeight());
    setFixedSize(form_.clientWidth(), barHeight + form_.clientHeight());
}

void FormWindow::applyPosition() {
    if (!form_.centred()) {
        move(form_.screenLeft(), form_.screenTop());
        return;
    }
    if (!shownOnce_) return;  // centred when first shown
    centre(windowHandle() ? windowHandle()->frameMargins() : QMargins());
}

// A centred window is centred with the frame that the window manager will put
// around it, asked for before the window is mapped, so that the window opens
// in its place. A window manager that does not answer shows the frame only
// once the window is up: the window moves into its place then.
void FormWindow::placeOnFirstShow() {
    if (!form_.centred()) {
        applyPosition();
        return;
    }
    const std::optional<QMargins> frame = AskFrameExtents(*this, kFrameAnswerPatience);
    centreWhenFramed_ = !frame;
    centre(frame.value_or(QMargins()));
}

void FormWindow::centre(const QMargins& frame) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const forms::Rect place =
        forms::CentredWithin({area.x(), area.y(), area.width(), area.height()}, outer.width(), outer.height());
    // Placed by its client area: where Qt would put the frame depends on what
    // it knows of the frame, and on whether the native window exists yet.
    setGeometry(QRect(place.left, place.top, place.width, place.height).marginsRemoved(frame));
}

bool FormWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (centreWhenFramed_ && IsFrameExtentsChange(eventType, message))
        if (const std::optional<QMargins> frame = ReadFrameExtents(*this)) {
            centreWhenFramed_ = false;
            centre(*frame);
        }
    return QWidget::nativeEvent(eventType, message, result);
}

void FormWindow::applyVisible() {
    if (!form_.visible()) {
        hide();
        if (modalLoop_) modalLoop_->exit();
        return;
    }
    setWindowModality(form_.isModal() ? Qt::ApplicationModal : Qt::NonModal);
    applyFlags();  // a change of modality may reset the window flags
    if (forms::Widget* first = form_.initialFocus())
        if (QWidget* view = viewWidgetOf(*first)) view->setFocus();
    // A form other than the main one is its dialog.
    if (QWidget* owner = platform_.ownerWindow(); owner && !isMainForm()) SetTransientOwner(*this, *owner);
    AdvertiseFixedSize(*this);  // before the window manager sees the window
    if (!shownOnce_) {
        shownOnce_ = true;
        placeOnFirstShow();
    }
    show();
    raise();
    activateWindow();
}

void FormWindow::formChanged(forms::FormProp prop) {
    switch (prop) {
        case forms::FormProp::Caption: setWindowTitle(ToQString(form_.caption())); break;
        case forms::FormProp::Size: applySize(); break;
        case forms::FormProp::Position: applyPosition(); break;
        case forms::FormProp::Visible: applyVisible(); break;
        case forms::FormProp::Style: applyFlags(); break;
        case forms::FormProp::Menu:
            menus_->menuBar();
            applySize();
            break;
    }
}

void FormWindow::widgetChanged(forms::Widget& widget, forms::Prop prop) {
    ModelView* view = ViewOf(viewOf(widget));
    if (!view) {
        createView(widget);
        linkLabels();
        restack();
        return;
    }
    view->sync(prop);
    if (auto* native = qobject_cast<QWidget*>(viewOf(widget))) AnnouncePropertyChange(*native, widget, prop);
    // A label's caption names the control it labels.
    if (prop == forms::Prop::Caption && widget.kind() == forms::WidgetKind::Label)
        if (const forms::Widget* named = static_cast<forms::Label&>(widget).labelFor())
            if (auto* edit = dynamic_cast<EditView*>(viewOf(*named))) edit->syncAccessibleText();
}

void FormWindow::runModalLoop(QEventLoop& loop) {
    if (!isVisible()) return;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (platform_.quitting()) {
        event->accept();
        return;
    }
    // The model decides whether the form closes; the window never closes by itself.
    event->ignore();
    form_.close();
}

// --- QtFormPeer -------------------------------------------------------------------

QtFormPeer::QtFormPeer(forms::Form& form, QtPlatform& platform)
    : window_(std::make_unique<FormWindow>(form, platform)) {}

QtFormPeer::~QtFormPeer() = default;

void QtFormPeer::formChanged(forms::FormProp prop) { window_->formChanged(prop); }

void QtFormPeer::widgetChanged(forms::Widget& widget, forms::Prop prop) { window_->widgetChanged(widget, prop); }

void QtFormPeer::menuChanged(forms::MenuItem& item) { window_->menus().sync(item); }

// Repainting the top-level window itself does not reach its children at once;
// the client area holds every widget.
void QtFormPeer::repaint() { window_->clientArea().repaint(); }

forms::Canvas& QtFormPeer::paintBoxCanvas(forms::PaintBox& box) {
    auto* view = dynamic_cast<PaintBoxView*>(window_->viewOf(box));
    if (view) return view->idleCanvas();
    static QtCanvas nowhere;
    return nowhere;
}

void QtFormPeer::focusWidget(forms::Widget& widget) {
    if (auto* view = qobject_cast<QWidget*>(window_->viewOf(widget))) view->setFocus(Qt::OtherFocusReason);
}

// The form has one context menu, which the binding knows.
void QtFormPeer::popUpMenu(forms::Menu&, int x, int y) {
    window_->menus().popup(window_->clientArea().mapToGlobal(QPoint(x, y)));
}

void QtFormPeer::accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) {
    if (auto* view = qobject_cast<QWidget*>(window_->viewOf(widget))) RaiseAccessEvent(*view, event, child);
}

int QtFormPeer::frameHeight() const { return window_->frameGeometry().height() - window_->form().clientHeight(); }

FormWindow* WindowOf(const forms::Form& form) {
    auto* peer = dynamic_cast<QtFormPeer*>(form.peer());
    return peer ? &peer->window() : nullptr;
}

QObject* NativeOf(const forms::Widget& widget) {
    FormWindow* window = WindowOf(widget.form());
    return window ? window->viewOf(widget) : nullptr;
}

QAction* ActionOf(const forms::MenuItem& item) {
    FormWindow* window = WindowOf(item.form());
    return window ? window->menus().actionOf(item) : nullptr;
}

}  // namespace velmora::qt
