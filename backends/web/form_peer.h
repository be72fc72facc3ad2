// A form realised on the page: a window-like element with a title bar, a
// menu bar and a client area of exactly the form's client size. The model's
// painted widgets are drawn on one canvas over the whole client area, in
// the model's order; push buttons, edits and animation controls are real
// elements above it. Input from the page reaches the form as the desktop
// back ends hand it over.
#pragma once

#include <map>
#include <memory>

#include "backends/web/clip_player.h"
#include "backends/web/event_loop.h"
#include "backends/web/web_canvas.h"
#include "forms/form.h"

namespace velmora::web {

class WebPlatform;

class WebFormPeer : public forms::FormPeer {
public:
    WebFormPeer(forms::Form& form, WebPlatform& platform, int id);
    ~WebFormPeer() override;

    forms::Form& form() const { return form_; }
    int id() const { return id_; }
    bool shownOnce() const { return shownOnce_; }
    // Puts the window where the layout says: centred in the page, or at its
    // position; the first showing decides for a centred window.
    void place();

    // --- forms::FormPeer ---
    void formChanged(forms::FormProp prop) override;
    void widgetChanged(forms::Widget& widget, forms::Prop prop) override;
    void menuChanged(forms::MenuItem& item) override;
    void repaint() override;
    forms::Canvas& paintBoxCanvas(forms::PaintBox& box) override;
    int frameHeight() const override;
    void focusWidget(forms::Widget& widget) override;
    forms::Widget* focusedWidget() const override;
    void popUpMenu(forms::Menu& menu, int x, int y) override;
    void accessibleEvent(forms::Widget& widget, forms::AccessEvent event, int child) override;

    // --- from the page ---
    void mouseDown(const Event& event);
    // `contextMenu`: a right-button release may open the form's context menu.
    void mouseUp(const Event& event, bool contextMenu);
    // The widget under the mouse, for the hint.
    const forms::Widget* hovered(const Event& event) const;
    void keyDown(const Event& event);
    void keyUp(const Event& event);
    void nativeClicked(int widget);
    void nativeFocused(int widget);
    void editInput(int widget, const std::string& text);
    void menuChosen(int item);
    void popupClosed(int item);
    void accessAction(int widget, int cell);
    // The page's pixel ratio changed: canvases are made anew.
    void rescale();
    void markDirty() { dirty_ = true; }
    void paintIfDirty();

    // The widget's number on the page (-1 for none of this form's).
    int indexOf(const forms::Widget& widget) const;

private:
    forms::Widget* widgetByIndex(int index) const;
    forms::Rect pageBounds(const forms::Widget& widget) const;
    // The widget a mouse event at a client point goes to, and the point in
    // its coordinates: the topmost painted widget there that takes the
    // mouse (with `anyKind`, also bevels and group boxes, for the hint).
    forms::Widget* widgetAt(forms::Point at, forms::Point& local, bool anyKind) const;
    forms::Widget* widgetAtWithin(const forms::Widget* parent, forms::Point at, bool anyKind) const;
    void paintChildren(const forms::Widget* parent);
    void paintWidget(forms::Widget& widget);
    void paintGlyph(forms::Button& button);
    void createControls();
    void syncControl(forms::Widget& widget, forms::Prop prop);
    void syncPlaces();
    void syncTimer(forms::Timer& timer);
    bool isNative(const forms::Widget& widget) const;

    forms::Form& form_;
    WebPlatform& platform_;
    int id_;
    WebCanvas canvas_;
    WebCanvas idle_;
    std::map<const forms::Widget*, std::unique_ptr<ClipPlayer>> clips_;
    std::map<const forms::Timer*, int> timers_;
    forms::Widget* focused_ = nullptr;
    forms::Widget* pressed_[3] = {nullptr, nullptr, nullptr};
    int popupChoice_ = -2;  // -2 while the context menu is open
    double pixelRatio_ = 1;
    bool dirty_ = true;
    bool shownOnce_ = false;
};

}  // namespace velmora::web
