// The start-up routine that checks the sound files and registers the
// saved-game file type with the shell.
#include "mainwindow/form1.h"

namespace velmora {

void TForm1::RegisterFileType() {
    // Both files must be there; the second is looked for only when the first is.
    SoundEffect1.setEnabled(services_.files.fileExists("Data/Dead.wav") &&
                            services_.files.fileExists("Data/Click.wav"));
    services_.fileTypes.registerFileType(services_.commandLine.programPath());
}

}  // namespace velmora
