// The Options menu: the two warnings, sound, and the board's size and position.
#include "mainwindow/form1.h"

namespace velmora {

void TForm1::N4Click() { N4.setChecked(!N4.checked()); }

void TForm1::N5Click() { N5.setChecked(!N5.checked()); }

void TForm1::SoundEffect1Click() { SoundEffect1.setChecked(!SoundEffect1.checked()); }

void TForm1::Small1Click() {
    Small1.setChecked(true);
    repaint();
}

void TForm1::Medium1Click() {
    Medium1.setChecked(true);
    repaint();
}

void TForm1::Large1Click() {
    Large1.setChecked(true);
    repaint();
}

void TForm1::Left1Click() {
    Left1.setChecked(true);
    repaint();
}

void TForm1::Center1Click() {
    Center1.setChecked(true);
    repaint();
}

}  // namespace velmora
