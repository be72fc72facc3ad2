// The shared input script on the browser back end: a page with the input
// form, whose steps the browser test plays with real mouse and key events.
// For each step the program asks the test (input_driver.js hands the request
// to the test's binding) and runs its own event loop until the test has done
// it and every event that caused is handled; then it compares what the step
// logged with what it must log. At the end the page holds the first step that
// differed, or none, for the test to report.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/web/conversions.h"
#include "backends/web/form_peer.h"
#include "backends/web/web_platform.h"
#include "tests/support/input_script.h"

namespace {

using velmora::forms::MouseButton;
using velmora::forms::Widget;
using velmora::testing::InputForm;
using velmora::web::JsonString;

// clang-format off
EM_JS(void, js_drive, (const char* request), { VelmoraInputDriver.drive(UTF8ToString(request)); });
EM_JS(int, js_driven, (), { return VelmoraInputDriver.driven() ? 1 : 0; });
EM_JS(int, js_take_popup, (int form, int* at), {
    const corner = VelmoraInputDriver.takePopup(form);
    if (!corner) return 0;
    HEAP32[at >> 2] = corner[0];
    HEAP32[(at >> 2) + 1] = corner[1];
    return 1;
});
EM_JS(void, js_hint_shown, (char* text, int capacity), {
    stringToUTF8(VelmoraInputDriver.hintShown(), text, capacity);
});
EM_JS(void, js_finish, (const char* json), { VelmoraInputDriver.finish(UTF8ToString(json)); });
// clang-format on

const char* ButtonName(MouseButton button) {
    return button == MouseButton::Left ? "left" : button == MouseButton::Right ? "right" : "middle";
}

// A widget's middle in its form's client area.
std::pair<int, int> MiddleOf(const Widget& widget) {
    int left = widget.bounds().width / 2, top = widget.bounds().height / 2;
    for (const Widget* at = &widget; at; at = at->parent()) {
        left += at->bounds().left;
        top += at->bounds().top;
    }
    return {left, top};
}

std::string Point(std::pair<int, int> at) {
    return "[" + std::to_string(at.first) + "," + std::to_string(at.second) + "]";
}

class PageDriver : public velmora::testing::InputDriver {
public:
    PageDriver(velmora::web::WebPlatform& platform, InputForm& form)
        : platform_(platform), peer_(*static_cast<velmora::web::WebFormPeer*>(form.peer())) {}

    // Waits until the test has the form's window on the page.
    void awaitShown() { ask(R"({"kind":"shown")" + formField() + "}"); }

    void key(int key, velmora::forms::ShiftState shift) override {
        ask(R"({"kind":"key","key":)" + std::to_string(key) + R"(,"shift":)" +
            (shift & velmora::forms::shift::Shift ? "true" : "false") + "}");
    }
    void click(Widget& widget, MouseButton button) override { clickAt(MiddleOf(widget), button); }
    void clickForm(MouseButton button, int x, int y) override { clickAt({x, y}, button); }
    void releaseOutside(Widget& pressed, Widget& releasedOver) override {
        ask(R"({"kind":"releaseOutside","from":)" + Point(MiddleOf(pressed)) + R"(,"to":)" +
            Point(MiddleOf(releasedOver)) + formField() + "}");
    }
    void deactivate() override { ask(R"({"kind":"deactivate"})"); }
    void activate() override { ask(R"({"kind":"activate"})"); }
    void hover(Widget& widget) override {
        ask(R"({"kind":"hover","at":)" + Point(MiddleOf(widget)) + formField() + "}");
    }
    void openMenu() override { ask(R"({"kind":"openMenu")" + formField() + "}"); }
    Widget* focused() override { return peer_.focusedWidget(); }
    std::string hintShown() override {
        char text[256];
        js_hint_shown(text, sizeof text);
        return text;
    }
    std::optional<std::pair<int, int>> takePopup() override {
        int at[2] = {0, 0};
        if (!js_take_popup(peer_.id(), at)) return std::nullopt;
        return std::pair{at[0], at[1]};
    }

private:
    void clickAt(std::pair<int, int> at, MouseButton button) {
        ask(R"({"kind":"click","at":)" + Point(at) + R"(,"button":")" + ButtonName(button) + "\"" + formField() + "}");
    }
    std::string formField() const { return R"(,"form":)" + std::to_string(peer_.id()); }
    // Hands the request to the test and handles events until it is done.
    void ask(const std::string& request) {
        js_drive(request.c_str());
        platform_.runUntil([] { return js_driven() != 0; });
    }

    velmora::web::WebPlatform& platform_;
    velmora::web::WebFormPeer& peer_;
};

std::string JsonList(const std::vector<std::string>& entries) {
    std::string json = "[";
    for (const std::string& entry : entries) json += (json.size() > 1 ? "," : "") + JsonString(entry);
    return json + "]";
}

// Plays the script step by step, as every back end's test does, and stops at
// the first step that logs otherwise than it must: that step as JSON (its
// number, what it does, the entries expected and logged), or null.
std::string FirstDifferingStep(InputForm& form, PageDriver& driver) {
    const std::vector<velmora::testing::ScriptedStep> script = velmora::testing::InputScript();
    for (std::size_t i = 0; i < script.size(); ++i) {
        const std::size_t before = form.log.size();
        velmora::testing::PlayInputStep(form, driver, script[i].action);
        const std::vector<std::string> logged(form.log.begin() + static_cast<std::ptrdiff_t>(before), form.log.end());
        if (logged == script[i].logs) continue;
        return R"({"step":)" + std::to_string(i + 1) + R"(,"of":)" + std::to_string(script.size()) + R"(,"does":)" +
               JsonString(velmora::testing::DescribeStep(script[i].action)) + R"(,"expected":)" +
               JsonList(script[i].logs) + R"(,"logged":)" + JsonList(logged) + "}";
    }
    return "null";
}

}  // namespace

int main() {
    velmora::web::WebPlatform platform;
    velmora::forms::Application app(platform);
    InputForm* form = nullptr;
    app.createForm(form);
    form->show();
    PageDriver driver(platform, *form);
    driver.awaitShown();
    js_finish(FirstDifferingStep(*form, driver).c_str());
    return 0;
}
