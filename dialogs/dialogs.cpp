#include "dialogs/dialogs.h"

namespace velmora {

void CreateInformationDialogs(forms::Application& app, services::Services& services) {
    // The about dialog's creation handler starts its blink timer and checks
    // its clip at start; where the platform runs them without the dialog's
    // window, that waits for the first showing, as the other two do.
    app.createHiddenForm(Aboutme, services);
    app.createHiddenForm(AboutVer, services);
    app.createHiddenForm(AboutRul);
}

void ResetDialogsState() {
    Aboutme = nullptr;
    AboutVer = nullptr;
    AboutRul = nullptr;
    BlinkPhase = 0;
    ChordArmed = false;
    GalleryOpen = false;
}

}  // namespace velmora
