#include "dialogs/dialogs.h"

namespace velmora {

void CreateInformationDialogs(forms::Application& app, services::Services& services) {
    // The about dialog's creation handler starts its blink timer and checks
    // its clip, at start; the other two wait for their first showing.
    app.createForm(Aboutme, services);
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
