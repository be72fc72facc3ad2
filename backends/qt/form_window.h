// A form realised as a top-level Qt window: an optional menu bar above a
// client area of exactly the form's client size, holding one view per widget.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <unordered_map>

#include "forms/form.h"

class QAction;
class QEventLoop;
class QMenuBar;

namespace velmora::qt {

class MenuBinding;
class QtPlatform;

class FormWindow : public QWidget {
public:
    FormWindow(forms::Form& form, QtPlatform& platform);
    ~FormWindow() override;

    forms::Form& form() const { return form_; }
    QWidget& clientArea() const { return *client_; }
    MenuBinding& menus() const { return *menus_; }
    // The native object that shows a widget of this form; null before it exists.
    QObject* viewOf(const forms::Widget& widget) const;
    QMenuBar* menuBar() const;

    void formChanged(forms::FormProp prop);
    void widgetChanged(forms::Widget& widget, forms::Prop prop);

    // Runs until the form is hidden.
    void runModalLoop(QEventLoop& loop);
    // The control of this form that has the keyboard focus, or null.
    forms::Widget* focusedWidget() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void createViews();
    void createView(forms::Widget& widget);
    void linkLabels();
    QWidget* viewWidgetOf(const forms::Widget& widget) const;
    QWidget* parentViewFor(const forms::Widget& widget) const;
    void restack();
    bool isMainForm() const;
    Qt::WindowFlags wantedFlags() const;
    void applyFlags();
    void applySize();
    void applyPosition();
    void placeOnFirstShow();
    // Puts the window, framed by `frame`, in the middle of its screen's free area.
    void centre(const QMargins& frame);
    void applyVisible();
    int menuBarHeight() const;

    forms::Form& form_;
    QtPlatform& platform_;
    QWidget* client_;
    MenuBinding* menus_;
    std::unordered_map<const forms::Widget*, QObject*> views_;
    QEventLoop* modalLoop_ = nullptr;
    bool shownOnce_ = false;
    // Centred before the window manager said which frame it gives: centred
    // again once the frame is there.
    bool centreWhenFramed_ = false;
};

class QtFormPeer : public forms::FormPeer {
public:
    QtFormPeer(forms::Form& form, QtPlatform& platform);
    ~QtFormPeer() override;

    FormWindow& window() const { return *window_; }

    void formChanged(forms::FormProp prop) override;
    void widgetChanged(forms::Widget& widget, forms::Prop prop) override;
    void menuChanged(forms::MenuItem& item) override;
    void repaint() override;
    forms::Canvas& paintBoxCanvas(forms::PaintBox& box) override;
    void focusWidget(forms::Widget& widget) override;
    forms::Widget* focusedWidget() const override { return window_->focusedWidget(); }
    void popUpMenu(forms::Menu& menu, int x, int y) override;
    void accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) override;
    // Outer height minus client height. Qt knows the title bar and borders
    // only once the shown window has been framed; before that, and on an X
    // server without a window manager, this is the menu bar alone.
    int frameHeight() const override;

private:
    std::unique_ptr<FormWindow> window_;
};

// The window of a form realised by this back end, or null.
FormWindow* WindowOf(const forms::Form& form);
// The native object that shows a widget, and the action of a menu item; null
// while their form has no window. For code that must reach the toolkit's side.
QObject* NativeOf(const forms::Widget& widget);
QAction* ActionOf(const forms::MenuItem& item);

}  // namespace velmora::qt
