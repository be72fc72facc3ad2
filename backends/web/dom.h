// The calls into the page (js/dom.js): elements, canvases, timers, menus and
// boxes. Every call is synchronous and returns at once; the page answers the
// user's input only through the event queue (event_loop.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/types.h"

namespace velmora::web::dom {

// Surfaces are canvases the program draws on: a form's client area (the
// form's id), the hint (kHintSurface), a button's glyph (GlyphSurface).
inline constexpr int kHintSurface = -1;
// A surface that does not exist: drawing on it does nothing.
inline constexpr int kNoSurface = -1000000000;

// Device pixels of a layout unit: the page's pixel ratio times the scale a
// small page shrinks the desktop by.
double DevicePixelRatio();
void SetDocumentTitle(const std::string& title);
// The browser's language tag ("ru-RU").
std::string UserLanguage();

// --- form windows -----------------------------------------------------------
void CreateForm(int form, bool isMain);
void DestroyForm(int form);
void SetCaption(int form, const std::string& caption);
void SetCloseButton(int form, bool shown);
void SetClientSize(int form, int width, int height);
forms::Size OuterSize(int form);
int FrameHeight(int form);
void SetPosition(int form, int left, int top);
void SetVisible(int form, bool visible);
void SetStack(int form, int z, bool modal);
// The shield that keeps the mouse from the windows under a modal one; z < 0 takes it away.
void SetModalShield(int z);
void SetActive(int form);
forms::Size ViewportSize();
void SetIcon(int form, double pictureKey);
// The accessible tree (accessibility.h) of a form; the page keeps its elements.
void SetAccessTree(int form, const std::string& json);
// The keyboard focus on a painted widget's element (a board's cursor cell).
void FocusPainted(int form, int widget);
// Said by a screen reader when it is free (a live region).
void Announce(const std::string& text);

// --- painting, in layout units relative to the widget entered ------------------
void Begin(int surface);
void End(int surface);
void Enter(int surface, const forms::Rect& bounds);
void Leave(int surface);
void FillRect(int surface, const forms::Rect& rect, std::uint32_t rgb);
void Line(int surface, forms::Point from, forms::Point to, std::uint32_t rgb);
void Polyline(int surface, const std::vector<forms::Point>& points, std::uint32_t rgb, int width, bool squareEnds);
void EdgeRing(int surface, const forms::Rect& rect, int ring, std::uint32_t topLeft, std::uint32_t bottomRight);
void FocusRect(int surface, const forms::Rect& rect);
forms::Size TextExtent(const std::string& cssFont, const std::string& text, unsigned format, int wrapWidth);
int LineHeight(const std::string& cssFont);
void DrawText(int surface, const std::string& cssFont, std::uint32_t rgb, bool underline, const forms::Rect& rect,
              const std::string& text, unsigned format);
void TextOut(int surface, const std::string& cssFont, std::uint32_t rgb, bool underline, std::uint32_t brush, int x,
             int y, const std::string& text);
// `rgba`: width * height pixels, four bytes each.
void PutPixels(double key, int width, int height, const std::uint8_t* rgba);
// Bytes the browser decodes itself; the page asks for a repaint once they are ready.
void PutEncoded(double key, const std::uint8_t* bytes, std::size_t size, const char* mimeType);
void DrawPicture(int surface, double key, const forms::Rect& rect);

// --- native controls, `widget` numbered within its form -------------------------
enum class NativeKind { Button, Edit, Clip };
void CreateNative(int form, int widget, NativeKind kind);
int GlyphSurface(int form, int widget);
void SetBounds(int form, int widget, const forms::Rect& bounds);
void SetShown(int form, int widget, bool shown);
void SetEnabled(int form, int widget, bool enabled);
void SetFont(int form, int widget, const std::string& cssFont, std::uint32_t rgb, bool underline, int backgroundRgb);
void SetButton(int form, int widget, const std::string& caption, bool isDefault, int glyphSize);
void SetEdit(int form, int widget, const std::string& text, bool readOnly, int align);
void FocusNative(int form, int widget);
void ClipFrame(int form, int widget, int width, int height, const std::uint8_t* rgba, std::uint32_t background);

// --- timers, menus, boxes, hint, the end -----------------------------------------
void StartTimer(int id, int milliseconds, bool once);
void StopTimer(int id);
void SetMenuBar(int form, const std::string& json);
void UpdateMenuItem(int form, const std::string& json);
void PopupMenu(int form, const std::string& json, int x, int y);
// buttonsJson: [["&Yes", 6], ...]; escapeAnswer 0: Esc does nothing.
void ShowBox(int box, const std::string& caption, const std::string& text, const char* icon,
             const std::string& buttonsJson, int defaultIndex, int escapeAnswer);
void ShowHint(forms::Point at, forms::Size size, double opacity, const std::string& rowsJson);
// The shown hint's text for assistive technology, as the description of the
// element of the form's widget it is about (widget -1: none).
void DescribeHint(int form, int widget, const std::string& text);
void EndHint();
void HideHint();
void GameEnded();

}  // namespace velmora::web::dom
