/*
 * Shows each model widget through a Qt widget, or through a plain QObject for a timer, and carries
 * changes both ways. CreateView picks the view class by the model's kind and then runs syncAll,
 * which pushes the properties one at a time through the view's own sync; that handles what is
 * special to the view and leaves the rest to SyncCommon. Labels, boxes, images, bevels and panels
 * are drawn by the portable painting, while buttons and edits hand their text and colours to Qt.
 * Mouse presses, clicks, typed text and timer ticks travel back to the model.
 */
#include "backends/qt/native_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <array>
#include <cmath>

#include "backends/qt/accessibility.h"
#include "backends/qt/animate_view.h"
#include "backends/qt/conversions.h"
#include "forms/form.h"
#include "forms/widget_painting.h"
#include "media/drawing_scale.h"

namespace velmora::qt {

namespace {

// A click focuses a control; Tab only reaches one with a tab stop (the form
// decides where Tab goes, Qt's own tabbing never runs).
Qt::FocusPolicy FocusPolicyOf(const forms::Widget& control) {
    return control.tabStop() ? Qt::StrongFocus : Qt::ClickFocus;
}

forms::MouseButton ToModelButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton: return forms::MouseButton::Right;
        case Qt::MiddleButton: return forms::MouseButton::Middle;
        // Buttons other than right and middle, extra side buttons included, count as left.
        default: return forms::MouseButton::Left;
    }
}

}  // namespace

void SyncCommon(QWidget& widget, const forms::Widget& model, forms::Prop prop) {
    switch (prop) {
        case forms::Prop::Bounds: widget.setGeometry(model.left(), model.top(), model.width(), model.height()); break;
        case forms::Prop::Visible: widget.setVisible(model.visible()); break;
        case forms::Prop::Enabled: widget.setEnabled(model.enabled()); break;
        // Unsetting the cursor, rather than setting an arrow, lets the view take its parent's
        // cursor again.
        case forms::Prop::Cursor:
            if (model.cursor() == forms::Cursor::HandPoint) widget.setCursor(Qt::PointingHandCursor);
            else widget.unsetCursor();
            break;
        case forms::Prop::Font: widget.setFont(ToQFont(model.font())); break;
        default: break;
    }
    // Repaints for every property, including those with no case above: a view that paints from the
    // model has no Qt setter that would trigger it.
    widget.update();
}

namespace {

// Paints a view through the portable painting, on a canvas over the view.
template <class Paint>
void PaintThrough(QWidget& view, Paint&& paint) {
    QPainter painter(&view);
    QtCanvas canvas;
    canvas.begin(painter);
    paint(canvas);
    canvas.end();
}

// Changes one role in a copy of the current palette, so the widget's other colours stay as they
// are.
void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

}  // namespace

// --- registry ---------------------------------------------------------------

void ModelView::syncAll() {
    // Visible comes last, so a view gets its look and bounds before it is shown. TabStop is not
    // listed because the button and the edit set their focus policy with Caption as well.
    static constexpr std::array kAll = {
        forms::Prop::Font,    forms::Prop::Color,  forms::Prop::Caption, forms::Prop::Alignment,
        forms::Prop::Enabled, forms::Prop::Cursor, forms::Prop::Hint,    forms::Prop::Picture,
        forms::Prop::Timer,   forms::Prop::Clip,   forms::Prop::Bounds,  forms::Prop::Visible,
    };
    for (forms::Prop prop : kAll) sync(prop);
}

// A cross cast between two unrelated bases of the view classes; it gives null for a null object
// and for one that is not a view.
ModelView* ViewOf(QObject* object) { return dynamic_cast<ModelView*>(object); }

// A child that Qt made inside a view resolves to that view's model. The climb ends at the window,
// so a point over bare form area gives null.
forms::Widget* ModelWidgetAt(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (ModelView* view = ViewOf(w)) return &view->model();
        if (w->isWindow()) break;
    }
    return nullptr;
}

QObject* CreateView(forms::Widget& model, QWidget* parent) {
    ModelView* view = nullptr;
    QObject* object = nullptr;
    // Takes both pointers while the concrete type is still known, since ModelView and QObject are
    // separate bases of each view.
    auto make = [&](auto* created) {
        view = created;
        object = created;
    };
    switch (model.kind()) {
        case forms::WidgetKind::Label: make(new LabelView(static_cast<forms::Label&>(model), parent)); break;
        case forms::WidgetKind::Button: make(new ButtonView(static_cast<forms::Button&>(model), parent)); break;
        case forms::WidgetKind::Edit: make(new EditView(static_cast<forms::Edit&>(model), parent)); break;
        case forms::WidgetKind::PaintBox: make(new PaintBoxView(static_cast<forms::PaintBox&>(model), parent)); break;
        case forms::WidgetKind::Image: make(new ImageView(static_cast<forms::Image&>(model), parent)); break;
        case forms::WidgetKind::Bevel: make(new BevelView(static_cast<forms::Bevel&>(model), parent)); break;
        case forms::WidgetKind::Panel: make(new PanelView(static_cast<forms::Panel&>(model), parent)); break;
        case forms::WidgetKind::GroupBox: make(new GroupBoxView(static_cast<forms::GroupBox&>(model), parent)); break;
        case forms::WidgetKind::Timer: make(new TimerView(static_cast<forms::Timer&>(model), parent)); break;
        case forms::WidgetKind::Animate: make(new AnimateView(static_cast<forms::Animate&>(model), parent)); break;
    }
    // A timer's view is no QWidget, so the cast gives null and the mouse settings are skipped.
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        // Without tracking, Qt reports movement only while a button is held, and hints need it
        // with none pressed.
        widget->setMouseTracking(true);
        // The form brings up its context menu itself after a right-button release, so Qt's own
        // context menu events are not wanted.
        widget->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    try {
        view->syncAll();
    } catch (const std::exception&) {
        // A clip named in the layout that cannot be opened leaves the control
        // empty; only a clip named later reports the failure.
    }
    return object;
}

QPixmap OkGlyph(qreal pixelRatio, bool enabled) {
    // The side is counted in device pixels: at a ratio of 1.5 the pixmap has half as many pixels
    // again along each side, yet still measures kOkGlyphSize in layout units.
    const int side = int(std::lround(forms::kOkGlyphSize * pixelRatio));
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(pixelRatio);  // the canvas draws in layout units
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QtCanvas canvas;
    canvas.begin(painter);
    forms::PaintOkGlyph(canvas, {0, 0}, enabled);
    // The painter is declared before the canvas and is still active here, so the canvas lets go of
    // it before either is destroyed.
    canvas.end();
    return pixmap;
}

QIcon OkGlyphIcon() {
    QIcon icon;
    // One pixmap for each drawing scale lets Qt pick a matching one instead of stretching a single
    // size. The disabled look is painted too, which keeps Qt from deriving its own grey version.
    for (double scale : media::kDrawingScales) {
        icon.addPixmap(OkGlyph(scale, true));
        icon.addPixmap(OkGlyph(scale, false), QIcon::Disabled);
    }
    return icon;
}

// The position is relative to the view, whose top left corner is the model widget's own.
void PressOnModel(forms::Widget& model, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    model.form().mousePressed(model, ToModelButton(event.button()), ModelShiftState(event.modifiers()), at.x(), at.y());
}

// Qt sends the release to the view that was pressed, even when the mouse has since left it. The
// last argument therefore tells the form whether the release was still inside; at x = -3, for
// example, it is false.
void ReleaseOnModel(QWidget& view, forms::Widget& model, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    model.form().mouseReleased(model, ToModelButton(event.button()), ModelShiftState(event.modifiers()), at.x(), at.y(),
                               view.rect().contains(at));
}

// --- Label --------------------------------------------------------------------

LabelView::LabelView(forms::Label& model, QWidget* parent) : QLabel(parent), ModelView(model), label_(model) {
    // Only the form gives a link the focus, when its tab chain reaches it:
    // neither a click nor Qt's own moves between controls (the arrow keys on
    // a push button) do.
    setFocusPolicy(Qt::NoFocus);
}

void LabelView::sync(forms::Prop prop) { SyncCommon(*this, label_, prop); }

void LabelView::paintEvent(QPaintEvent*) {
    // The focus state is passed along because it belongs to the Qt widget, and the painting sees
    // only the model.
    PaintThrough(*this, [this](forms::Canvas& c) { forms::PaintLabel(c, label_, hasFocus()); });
}

// The base class is not called and the event stays accepted, so Qt does not pass the same press on
// to the view underneath.
void LabelView::mousePressEvent(QMouseEvent* event) { PressOnModel(label_, *event); }

void LabelView::mouseReleaseEvent(QMouseEvent* event) { ReleaseOnModel(*this, label_, *event); }

// --- PaintBox -------------------------------------------------------------------

PaintBoxView::PaintBoxView(forms::PaintBox& model, QWidget* parent) : QWidget(parent), ModelView(model), box_(model) {
    // The form's tab chain decides Tab; a press focuses the box while it
    // takes the focus (a board only while its cells are drawn).
    setFocusPolicy(Qt::NoFocus);
}

void PaintBoxView::sync(forms::Prop prop) { SyncCommon(*this, box_, prop); }

void PaintBoxView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The canvas is a member but the painter lives only for this call, so begin and end must
    // enclose all the drawing.
    canvas_.begin(painter);
    box_.paint(canvas_);
    canvas_.end();
}

void PaintBoxView::mousePressEvent(QMouseEvent* event) {
    // The focus moves before the model hears of the press, so code that reacts to the press
    // already finds the box focused. The hasFocus test avoids a second request when the box has
    // it.
    if (box_.takesFocus() && box_.enabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
    PressOnModel(box_, *event);
}

void PaintBoxView::mouseReleaseEvent(QMouseEvent* event) { ReleaseOnModel(*this, box_, *event); }

void PaintBoxView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // For a box made of cells, the focus on the box alone says too little, so the focused cell is
    // announced after the base class has handled the event.
    if (box_.cellGrid()) AnnounceFocusedCell(*this);
}

// --- Image ------------------------------------------------------------------------

ImageView::ImageView(forms::Image& model, QWidget* parent) : QWidget(parent), ModelView(model), imageModel_(model) {}

void ImageView::sync(forms::Prop prop) { SyncCommon(*this, imageModel_, prop); }

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    canvas_.begin(painter);
    forms::PaintImage(canvas_, imageModel_);
    canvas_.end();
}

void ImageView::mousePressEvent(QMouseEvent* event) { PressOnModel(imageModel_, *event); }

void ImageView::mouseReleaseEvent(QMouseEvent* event) { ReleaseOnModel(*this, imageModel_, *event); }

// --- Bevel --------------------------------------------------------------------------

BevelView::BevelView(forms::Bevel& model, QWidget* parent) : QWidget(parent), ModelView(model), bevel_(model) {}

void BevelView::sync(forms::Prop prop) { SyncCommon(*this, bevel_, prop); }

void BevelView::paintEvent(QPaintEvent*) {
    PaintThrough(*this, [this](forms::Canvas& c) { forms::PaintBevel(c, bevel_); });
}

// --- Panel --------------------------------------------------------------------------

PanelView::PanelView(forms::Panel& model, QWidget* parent) : QWidget(parent), ModelView(model), panel_(model) {}

void PanelView::sync(forms::Prop prop) { SyncCommon(*this, panel_, prop); }

void PanelView::paintEvent(QPaintEvent*) {
    PaintThrough(*this, [this](forms::Canvas& c) { forms::PaintPanel(c, panel_); });
}

void PanelView::mousePressEvent(QMouseEvent* event) { PressOnModel(panel_, *event); }

void PanelView::mouseReleaseEvent(QMouseEvent* event) { ReleaseOnModel(*this, panel_, *event); }

// --- GroupBox -----------------------------------------------------------------------

GroupBoxView::GroupBoxView(forms::GroupBox& model, QWidget* parent) : QWidget(parent), ModelView(model) {}

void GroupBoxView::sync(forms::Prop prop) { SyncCommon(*this, model(), prop); }

void GroupBoxView::paintEvent(QPaintEvent*) {
    // The cast holds because the constructor accepts only a GroupBox as the model.
    PaintThrough(*this, [this](forms::Canvas& c) { forms::PaintGroupBox(c, static_cast<forms::GroupBox&>(model())); });
}

// --- Button -------------------------------------------------------------------------

ButtonView::ButtonView(forms::Button& model, QWidget* parent) : QPushButton(parent), ModelView(model), button_(model) {
    // Qt's clicked signal covers the mouse and the keyboard alike, so the model's click runs once
    // for either.
    connect(this, &QPushButton::clicked, this, [this] { button_.click(); });
}

void ButtonView::sync(forms::Prop prop) {
    if (prop == forms::Prop::Caption) {
        setText(ToQString(button_.caption()));
        // Must follow setText, which installs a shortcut of its own for a letter marked with an
        // ampersand.
        setShortcut(QKeySequence());  // the form decides what an access key does
    }
    // Caption also refreshes the glyph and the default state.
    if (prop == forms::Prop::Picture || prop == forms::Prop::Caption) {
        if (button_.glyph() == forms::Button::Glyph::Ok) {
            setIcon(OkGlyphIcon());
            // The size is in layout units; Qt chooses the pixmap for the screen's scale.
            setIconSize(QSize(forms::kOkGlyphSize, forms::kOkGlyphSize));
        } else {
            setIcon(QIcon());
        }
        setDefault(button_.isDefault());
        // An auto-default button would become the default one merely by taking the focus, whereas
        // here the model alone names it.
        setAutoDefault(false);
    }
    if (prop == forms::Prop::Caption || prop == forms::Prop::TabStop) setFocusPolicy(FocusPolicyOf(button_));
    // A QFont carries no colour, so the model's font colour goes into the palette, and SyncCommon
    // sets the font itself.
    if (prop == forms::Prop::Font) SetPaletteColor(*this, QPalette::ButtonText, ToQColor(button_.font().color));
    SyncCommon(*this, button_, prop);
}

// --- Edit ---------------------------------------------------------------------------

EditView::EditView(forms::Edit& model, QWidget* parent) : QLineEdit(parent), ModelView(model), edit_(model) {
    // textEdited reports only the user's edits, not calls to setText, so text coming from the
    // model is not sent back to it.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { edit_.setText(ToStdString(text)); });
}

// Qt's own interface reads an edit's text; its name (the caption of the
// label that names it) and description come from the model. Qt raises an
// event at every setting, so only a change is set.
void EditView::syncAccessibleText() {
    const forms::AccessibleInfo info = forms::DescribeWidget(edit_);
    if (accessibleName() != ToQString(info.name)) setAccessibleName(ToQString(info.name));
    if (accessibleDescription() != ToQString(info.description)) setAccessibleDescription(ToQString(info.description));
}

void EditView::sync(forms::Prop prop) {
    switch (prop) {
        case forms::Prop::Caption:
            // setText moves the cursor to the end and drops the selection and the undo history.
            // While the user types, the view already holds the model's text, and this test leaves
            // the cursor where it is.
            if (text() != ToQString(edit_.text())) setText(ToQString(edit_.text()));
            setReadOnly(edit_.readOnly());
            setFocusPolicy(FocusPolicyOf(edit_));
            syncAccessibleText();
            break;
        // The hint can feed the accessible description, so a new hint refreshes it.
        case forms::Prop::Hint: syncAccessibleText(); break;
        case forms::Prop::TabStop: setFocusPolicy(FocusPolicyOf(edit_)); break;
        case forms::Prop::Color: SetPaletteColor(*this, QPalette::Base, ToQColor(edit_.color())); break;
        case forms::Prop::Font: SetPaletteColor(*this, QPalette::Text, ToQColor(edit_.font().color)); break;
        // The model sets only the horizontal alignment; the vertical centring has to be added, as
        // setAlignment replaces both.
        case forms::Prop::Alignment: setAlignment(ToQtAlignment(edit_.alignment()) | Qt::AlignVCenter); break;
        default: break;
    }
    SyncCommon(*this, edit_, prop);
}

QRect EditView::characterRect(int offset) const {
    // As QLineEdit lays its text out: inside the frame's contents, two
    // pixels in, aligned, and centred on the line.
    QStyleOptionFrame option;
    // The contents rectangle depends on the style and the frame, so it is asked of the style with
    // this edit's own options.
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    constexpr int kMargin = 2;
    const QFontMetrics metrics = fontMetrics();
    // With contents 100 wide from x = 0 and text 40 wide, room is 96: the text starts at 2 when
    // left-aligned, at 2 + 56 = 58 when right-aligned and at 2 + 28 = 30 when centred.
    const int room = contents.width() - 2 * kMargin, used = metrics.horizontalAdvance(text());
    int left = contents.left() + kMargin;
    if (alignment() & Qt::AlignRight) left += room - used;
    if (alignment() & Qt::AlignHCenter) left += (room - used) / 2;
    // The added 1 rounds an odd remainder up: a 15-pixel line in a height of 20 starts 3 pixels
    // down.
    const int top = contents.top() + (contents.height() - metrics.height() + 1) / 2;
    // The width of the text before the offset gives the left edge. An offset at the end of the
    // text gives a rectangle of zero width behind the last character.
    return QRect(left + metrics.horizontalAdvance(text().left(offset)), top,
                 metrics.horizontalAdvance(text().mid(offset, 1)), metrics.height());
}

void EditView::focusInEvent(QFocusEvent* event) {
    // QLineEdit selects its whole text when Tab brings the focus.
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                        event->reason() == Qt::ShortcutFocusReason;
    // Only a read-only edit reached by keyboard gets different treatment; an editable one keeps
    // Qt's usual selection.
    if (!edit_.readOnly() || !tabbed) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // The same event with a neutral reason still gives the edit its focus, but without the
    // selection.
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
}

// --- Timer --------------------------------------------------------------------------

TimerView::TimerView(forms::Timer& model, QObject* parent) : QObject(parent), ModelView(model), model_(model) {
    // The QTimer is a child of the view and goes with it.
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] { model_.tick(); });
}

void TimerView::sync(forms::Prop prop) {
    // A timer has nothing to show, so it skips SyncCommon, which needs a QWidget.
    if (prop != forms::Prop::Timer) return;
    // Setting the interval of a running QTimer restarts it, so touch it only on a change.
    if (timer_->interval() != model_.interval()) timer_->setInterval(model_.interval());
    // Calling start on a running timer would begin its interval again, so an unrelated sync must
    // not reach it. The interval is set before this, so the first tick already uses the new one.
    if (model_.active() && !timer_->isActive()) timer_->start();
    if (!model_.active()) timer_->stop();
}

}  // namespace velmora::qt
