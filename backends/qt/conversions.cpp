/*
 * Maps the form model's colours, fonts, texts, alignments and shortcut keys to Qt's values, and
 * key events back to the model's codes. The functions keep no state of their own; constant tables
 * hold the system colours, face aliases and letter key positions. ModelKeyCode tries Qt's key code
 * first and the physical key last, while ShortcutOf goes the other way for the keys it supports.
 */
#include "backends/qt/conversions.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include <array>
#include <cstdint>

namespace velmora::qt {

namespace {

// The classic 3-D colour scheme, 0xRRGGBB by system colour index.
constexpr std::array<std::uint32_t, 25> kSystemColors = {
    0xC0C0C0, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8, 0x808080, 0x808080,
    0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000, 0xFFFFE1,
};

struct FaceAlias {
    const char* name;
    const char* installed;
};
constexpr std::array<FaceAlias, 4> kFaceAliases = {{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Comic Sans MS", "Comic Neue"},
}};

// X11 key codes of the letter keys on a standard keyboard, so that a letter
// keeps its code whatever layout (Latin or Cyrillic) is active.
int LetterFromScanCode(quint32 scanCode) {
    struct Row {
        quint32 first;
        const char* letters;
    };
    static constexpr std::array<Row, 3> rows = {{{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}}};
    for (const Row& row : rows) {
        const std::string_view letters(row.letters);
        // A row covers consecutive codes: 26 falls in the row starting at 24, at offset 2, and
        // gives 'E'. A code outside the rows gives 0.
        if (scanCode >= row.first && scanCode < row.first + letters.size()) return letters[scanCode - row.first];
    }
    return 0;
}

// Zero means no match and lets ModelKeyCode go on to its next test.
int SpecialKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return forms::key::Enter;
        case Qt::Key_Escape: return forms::key::Escape;
        case Qt::Key_Shift: return forms::key::Shift;
        case Qt::Key_Control: return forms::key::Control;
        case Qt::Key_Alt: return forms::key::Alt;
        case Qt::Key_Backspace: return 0x08;
        // Qt reports Shift+Tab as Key_Backtab; both give the same code, so only the shift state
        // tells them apart.
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 0x09;
        case Qt::Key_Space: return 0x20;
        case Qt::Key_PageUp: return 0x21;
        case Qt::Key_PageDown: return 0x22;
        case Qt::Key_End: return 0x23;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_Left: return 0x25;
        case Qt::Key_Up: return 0x26;
        case Qt::Key_Right: return 0x27;
        case Qt::Key_Down: return 0x28;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Delete: return 0x2E;
        default: return 0;
    }
}

}  // namespace

QColor ToQColor(forms::Color color) {
    if (forms::IsSystemColor(color)) {
        const unsigned index = color & 0xFF;
        // The index can reach 255 but the table has 25 entries, so 25 and above give black instead
        // of reading past the end.
        const std::uint32_t rgb = index < kSystemColors.size() ? kSystemColors[index] : 0x000000;
        return QColor::fromRgb(rgb);
    }
    return QColor(forms::RedOf(color), forms::GreenOf(color), forms::BlueOf(color));
}

QString ResolveFaceName(const std::string& name) {
    // The match is exact and case-sensitive; a name without an alias passes through unchanged.
    for (const FaceAlias& alias : kFaceAliases)
        if (name == alias.name) return QString::fromLatin1(alias.installed);
    return ToQString(name);
}

QFont ToQFont(const forms::Font& font) {
    QFont result(ResolveFaceName(font.name));
    // QFont does not accept a pixel size of zero or less, so such heights fall back to 11.
    result.setPixelSize(font.height > 0 ? font.height : 11);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

QString MessageText(const std::string& text) {
    QString result = ToQString(text);
    // Pairs must go first: replacing lone carriage returns before them would turn each pair into
    // two line breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

Qt::Alignment ToQtAlignment(forms::Align align) {
    switch (align) {
        case forms::Align::Center: return Qt::AlignHCenter;
        case forms::Align::Right: return Qt::AlignRight;
        case forms::Align::Left: break;
    }
    return Qt::AlignLeft;
}

int ModelKeyCode(const QKeyEvent& event) {
    const int qtKey = event.key();
    // Qt's codes for these letters and digits equal their ASCII values, so they serve as model
    // codes directly.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return forms::key::F1 + (qtKey - Qt::Key_F1);
    if (const int special = SpecialKeyCode(qtKey)) return special;
    // The letter rows hold X11 key codes, so the scan code is consulted on the xcb platform alone;
    // elsewhere an unmatched key gives 0.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return LetterFromScanCode(event.nativeScanCode());
    return 0;
}

forms::ShiftState ModelShiftState(Qt::KeyboardModifiers modifiers) {
    forms::ShiftState state = 0;
    if (modifiers & Qt::ShiftModifier) state |= forms::shift::Shift;
    if (modifiers & Qt::ControlModifier) state |= forms::shift::Ctrl;
    if (modifiers & Qt::AltModifier) state |= forms::shift::Alt;
    return state;
}

forms::ShiftState ModelShiftState(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    // If Ctrl is released before the event is handled, the result lacks Ctrl even though the event
    // carries it; Alt would still be reported.
    const Qt::KeyboardModifiers mixed =
        (held & (Qt::ShiftModifier | Qt::ControlModifier)) | (event.modifiers() & Qt::AltModifier);
    return ModelShiftState(mixed);
}

QKeySequence ShortcutOf(int modelKey) {
    // The 24 function keys map by offset: F1 + 1 becomes Qt::Key_F2.
    if (modelKey >= forms::key::F1 && modelKey < forms::key::F1 + 24)
        return QKeySequence(Qt::Key_F1 + (modelKey - forms::key::F1));
    if ((modelKey >= 'A' && modelKey <= 'Z') || (modelKey >= '0' && modelKey <= '9')) return QKeySequence(modelKey);
    if (modelKey == forms::key::Enter) return QKeySequence(Qt::Key_Return);
    if (modelKey == forms::key::Escape) return QKeySequence(Qt::Key_Escape);
    return {};
}

}  // namespace velmora::qt
