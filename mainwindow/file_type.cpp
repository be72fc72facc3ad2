// The start-up routine that checks the sound files and registers the
// saved-game file type with the shell.
#include "mainwindow/file_type.h"

#include "mainwindow/form1.h"
#include "savedgames/association.h"

namespace velmora {

services::FileType SavedGameFileType() {
    namespace association = savedgames::association;
    return {association::Extension, association::TypeName, association::Description, association::OpenVerb,
            association::IconIndex, association::MimeType, association::MimeComment};
}

void TForm1::RegisterFileType() {
    // Both files must be there; the second is looked for only when the first is.
    SoundEffect1.setEnabled(services_.files.fileExists(services_.dataFile("Dead.wav")) &&
                            services_.files.fileExists(services_.dataFile("Click.wav")));
    services_.fileTypes.registerFileType(SavedGameFileType(), services_.commandLine.programPath());
}

}  // namespace velmora
