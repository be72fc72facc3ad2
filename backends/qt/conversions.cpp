/*
 * Stateless conversions that the views and windows call at the border between model and Qt. Input
 * without a counterpart gets a fallback instead of an error: 0 for a key, an empty sequence for a
 * shortcut, left for an alignment. Keys are translated in both directions, by ModelKeyCode for
 * events and by ShortcutOf for menus.
 */
#include "backends/qt/conversions.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include <array>
#include <cstdint>

#include "forms/classic_look.h"

namespace velmora::qt {

namespace {

// X11 key codes of the letter keys on a standard keyboard, so that a letter
// keeps its code whatever layout (Latin or Cyrillic) is active.
int LetterFromScanCode(quint32 scanCode) {
    struct Row {
        quint32 first;
        const char* letters;
    };
    // Codes run on without gaps inside a row, so the offset picks the letter: 40 is past the first
    // row (24 to 33), and in the second 40 - 38 = 2 gives 'D'.
    static constexpr std::array<Row, 3> rows = {{{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}}};
    for (const Row& row : rows) {
        const std::string_view letters(row.letters);
        if (scanCode >= row.first && scanCode < row.first + letters.size()) return letters[scanCode - row.first];
    }
    return 0;
}

// Returns 0 for a key not listed, which ModelKeyCode takes as the sign to go on to the scan code.
// Tab and Backtab share a code, so only the shift state tells them apart.
int SpecialKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return forms::key::Enter;
        case Qt::Key_Escape: return forms::key::Escape;
        case Qt::Key_Shift: return forms::key::Shift;
        case Qt::Key_Control: return forms::key::Control;
        case Qt::Key_Alt: return forms::key::Alt;
        case Qt::Key_Backspace: return 0x08;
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

QColor ToQColor(forms::Color color) { return QColor::fromRgb(forms::ClassicRgb(color)); }

QString ResolveFaceName(const std::string& name) { return ToQString(forms::StandInFace(name)); }

QFont ToQFont(const forms::Font& font) {
    QFont result(ResolveFaceName(font.name));
    // Qt accepts only pixel sizes above zero, so a height of zero or less becomes 11.
    result.setPixelSize(font.height > 0 ? font.height : 11);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

QString MessageText(const std::string& text) {
    QString result = ToQString(text);
    // Pairs go first; replacing single carriage returns before them would turn one "\r\n" into two
    // line breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// Gives the horizontal flag only; a caller that needs a vertical one has to add it.
Qt::Alignment ToQtAlignment(forms::Align align) {
    switch (align) {
        case forms::Align::Center: return Qt::AlignHCenter;
        case forms::Align::Right: return Qt::AlignRight;
        case forms::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// Tries the key Qt reports first. Latin letters and digits have the same values in Qt and the
// model, and function keys keep their distance from F1, so F5 is F1 + 4. A Cyrillic letter matches
// none of these and is found by its position, only under xcb because the table holds X11 codes.
int ModelKeyCode(const QKeyEvent& event) {
    const int qtKey = event.key();
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return forms::key::F1 + (qtKey - Qt::Key_F1);
    if (const int special = SpecialKeyCode(qtKey)) return special;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return LetterFromScanCode(event.nativeScanCode());
    return 0;
}

// Other modifiers, such as Meta or the keypad flag, are dropped.
forms::ShiftState ModelShiftState(Qt::KeyboardModifiers modifiers) {
    forms::ShiftState state = 0;
    if (modifiers & Qt::ShiftModifier) state |= forms::shift::Shift;
    if (modifiers & Qt::ControlModifier) state |= forms::shift::Ctrl;
    if (modifiers & Qt::AltModifier) state |= forms::shift::Alt;
    return state;
}

// If Shift is released before the event is handled, the result has no Shift, even when the event
// carries it.
forms::ShiftState ModelShiftState(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    const Qt::KeyboardModifiers mixed =
        (held & (Qt::ShiftModifier | Qt::ControlModifier)) | (event.modifiers() & Qt::AltModifier);
    return ModelShiftState(mixed);
}

// Covers fewer keys than ModelKeyCode: arrows and Tab, for example, give an empty sequence. Enter
// comes back as Key_Return, although the keypad's Enter has the same model code.
QKeySequence ShortcutOf(int modelKey) {
    if (modelKey >= forms::key::F1 && modelKey < forms::key::F1 + 24)
        return QKeySequence(Qt::Key_F1 + (modelKey - forms::key::F1));
    if ((modelKey >= 'A' && modelKey <= 'Z') || (modelKey >= '0' && modelKey <= '9')) return QKeySequence(modelKey);
    if (modelKey == forms::key::Enter) return QKeySequence(Qt::Key_Return);
    if (modelKey == forms::key::Escape) return QKeySequence(Qt::Key_Escape);
    return {};
}

}  // namespace velmora::qt
