// Reading a RIFF container from a file through the standard streams. Apart
// from the chunk walker, so that a program that reads its files some other
// way links none of the stream and locale code.
#include <algorithm>
#include <cstring>

#include "media/avi.h"
#include "media/riff.h"

namespace velmora::media {

namespace riff {

std::optional<FileSource> FileSource::Open(const std::string& path) {
    std::optional<FileSource> source(std::in_place);
    // The window is the only buffer: the stream's own would copy every byte twice.
    source->file_.rdbuf()->pubsetbuf(nullptr, 0);
    source->file_.open(path, std::ios::binary | std::ios::ate);
    if (!source->file_) return std::nullopt;
    const std::streamoff size = source->file_.tellg();
    if (size < 0) return std::nullopt;
    source->size_ = static_cast<std::uint64_t>(size);
    return source;
}

bool FileSource::read(std::uint64_t offset, std::span<std::uint8_t> out) {
    if (offset > size_ || out.size() > size_ - offset) return false;
    if (out.size() > kWindowBytes / 2) return readFile(offset, out);
    const bool inWindow = offset >= windowOffset_ && offset - windowOffset_ + out.size() <= window_.size();
    if (!inWindow) {
        window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kWindowBytes, size_ - offset)));
        windowOffset_ = offset;
        if (!readFile(offset, window_)) {
            window_.clear();
            return false;
        }
    }
    std::memcpy(out.data(), window_.data() + (offset - windowOffset_), out.size());
    return true;
}

bool FileSource::readFile(std::uint64_t offset, std::span<std::uint8_t> out) {
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())));
}

}  // namespace riff

AviClip ReadAviFile(const std::string& path) {
    std::optional<riff::FileSource> file = riff::FileSource::Open(path);
    if (!file) throw AviError();
    return OpenAviSource(std::make_unique<riff::FileSource>(std::move(*file)));
}

}  // namespace velmora::media
