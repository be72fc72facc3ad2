/*
 * Owns the forms and passes boxes, dialogs and the run loop on to the platform. Every box or
 * dialog goes through endPresses first, so no half-finished click or hint survives it. Forms enter
 * through adopt, and the first one in becomes the main form.
 */
#include "forms/application.h"

#include "services/paths.h"

namespace velmora::forms {

// The loop fixes the order, which a vector's own destructor does not promise.
Application::~Application() {
    // Dialogs go before the main form, in the reverse order of creation.
    while (!forms_.empty()) forms_.pop_back();
}

void Application::setTitle(const std::string& title) {
    title_ = title;
    platform_.titleChanged(title_);
}

void Application::setHintSettings(const HintSettings& settings) {
    hints_ = settings;
    platform_.applyHintSettings(hints_);
}

void FileDialog::startInFolderOf(const std::string& path) { initialDir = services::FolderOf(path); }

namespace {

// Whether the form has a widget that only a peer runs where the platform
// runs no form without its window.
bool NeedsPeerFromCreation(const Form& form) {
    for (const auto& widget : form.widgets())
        if (widget->kind() == WidgetKind::Timer || widget->kind() == WidgetKind::Animate) return true;
    return false;
}

}  // namespace

void Application::adopt(std::unique_ptr<Form> form, Realise when) {
    Form& ref = *form;
    // The form is stored first, so mainForm() already finds it, and a peer due now is attached
    // before create() so that the creation handler can reach it.
    forms_.push_back(std::move(form));
    if (when == Realise::Now || (!platform_.runsFormsWithoutWindows() && NeedsPeerFromCreation(ref))) realise(ref);
    ref.create();
}

void Application::realise(Form& form) {
    // The check makes a repeated call harmless: a form keeps its first peer.
    if (!form.peer()) form.attachPeer(platform_.createPeer(form));
}

void Application::endPresses() {
    for (auto& form : forms_) form->pressed_ = nullptr;
    platform_.cancelHint();
}

int Application::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    endPresses();
    return platform_.messageBox(text, caption, flags);
}

int Application::confirm(const std::string& text, const std::string& caption) {
    endPresses();
    return platform_.confirm(text, caption);
}

std::optional<std::string> Application::openFileName(const FileDialog& dialog) {
    endPresses();
    return platform_.openFileName(dialog);
}

std::optional<std::string> Application::saveFileName(const FileDialog& dialog) {
    endPresses();
    return platform_.saveFileName(dialog);
}

std::string ErrorBoxText(const std::string& message) {
    // "Cannot open AVI" becomes "Cannot open AVI."; an empty message becomes a lone full stop.
    if (!message.empty() && message.back() == '.') return message;
    return message + ".";
}

void Application::showException(const std::string& message) noexcept {
    endPresses();
    // An exception leaving a noexcept function would end the program.
    try {
        platform_.messageBox(ErrorBoxText(message), title_, mb::Ok | mb::IconError);
    } catch (...) {
        // Nothing is left to report an error of the error box to.
    }
}

void Application::run() {
    if (Form* main = mainForm()) platform_.run(*main);
}

void Application::quit() {
    platform_.cancelHint();
    platform_.quit();
}

}  // namespace velmora::forms
