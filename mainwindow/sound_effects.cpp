// Sound effects from the game's Data folder.
#include "game/board.h"
#include "mainwindow/form1.h"

namespace velmora {

void TForm1::PlaySoundEffect(const std::string& name) {
    if (!GameActive) return;
    if (!SoundEffect1.checked() || !SoundEffect1.enabled()) return;
    try {
        MediaPlayer1.FileName = services_.dataFile(name);
        MediaPlayer1.Open();
        try {
            MediaPlayer1.Play();
        } catch (const std::exception&) {
            // A device that opened but cannot play keeps sound on.
        }
    } catch (const std::exception&) {
        services_.beeper.beep();
        SoundEffect1.setChecked(false);
        SoundEffect1.setEnabled(false);
    }
}

}  // namespace velmora
