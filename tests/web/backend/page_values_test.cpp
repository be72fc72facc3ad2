// What the back end hands to the page: the menus as JSON with their items'
// numbers, texts as JSON strings, the first character a key typed.
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless.h"
#include "backends/web/conversions.h"
#include "backends/web/menus.h"
#include "forms/application.h"

namespace velmora::testing {
namespace {

// Checks the conversions between the forms library and the page, comparing each result with a
// literal or with its own inverse. The menu test builds a nested menu on the headless platform, so
// no browser is needed, and follows each item to its number and back to the same object. The
// remaining tests call the conversions directly and share no state.
TEST(WebMenusTest, EveryItemKeepsTheNumberThePageShowsItWith) {
    headless::HeadlessPlatform platform;
    forms::Application app{platform};
    forms::Form form(app, "Menus");
    forms::Menu& menu = form.createMainMenu("Main");
    forms::MenuItem& game = menu.add("Game", "&Game");
    game.add("New", "&New Game").setShortcut(forms::key::F2);
    forms::MenuItem& options = game.add("Options", "Options");
    options.add("Small", "Small").setRadio(1);
    game.add("Exit", "E&xit \"now\"");
    menu.add("Info", "&Info");

    const std::string json = web::MenuJson(menu, web::kPopupItems);
    const std::vector<forms::MenuItem*> items = menu.allItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int id = web::IdOf(&menu, *items[i], web::kPopupItems);
        EXPECT_EQ(web::ItemById(&menu, id, web::kPopupItems), items[i]);
        // The search is for exact text, so it also fixes the key order and the lack of spaces. The
        // Exit caption holds quotes, which must be escaped as JsonString does.
        const std::string entry =
            "\"id\":" + std::to_string(id) + ",\"caption\":" + web::JsonString(items[i]->caption());
        EXPECT_NE(json.find(entry), std::string::npos) << entry;
    }
    EXPECT_NE(json.find("\"shortcut\":\"F2\""), std::string::npos);
    EXPECT_NE(json.find("\"radio\":true"), std::string::npos);
    // Valid numbers start at kPopupItems: with n items, both base + n and base - 1 must find
    // nothing.
    EXPECT_EQ(web::ItemById(&menu, web::kPopupItems + int(items.size()), web::kPopupItems), nullptr);
    EXPECT_EQ(web::ItemById(&menu, web::kPopupItems - 1, web::kPopupItems), nullptr);
    EXPECT_EQ(web::ItemById(nullptr, 0, 0), nullptr);
}

TEST(WebPageValuesTest, TextsBecomeJsonStrings) {
    const struct {
        std::string text, json;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"line\rnext\n", "\"line\\rnext\\n\""},
        {std::string("\x01", 1), "\"\\u0001\""},
        {"Вы Проиграли!", "\"Вы Проиграли!\""},
    };
    for (const auto& c : cases) EXPECT_EQ(web::JsonString(c.text), c.json) << c.text;
}

TEST(WebPageValuesTest, TheFirstCharacterOfWhatAKeyTyped) {
    EXPECT_EQ(web::FirstCharacter("n"), U'n');
    EXPECT_EQ(web::FirstCharacter("Д"), U'Д');
    EXPECT_EQ(web::FirstCharacter("€"), U'€');
    // Empty and malformed input share the result U'\0', so a caller cannot tell them apart.
    EXPECT_EQ(web::FirstCharacter(""), U'\0');
    EXPECT_EQ(web::FirstCharacter("\xD0"), U'\0');      // cut short
    EXPECT_EQ(web::FirstCharacter("\xD0\x41"), U'\0');  // not a continuation
    EXPECT_EQ(web::FirstCharacter("\xFF"), U'\0');
}

TEST(WebPageValuesTest, ColoursAndFontsAsThePageTakesThem) {
    // Red belongs in the high byte and blue in the low one; swapped channels would fail both
    // checks.
    EXPECT_EQ(web::ToRgb(forms::clRed), 0xFF0000u);
    EXPECT_EQ(web::ToRgb(forms::clBlue), 0x0000FFu);
    EXPECT_EQ(web::ToRgb(forms::clBtnFace), 0xD4D0C8u);
    // The two flags are bold, then italic. CSS wants style and weight before the size, and the
    // family last.
    EXPECT_EQ(web::CssFont(forms::Font{"MS Sans Serif", 11, true}), "bold 11px \"Liberation Sans\"");
    EXPECT_EQ(web::CssFont(forms::Font{"Comic Sans MS", 87, true, true}), "italic bold 87px \"Comic Neue\"");
}

}  // namespace
}  // namespace velmora::testing
