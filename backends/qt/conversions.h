// Translations between the form model's value types and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QString>
#include <Qt>

#include <string>

#include "forms/types.h"

class QKeyEvent;

namespace velmora::qt {

// $00BBGGRR to a QColor; system colours (top byte $FF) resolve to the classic
// palette by their index.
QColor ToQColor(forms::Color color);

// The installed free face standing in for a face name of the layouts.
QString ResolveFaceName(const std::string& name);
// A QFont with the character height in pixels (colour is not part of a QFont).
QFont ToQFont(const forms::Font& font);

inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }

// Message texts break lines with a single carriage return.
QString MessageText(const std::string& text);

Qt::Alignment ToQtAlignment(forms::Align align);

// The model's key code for a key event, 0 for keys the model has no code for.
int ModelKeyCode(const QKeyEvent& event);
// Shift and Ctrl as the keyboard holds them now, Alt as the event carries it.
forms::ShiftState ModelShiftState(const QKeyEvent& event);
forms::ShiftState ModelShiftState(Qt::KeyboardModifiers modifiers);
// A menu item's shortcut key as Qt knows it (shown as "F2"); empty for a
// key no menu shortcut uses.
QKeySequence ShortcutOf(int modelKey);

}  // namespace velmora::qt
