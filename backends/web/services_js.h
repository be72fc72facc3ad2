// The functions of js/services.js as the C++ side calls them, and the wait
// for the browser work they start.
#pragma once

#include <string>

extern "C" {
// Each of these starts a piece of browser work; AwaitBrowserWork() waits for it.
void velmora_pick_open(const char* filter, int folderPick);
void velmora_pick_save(const char* filter, const char* suggestedName, int folderPick);
void velmora_reader_open(int pick);
void velmora_reader_read(int reader, double offset, char* buffer, int capacity);
void velmora_save_write(int pick, const char* name, const char* data, int size);

int velmora_work_settled();
int velmora_launched_pick();
int velmora_pick_kind(int pick);
int velmora_pick_name_length(int pick);
void velmora_pick_name_copy(int pick, char* buffer, int capacity);
double velmora_reader_size(int reader);
void velmora_reader_close(int reader);
int velmora_error_length();
void velmora_error_copy(char* buffer, int capacity);

int velmora_sound_make(int channels, int frames, double rate, const float* samples);
void velmora_sound_forget(int sound);
void velmora_sound_stop();
int velmora_sound_play(int sound);
void velmora_beep();
void velmora_open_link(const char* address);
}

namespace velmora::web {

// Waits, with the program suspended, for the browser work started last; its
// result, negative when it failed or was cancelled. Nothing of the program
// runs meanwhile: the page's events wait in their queue.
int AwaitBrowserWork();
// Whether the browser work started last has settled.
inline bool BrowserWorkSettled() { return velmora_work_settled() != 0; }
// The text of the browser's last failure.
std::string BrowserError();

// What a pick of the player's stands for, as velmora_pick_kind answers.
enum class PickKind { None = -1, Readable = 0, Writable = 1, Download = 2 };
PickKind KindOfPick(int pick);
// The name of the picked file, or the name given for a download.
std::string NameOfPick(int pick);

}  // namespace velmora::web
