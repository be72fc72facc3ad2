/*
 * Gives widgets that a dialog passes in their shared look and answer, wraps embedded image bytes
 * as pictures, and picks one of two names by the user's language.
 */
#include "dialogs/dialog_parts.h"

#include "forms/accessible.h"
#include "forms/application.h"
#include "forms/form.h"

namespace velmora::dialogs {

void MakeOkButton(forms::Button& button) {
    button.setCaption("OK");
    button.setGlyph(forms::Button::Glyph::Ok);
    button.setDefault(true);
    button.modalResult = forms::answer::Ok;
}

void MakeLinkLabel(forms::Label& label, const std::string& address) {
    label.setCaption(address);
    label.setFont(forms::Font{"MS Sans Serif", 11, false, false, true, forms::clBlue, forms::Charset::Default});
    label.setCursor(forms::Cursor::HandPoint);
}

forms::Picture IconPicture(assets::Blob blob) { return {forms::Picture::Format::Ico, blob.data, blob.size}; }

forms::Picture JpegPicture(assets::Blob blob) { return {forms::Picture::Format::Jpeg, blob.data, blob.size}; }

std::string InUserLanguage(const forms::Form& form, const ReaderName& name) {
    // The platform is asked at each call: "ru-RU" picks the Russian name, while "en-US" or an
    // empty tag picks the English one.
    return forms::IsRussian(form.app().platform().userLanguage()) ? name.russian : name.english;
}

}  // namespace velmora::dialogs
