// The native counterpart of each kind of model widget. A view reads its model
// widget on every sync and routes its native events back to it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "backends/qt/qt_canvas.h"
#include "forms/widget.h"

class QTimer;

namespace velmora::qt {

class ModelView {
public:
    explicit ModelView(forms::Widget& model) : model_(model) {}
    virtual ~ModelView() = default;
    forms::Widget& model() const { return model_; }
    // Brings one property of the native object in line with the model.
    virtual void sync(forms::Prop prop) = 0;
    void syncAll();

private:
    forms::Widget& model_;
};

// What every view shares: place, visibility, state, cursor and font.
void SyncCommon(QWidget& widget, const forms::Widget& model, forms::Prop prop);

// The view of a native object, or null.
ModelView* ViewOf(QObject* object);
// The model widget that owns `widget` or its nearest parent that has one.
forms::Widget* ModelWidgetAt(QWidget* widget);

// Creates the native object for `model` under `parent` (a widget's view or
// the form's client area) and syncs every property.
QObject* CreateView(forms::Widget& model, QWidget* parent);

// The OK glyph of the standard OK button (forms::PaintOkGlyph) in its cell,
// drawn at `pixelRatio` device pixels per layout unit.
QPixmap OkGlyph(qreal pixelRatio = 1, bool enabled = true);
// The glyph at every scale the program's pictures are drawn at, greyed for
// a disabled button.
QIcon OkGlyphIcon();

// Mouse buttons over a view that is not a push button go to its form, which
// makes clicks of them. The view that took a press gets its release too.
void PressOnModel(forms::Widget& model, const QMouseEvent& event);
void ReleaseOnModel(QWidget& view, forms::Widget& model, const QMouseEvent& event);

// A QLabel only so that Qt's interface of the edit it names finds it as the
// edit's buddy (the labelled-by relation); it paints itself and never holds
// QLabel's text, so QLabel draws nothing and grabs no access key.
class LabelView : public QLabel, public ModelView {
public:
    LabelView(forms::Label& model, QWidget* parent);
    void sync(forms::Prop prop) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    forms::Label& label_;
};

class PaintBoxView : public QWidget, public ModelView {
public:
    PaintBoxView(forms::PaintBox& model, QWidget* parent);
    void sync(forms::Prop prop) override;
    // The canvas outside a paint event: it draws nothing.
    QtCanvas& idleCanvas() { return idleCanvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    forms::PaintBox& box_;
    QtCanvas canvas_;
    QtCanvas idleCanvas_;
};

class ImageView : public QWidget, public ModelView {
public:
    ImageView(forms::Image& model, QWidget* parent);
    void sync(forms::Prop prop) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    forms::Image& imageModel_;
    // Keeps the picture decoded between paints, for the device pixel ratio
    // of the last one: a picture that starts hidden (the gallery) is not
    // decoded until it is shown.
    QtCanvas canvas_;
};

class BevelView : public QWidget, public ModelView {
public:
    BevelView(forms::Bevel& model, QWidget* parent);
    void sync(forms::Prop prop) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    forms::Bevel& bevel_;
};

class PanelView : public QWidget, public ModelView {
public:
    PanelView(forms::Panel& model, QWidget* parent);
    void sync(forms::Prop prop) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    forms::Panel& panel_;
};

class GroupBoxView : public QWidget, public ModelView {
public:
    GroupBoxView(forms::GroupBox& model, QWidget* parent);
    void sync(forms::Prop prop) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ButtonView : public QPushButton, public ModelView {
public:
    ButtonView(forms::Button& model, QWidget* parent);
    void sync(forms::Prop prop) override;
    forms::Button& button() const { return button_; }

private:
    forms::Button& button_;
};

// A read-only edit selects nothing when Tab reaches it, so that a screen
// reader announces no selection before the edit's name and text.
class EditView : public QLineEdit, public ModelView {
public:
    EditView(forms::Edit& model, QWidget* parent);
    void sync(forms::Prop prop) override;
    // Names the edit and describes it as the model does.
    void syncAccessibleText();
    // Where the character at `offset` of the text is drawn, in the view's
    // coordinates; the text is short enough never to scroll.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    forms::Edit& edit_;
};

// A timer has no window; its view only carries the ticks.
class TimerView : public QObject, public ModelView {
public:
    TimerView(forms::Timer& model, QObject* parent);
    void sync(forms::Prop prop) override;
    QTimer& timer() const { return *timer_; }

private:
    forms::Timer& model_;
    QTimer* timer_;
};

}  // namespace velmora::qt
