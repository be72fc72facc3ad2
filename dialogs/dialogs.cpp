/*
 * Each createForm call receives the global pointer of its dialog, and the services only where the
 * constructor takes them.
 */
#include "dialogs/dialogs.h"

namespace velmora {

void CreateInformationDialogs(forms::Application& app, services::Services& services) {
    app.createForm(Aboutme, services);
    app.createForm(AboutVer, services);
    app.createForm(AboutRul);
}

}  // namespace velmora
