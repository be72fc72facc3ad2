/*
 * Sorts paths in two: those that parse as picked paths go to the browser, all others to the site's
 * files. Opening and reading a picked file start work in the browser and then wait for it in
 * AwaitBrowserWork, where a negative result means failure. A picked path that is refused gives
 * nothing or nullptr and is not tried among the site's files.
 */
#include "backends/web/web_file_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "backends/web/picked_paths.h"
#include "backends/web/services_js.h"

namespace velmora::web {

namespace {

// Takes the browser's reason as it stands now, so call it straight after the work that failed.
std::runtime_error BrowserFailure(const std::string& what, const std::string& name) {
    return std::runtime_error(what + " " + name + ": " + BrowserError());
}

class PickedInputFile : public services::InputFile {
public:
    // Takes over the open reader, which the destructor closes; a copy would close it twice, hence
    // no copying.
    PickedInputFile(int reader, std::string name)
        : reader_(reader), name_(std::move(name)), left_(static_cast<std::uint64_t>(velmora_reader_size(reader))) {}
    ~PickedInputFile() override { velmora_reader_close(reader_); }
    PickedInputFile(const PickedInputFile&) = delete;
    PickedInputFile& operator=(const PickedInputFile&) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override {
        constexpr std::uint64_t kLargestSlice = std::numeric_limits<int>::max();
        // With 10 bytes left and a capacity of 4096 this asks for 10; the next call wants 0 and
        // reports the end without asking the browser.
        const auto wanted = static_cast<int>(std::min({std::uint64_t{capacity}, left_, kLargestSlice}));
        if (wanted == 0) return 0;
        velmora_reader_read(reader_, static_cast<double>(offset_), buffer, wanted);
        const int count = AwaitBrowserWork();
        if (count < 0) throw BrowserFailure("Cannot read", name_);
        // Advances by what arrived, not by what was asked for, so a short read goes on at the
        // right place.
        offset_ += static_cast<std::uint64_t>(count);
        left_ -= static_cast<std::uint64_t>(count);
        return static_cast<std::size_t>(count);
    }

private:
    int reader_;
    std::string name_;
    std::uint64_t offset_ = 0;
    std::uint64_t left_;  // bytes before the end the file had when it was opened
};

class PickedOutputFile : public services::OutputFile {
public:
    PickedOutputFile(int pick, std::string name) : pick_(pick), name_(std::move(name)) {}

    void write(const std::string& piece) override { written_ += piece; }
    void commit() override {
        // The length is handed over as an int, so a larger save must fail here, before the cast
        // would cut it.
        if (written_.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::runtime_error("The save of " + name_ + " is too large");
        velmora_save_write(pick_, name_.c_str(), written_.data(), static_cast<int>(written_.size()));
        if (AwaitBrowserWork() < 0) throw BrowserFailure("Cannot save", name_);
    }

private:
    int pick_;
    std::string name_;
    std::string written_;
};

// The pick of a picked path to read: a file or handle under its own name.
std::optional<PickedPathParts> PickToRead(const std::string& path) {
    auto parts = ParsePickedPath(path);
    if (!parts) return std::nullopt;
    const PickKind kind = KindOfPick(parts->pick);
    if (kind != PickKind::Readable && kind != PickKind::Writable) return std::nullopt;
    // The number alone is not enough: a path with a valid pick but another name does not mean this
    // file.
    if (NameOfPick(parts->pick) != parts->name) return std::nullopt;
    return parts;
}

// The pick of a picked path to save into, under any name the game gives it.
std::optional<PickedPathParts> PickToWrite(const std::string& path) {
    auto parts = ParsePickedPath(path);
    if (!parts) return std::nullopt;
    const PickKind kind = KindOfPick(parts->pick);
    // A download can be written but not read, and a merely readable pick the reverse; a writable
    // one passes both checks.
    if (kind != PickKind::Writable && kind != PickKind::Download) return std::nullopt;
    return parts;
}

}  // namespace

std::optional<std::string> WebFileSystem::findFile(const std::string& path) const {
    if (!ParsePickedPath(path)) return siteFiles_.findFile(path);
    if (!PickToRead(path)) return std::nullopt;
    return path;
}

std::unique_ptr<services::InputFile> WebFileSystem::openForReading(const std::string& path) {
    if (!ParsePickedPath(path)) return siteFiles_.openForReading(path);
    auto pick = PickToRead(path);
    if (!pick) return nullptr;
    velmora_reader_open(pick->pick);
    const int reader = AwaitBrowserWork();
    if (reader < 0) return nullptr;
    return std::make_unique<PickedInputFile>(reader, pick->name);
}

std::unique_ptr<services::OutputFile> WebFileSystem::openForReplacing(const std::string& path) {
    if (!ParsePickedPath(path)) return siteFiles_.openForReplacing(path);
    auto pick = PickToWrite(path);
    if (!pick) return nullptr;
    // The browser is not asked for anything until commit, so a save given up before that leaves
    // the picked file as it was.
    return std::make_unique<PickedOutputFile>(pick->pick, pick->name);
}

}  // namespace velmora::web
