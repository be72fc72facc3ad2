/*
 * Carries calls from C++ to the page's JavaScript. The EM_JS functions hold the JavaScript side
 * and convert pointers into strings, arrays and booleans; the functions after them unpack C++
 * types into the numbers and pointers that can cross. Apart from the document title and the user's
 * language, the calls go to the page's global object VelmoraDom, which must exist before the first
 * of them. The calls are synchronous and text and buffers are copied on the way, so callers may
 * release theirs as soon as a function returns. Forms, widgets, surfaces and timers are known to
 * the page by number.
 */
#include "backends/web/dom.h"

#include <emscripten/emscripten.h>

namespace velmora::web::dom {

namespace {

// clang-format off
EM_JS(double, js_device_pixel_ratio, (), { return VelmoraDom.pixelRatio(); });
// A C string arrives in JavaScript as an address in the module's memory; UTF8ToString reads up to
// the terminating zero and makes a JavaScript string of it.
EM_JS(void, js_set_document_title, (const char* t), { document.title = UTF8ToString(t); });
// `capacity` counts bytes including the terminating zero; stringToUTF8 cuts a longer text to fit.
// The || "" covers a browser that reports no language.
EM_JS(void, js_user_language, (char* out, int capacity), {
    stringToUTF8(navigator.language || "", out, capacity);
});
// A C++ bool crosses as the integer 0 or 1; !! makes a real JavaScript boolean of it, here and in
// the functions below.
EM_JS(void, js_create_form, (int f, int main), { VelmoraDom.createForm(f, !!main); });
EM_JS(void, js_destroy_form, (int f), { VelmoraDom.destroyForm(f); });
EM_JS(void, js_set_caption, (int f, const char* t), { VelmoraDom.setCaption(f, UTF8ToString(t)); });
EM_JS(void, js_set_close_button, (int f, int on), { VelmoraDom.setCloseButton(f, !!on); });
EM_JS(void, js_set_client_size, (int f, int w, int h), { VelmoraDom.setClientSize(f, w, h); });
// An EM_JS function returns a single number, so width and height are fetched by separate calls.
EM_JS(int, js_outer_width, (int f), { return VelmoraDom.outerWidth(f); });
EM_JS(int, js_outer_height, (int f), { return VelmoraDom.outerHeight(f); });
EM_JS(int, js_frame_height, (int f), { return VelmoraDom.frameHeight(f); });
EM_JS(void, js_set_position, (int f, int l, int t), { VelmoraDom.setPosition(f, l, t); });
EM_JS(void, js_set_visible, (int f, int on), { VelmoraDom.setVisible(f, !!on); });
EM_JS(void, js_set_stack, (int f, int z, int modal), { VelmoraDom.setStack(f, z, !!modal); });
EM_JS(void, js_set_modal_shield, (int z), { VelmoraDom.setModalShield(z); });
EM_JS(void, js_set_active, (int f), { VelmoraDom.setActive(f); });
EM_JS(int, js_viewport_width, (), { return VelmoraDom.viewportWidth(); });
EM_JS(int, js_viewport_height, (), { return VelmoraDom.viewportHeight(); });
// Picture keys are doubles, the type that crosses as an ordinary JavaScript number; whole numbers
// up to 2 to the 53rd stay exact.
EM_JS(void, js_set_icon, (int f, double key), { VelmoraDom.setIcon(f, key); });
// The JSON crosses as text and is not parsed on this side.
EM_JS(void, js_set_access_tree, (int f, const char* j), { VelmoraDom.setAccessTree(f, UTF8ToString(j)); });
EM_JS(void, js_focus_painted, (int f, int w), { VelmoraDom.focusPainted(f, w); });
EM_JS(void, js_announce, (const char* t), { VelmoraDom.announce(UTF8ToString(t)); });

EM_JS(void, js_begin, (int s), { VelmoraDom.begin(s); });
EM_JS(void, js_end, (int s), { VelmoraDom.end(s); });
EM_JS(void, js_enter, (int s, int x, int y, int w, int h), { VelmoraDom.enter(s, x, y, w, h); });
EM_JS(void, js_leave, (int s), { VelmoraDom.leave(s); });
// A 32-bit argument reaches JavaScript as a signed number. Colours of the form 0xRRGGBB stay below
// the sign bit, so they arrive unchanged.
EM_JS(void, js_fill_rect, (int s, int x, int y, int w, int h, unsigned c), { VelmoraDom.fillRect(s, x, y, w, h, c); });
EM_JS(void, js_line, (int s, int x0, int y0, int x1, int y1, unsigned c), { VelmoraDom.line(s, x0, y0, x1, y1, c); });
// HEAP32 is indexed in 32-bit steps, so the byte address is divided by 4: address 4096 is index
// 1024. `n` counts integers, two per point. Array.from copies them out of the view, so the page
// does not depend on memory that C++ frees after the call.
EM_JS(void, js_polyline, (int s, const int* p, int n, unsigned c, int w, int sq), {
    VelmoraDom.polyline(s, Array.from(HEAP32.subarray(p >> 2, (p >> 2) + n)), c, w, !!sq);
});
EM_JS(void, js_edge_ring, (int s, int x, int y, int w, int h, int r, unsigned a, unsigned b), {
    VelmoraDom.edgeRing(s, x, y, w, h, r, a, b);
});
EM_JS(void, js_focus_rect, (int s, int x, int y, int w, int h), { VelmoraDom.focusRect(s, x, y, w, h); });
// Two results come back by two routes: the width as the return value, the height written through
// the pointer, whose byte address is shifted to a HEAP32 index.
EM_JS(int, js_text_extent, (const char* font, const char* text, unsigned format, int wrap, int* height), {
    const size = VelmoraDom.textExtent(UTF8ToString(font), UTF8ToString(text), format, wrap);
    HEAP32[height >> 2] = size[1];
    return size[0];
});
EM_JS(int, js_line_height, (const char* font), { return VelmoraDom.lineHeight(UTF8ToString(font)); });
EM_JS(void, js_draw_text, (int s, const char* font, unsigned c, int u, int x, int y, int w, int h, const char* t,
                           unsigned format), {
    VelmoraDom.drawText(s, UTF8ToString(font), c, !!u, x, y, w, h, UTF8ToString(t), format);
});
EM_JS(void, js_text_out, (int s, const char* font, unsigned c, int u, unsigned brush, int x, int y, const char* t), {
    VelmoraDom.textOut(s, UTF8ToString(font), c, !!u, brush, x, y, UTF8ToString(t));
});
// Four bytes per pixel, so a 16 by 16 picture copies 1024 bytes. slice() makes a copy where
// subarray() would give a view, which would change when C++ reuses the memory and become unusable
// when the memory grows.
EM_JS(void, js_put_pixels, (double key, int w, int h, const unsigned char* p), {
    VelmoraDom.putPixels(key, w, h, HEAPU8.slice(p, p + w * h * 4));
});
// The length is passed separately because encoded data may contain zero bytes and has no size that
// follows from the picture's dimensions.
EM_JS(void, js_put_encoded, (double key, const unsigned char* p, int n, const char* type), {
    VelmoraDom.putEncoded(key, HEAPU8.slice(p, p + n), UTF8ToString(type));
});
EM_JS(void, js_draw_picture, (int s, double key, int x, int y, int w, int h), {
    VelmoraDom.drawPicture(s, key, x, y, w, h);
});

EM_JS(void, js_create_native, (int f, int w, const char* kind), { VelmoraDom.createNative(f, w, UTF8ToString(kind)); });
EM_JS(int, js_glyph_surface, (int f, int w), { return VelmoraDom.glyphSurface(f, w); });
// `wid` is the widget's number here, since `w` is taken by the width; js_clip_frame does the same.
EM_JS(void, js_set_bounds, (int f, int wid, int x, int y, int w, int h), { VelmoraDom.setBounds(f, wid, x, y, w, h); });
EM_JS(void, js_set_shown, (int f, int w, int on), { VelmoraDom.setShown(f, w, !!on); });
EM_JS(void, js_set_enabled, (int f, int w, int on), { VelmoraDom.setEnabled(f, w, !!on); });
// `bg` is signed, unlike the text colour, and reaches the page unconverted, so a negative value
// stays distinguishable from a colour.
EM_JS(void, js_set_font, (int f, int w, const char* font, unsigned c, int u, int bg), {
    VelmoraDom.setFont(f, w, UTF8ToString(font), c, !!u, bg);
});
EM_JS(void, js_set_button, (int f, int w, const char* caption, int def, int glyph), {
    VelmoraDom.setButton(f, w, UTF8ToString(caption), !!def, glyph);
});
EM_JS(void, js_set_edit, (int f, int w, const char* text, int ro, int align), {
    VelmoraDom.setEdit(f, w, UTF8ToString(text), !!ro, align);
});
EM_JS(void, js_focus_native, (int f, int w), { VelmoraDom.focusNative(f, w); });
// A null pointer has to be tested for, because address 0 is a valid index into HEAPU8: slice()
// would return an array, and the page could not tell "no frame" from pixel data.
EM_JS(void, js_clip_frame, (int f, int wid, int w, int h, const unsigned char* p, unsigned bg), {
    VelmoraDom.clipFrame(f, wid, w, h, p ? HEAPU8.slice(p, p + w * h * 4) : null, bg);
});

// Only the number crosses, not a callback, so an expired timer has to be matched to its C++
// handler by `id`.
EM_JS(void, js_start_timer, (int id, int ms, int once), { VelmoraDom.startTimer(id, ms, !!once); });
EM_JS(void, js_stop_timer, (int id), { VelmoraDom.stopTimer(id); });
EM_JS(void, js_set_menu_bar, (int f, const char* j), { VelmoraDom.setMenuBar(f, UTF8ToString(j)); });
EM_JS(void, js_update_menu_item, (int f, const char* j), { VelmoraDom.updateMenuItem(f, UTF8ToString(j)); });
EM_JS(void, js_popup_menu, (int f, const char* j, int x, int y), { VelmoraDom.popupMenu(f, UTF8ToString(j), x, y); });
// The button list is JSON text in a single string, since an array of strings could not cross as
// one argument.
EM_JS(void, js_show_box, (int id, const char* c, const char* t, const char* icon, const char* b, int def, int esc), {
    VelmoraDom.showBox(id, UTF8ToString(c), UTF8ToString(t), UTF8ToString(icon), UTF8ToString(b), def, esc);
});
EM_JS(void, js_show_hint, (int x, int y, int w, int h, double opacity, const char* rows), {
    VelmoraDom.showHint(x, y, w, h, opacity, UTF8ToString(rows));
});
EM_JS(void, js_describe_hint, (int f, int w, const char* t), { VelmoraDom.describeHint(f, w, UTF8ToString(t)); });
EM_JS(void, js_end_hint, (), { VelmoraDom.endHint(); });
EM_JS(void, js_hide_hint, (), { VelmoraDom.hideHint(); });
EM_JS(void, js_game_ended, (), { VelmoraDom.gameEnded(); });
// clang-format on

const char* KindName(NativeKind kind) {
    switch (kind) {
        case NativeKind::Button: return "button";
        case NativeKind::Edit: return "edit";
        case NativeKind::Clip: return "clip";
    }
    // Reached by a value outside the enumeration alone; the three kinds return above.
    return "clip";
}

}  // namespace

double DevicePixelRatio() { return js_device_pixel_ratio(); }
// c_str() ends at the first zero byte as far as the page can tell, so text after an embedded zero
// would be lost. This holds for the other strings passed this way too.
void SetDocumentTitle(const std::string& title) { js_set_document_title(title.c_str()); }

std::string UserLanguage() {
    // Room for 63 bytes and the terminating zero. The string returned is a copy, so the local
    // buffer may go.
    char language[64] = {};
    js_user_language(language, sizeof language);
    return language;
}

void CreateForm(int form, bool isMain) { js_create_form(form, isMain); }
void DestroyForm(int form) { js_destroy_form(form); }
void SetCaption(int form, const std::string& caption) { js_set_caption(form, caption.c_str()); }
void SetCloseButton(int form, bool shown) { js_set_close_button(form, shown); }
void SetClientSize(int form, int width, int height) { js_set_client_size(form, width, height); }
// Two separate calls into the page, evaluated width first because a braced list runs from left to
// right.
forms::Size OuterSize(int form) { return {js_outer_width(form), js_outer_height(form)}; }
int FrameHeight(int form) { return js_frame_height(form); }
void SetPosition(int form, int left, int top) { js_set_position(form, left, top); }
void SetVisible(int form, bool visible) { js_set_visible(form, visible); }
void SetStack(int form, int z, bool modal) { js_set_stack(form, z, modal); }
void SetModalShield(int z) { js_set_modal_shield(z); }
void SetActive(int form) { js_set_active(form); }
forms::Size ViewportSize() { return {js_viewport_width(), js_viewport_height()}; }
void SetIcon(int form, double pictureKey) { js_set_icon(form, pictureKey); }
void SetAccessTree(int form, const std::string& json) { js_set_access_tree(form, json.c_str()); }
void FocusPainted(int form, int widget) { js_focus_painted(form, widget); }
void Announce(const std::string& text) { js_announce(text.c_str()); }

void Begin(int surface) { js_begin(surface); }
void End(int surface) { js_end(surface); }
// Structures cannot cross as such, so rectangles are passed as their four numbers, in the order
// left, top, width, height throughout.
void Enter(int surface, const forms::Rect& b) { js_enter(surface, b.left, b.top, b.width, b.height); }
void Leave(int surface) { js_leave(surface); }
void FillRect(int surface, const forms::Rect& r, std::uint32_t rgb) {
    js_fill_rect(surface, r.left, r.top, r.width, r.height, rgb);
}
void Line(int surface, forms::Point from, forms::Point to, std::uint32_t rgb) {
    js_line(surface, from.x, from.y, to.x, to.y, rgb);
}
void Polyline(int surface, const std::vector<forms::Point>& points, std::uint32_t rgb, int width, bool squareEnds) {
    // Points are laid out as x, y, x, y: (1,2) and (3,4) become 1, 2, 3, 4, and the size passed is
    // 4, not 2. The local vector has to live just until the call returns, as the JavaScript side
    // copies it.
    std::vector<int> flat;
    flat.reserve(points.size() * 2);
    for (const forms::Point& point : points) {
        flat.push_back(point.x);
        flat.push_back(point.y);
    }
    js_polyline(surface, flat.data(), int(flat.size()), rgb, width, squareEnds);
}
void EdgeRing(int surface, const forms::Rect& r, int ring, std::uint32_t topLeft, std::uint32_t bottomRight) {
    js_edge_ring(surface, r.left, r.top, r.width, r.height, ring, topLeft, bottomRight);
}
void FocusRect(int surface, const forms::Rect& r) { js_focus_rect(surface, r.left, r.top, r.width, r.height); }
forms::Size TextExtent(const std::string& cssFont, const std::string& text, unsigned format, int wrapWidth) {
    // The page writes through this address during the call, so the variable must be alive then and
    // is filled once the width has been returned.
    int height = 0;
    const int width = js_text_extent(cssFont.c_str(), text.c_str(), format, wrapWidth, &height);
    return {width, height};
}
int LineHeight(const std::string& cssFont) { return js_line_height(cssFont.c_str()); }
void DrawText(int surface, const std::string& cssFont, std::uint32_t rgb, bool underline, const forms::Rect& r,
              const std::string& text, unsigned format) {
    js_draw_text(surface, cssFont.c_str(), rgb, underline, r.left, r.top, r.width, r.height, text.c_str(), format);
}
void TextOut(int surface, const std::string& cssFont, std::uint32_t rgb, bool underline, std::uint32_t brush, int x,
             int y, const std::string& text) {
    js_text_out(surface, cssFont.c_str(), rgb, underline, brush, x, y, text.c_str());
}
// `rgba` must point to at least width * height * 4 readable bytes, since the copy takes that many
// unchecked. The caller keeps ownership.
void PutPixels(double key, int width, int height, const std::uint8_t* rgba) { js_put_pixels(key, width, height, rgba); }
void PutEncoded(double key, const std::uint8_t* bytes, std::size_t size, const char* mimeType) {
    // The size is narrowed to int, so the data has to be smaller than 2 GiB.
    js_put_encoded(key, bytes, int(size), mimeType);
}
void DrawPicture(int surface, double key, const forms::Rect& r) {
    js_draw_picture(surface, key, r.left, r.top, r.width, r.height);
}

// KindName returns string literals, so the pointer stays valid throughout the call.
void CreateNative(int form, int widget, NativeKind kind) { js_create_native(form, widget, KindName(kind)); }
int GlyphSurface(int form, int widget) { return js_glyph_surface(form, widget); }
void SetBounds(int form, int widget, const forms::Rect& b) {
    js_set_bounds(form, widget, b.left, b.top, b.width, b.height);
}
void SetShown(int form, int widget, bool shown) { js_set_shown(form, widget, shown); }
void SetEnabled(int form, int widget, bool enabled) { js_set_enabled(form, widget, enabled); }
// An empty `cssFont` would cross unchanged; the shorthand is expected ready-made, as CssFont
// builds it.
void SetFont(int form, int widget, const std::string& cssFont, std::uint32_t rgb, bool underline, int backgroundRgb) {
    js_set_font(form, widget, cssFont.c_str(), rgb, underline, backgroundRgb);
}
void SetButton(int form, int widget, const std::string& caption, bool isDefault, int glyphSize) {
    js_set_button(form, widget, caption.c_str(), isDefault, glyphSize);
}
void SetEdit(int form, int widget, const std::string& text, bool readOnly, int align) {
    js_set_edit(form, widget, text.c_str(), readOnly, align);
}
void FocusNative(int form, int widget) { js_focus_native(form, widget); }
// `rgba` may be null for a widget without a clip: ClipPlayer then passes 0 by 0 and the background
// colour. Otherwise it must hold width * height * 4 bytes.
void ClipFrame(int form, int widget, int width, int height, const std::uint8_t* rgba, std::uint32_t background) {
    js_clip_frame(form, widget, width, height, rgba, background);
}

// The caller chooses the id, and the same id is what StopTimer needs later.
void StartTimer(int id, int milliseconds, bool once) { js_start_timer(id, milliseconds, once); }
void StopTimer(int id) { js_stop_timer(id); }
void SetMenuBar(int form, const std::string& json) { js_set_menu_bar(form, json.c_str()); }
void UpdateMenuItem(int form, const std::string& json) { js_update_menu_item(form, json.c_str()); }
void PopupMenu(int form, const std::string& json, int x, int y) { js_popup_menu(form, json.c_str(), x, y); }
// `icon` is passed on as a raw C string, so it has to end in a zero byte, while the other texts
// come from std::string. defaultIndex and escapeAnswer go through as plain numbers, with no check
// against the button list.
void ShowBox(int box, const std::string& caption, const std::string& text, const char* icon,
             const std::string& buttonsJson, int defaultIndex, int escapeAnswer) {
    js_show_box(box, caption.c_str(), text.c_str(), icon, buttonsJson.c_str(), defaultIndex, escapeAnswer);
}
// The position and size come from the caller and `rowsJson` holds the content, so the size must
// have been worked out before this call.
void ShowHint(forms::Point at, forms::Size size, double opacity, const std::string& rowsJson) {
    js_show_hint(at.x, at.y, size.width, size.height, opacity, rowsJson.c_str());
}
void DescribeHint(int form, int widget, const std::string& text) { js_describe_hint(form, widget, text.c_str()); }
void EndHint() { js_end_hint(); }
void HideHint() { js_hide_hint(); }
void GameEnded() { js_game_ended(); }

}  // namespace velmora::web::dom
