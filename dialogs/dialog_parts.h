// Pieces the information dialogs share: the standard OK button, the look of
// a link label, the pictures stored with the program and their names.
#pragma once

#include <string>

#include "assets/embedded.h"
#include "forms/types.h"
#include "forms/widget.h"

namespace velmora::dialogs {

// The platform's OK button: OK glyph and caption, the dialog's default button
// (Enter presses it), modal result OK.
void MakeOkButton(forms::Button& button);

// A label that shows an address and opens it when clicked: blue, underlined,
// with the hand cursor.
void MakeLinkLabel(forms::Label& label, const std::string& address);

forms::Picture IconPicture(assets::Blob blob);
forms::Picture JpegPicture(assets::Blob blob);

// A picture's name for assistive technology in the user's language: the
// Russian one for a Russian user, else the English one.
struct ReaderName {
    const char* english;
    const char* russian;
};
std::string InUserLanguage(const forms::Form& form, const ReaderName& name);

}  // namespace velmora::dialogs
