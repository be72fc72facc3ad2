// Saving and loading games, and removing the file-type association.
#include <optional>
#include <string>

#include "game/board.h"
#include "mainwindow/file_type.h"
#include "mainwindow/form1.h"
#include "savedgames/command_line.h"
#include "savedgames/reader.h"
#include "savedgames/writer.h"

namespace velmora {

namespace {

using forms::mb::IconError;
using forms::mb::IconQuestion;
using forms::mb::SystemModal;
using forms::mb::TaskModal;
using forms::mb::YesNo;

constexpr unsigned kErrorFlags = TaskModal | IconError;
const char* const kAccessDenied = "Доступ запрещён";
const char* const kFileNotFound = "Фаил не найден";
const char* const kErrorCaption = "Error";
const char* const kOpenFaultCaption = "Error --[CODE:01]--";
const char* const kAttention = "Внимание!";
const char* const kUnregisterQuestion =
    "Вы действительно хотите Отменить регистрацию в реестре?\r   А затем удалить Игру?\r";
const char* const kUnregisterDone = "Теперь Можете удалить папку Где находится игра!";
const char* const kUnregisterDoneCaption = "Операция завершена!";

// The name the start-up load takes from the command line, once; every later
// load asks in the open dialog. Nothing when the dialog is cancelled.
std::optional<std::string> FileNameToLoad(TForm1& form) {
    if (OpenFromCommandLine) {
        OpenFromCommandLine = false;
        std::string name = savedgames::JoinArguments(form.services().commandLine.arguments());
        form.RememberFolderOf(name);
        return name;
    }
    auto chosen = form.app().openFileName(form.OpenDialog1);
    if (chosen) form.RememberFolderOf(*chosen);
    return chosen;
}

}  // namespace

void TForm1::SaveGame() {
    if (!GameActive || PlacedCount <= 1) return;
    auto chosen = app().saveFileName(SaveDialog1);
    if (!chosen) return;
    RememberFolderOf(*chosen);
    auto file = services_.files.openForReplacing(savedgames::SavedGameFileName(*chosen));
    if (!file) {
        app().messageBox(kAccessDenied, kErrorCaption, kErrorFlags);
        return;
    }
    for (const std::string& piece : savedgames::SavedGamePieces()) file->write(piece);
    file->commit();
}

void TForm1::SaveGame1Click() { SaveGame(); }

void TForm1::LoadGame() {
    if (GameActive && PlacedCount > 1 && !AskToEndGame()) return;
    // From here on every way out but success leaves no game in progress.
    GameActive = false;
    repaint();
    auto name = FileNameToLoad(*this);
    if (!name) return;
    auto found = services_.files.findFile(*name);
    if (!found) {
        app().messageBox(kFileNotFound, kOpenFaultCaption, kErrorFlags);
        return;
    }
    auto file = services_.files.openForReading(*found);
    if (!file) {
        app().messageBox(kAccessDenied, kOpenFaultCaption, kErrorFlags);
        return;
    }
    ClearBoard();
    const auto fault = savedgames::ReadSavedGame(*file);
    file.reset();
    if (fault) {
        app().messageBox(savedgames::DamagedFileText, fault->caption, kErrorFlags);
        return;
    }
    ResumePending = true;
    StartNewGame();
}

void TForm1::LoadGame1Click() { LoadGame(); }

void TForm1::RememberFolderOf(const std::string& path) {
    OpenDialog1.startInFolderOf(path);
    SaveDialog1.startInFolderOf(path);
}

void TForm1::UnInstall1Click() {
    // The one box without TaskModal: the main window stays usable meanwhile.
    if (app().messageBox(kUnregisterQuestion, kAttention, IconQuestion | YesNo) != forms::answer::Yes) return;
    services_.fileTypes.unregisterFileType(SavedGameFileType());
    app().messageBox(kUnregisterDone, kUnregisterDoneCaption, TaskModal | SystemModal);
    CloseAfterUnregister();
}

void TForm1::CloseAfterUnregister() {
    // No game in progress, so closing asks nothing.
    GameActive = false;
    close();
}

}  // namespace velmora
