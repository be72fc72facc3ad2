// The file system of the machine, through std::filesystem and POSIX calls.
#pragma once

#include "services/services.h"

namespace velmora::services {

class StdFileSystem : public FileSystem {
public:
    // Each part of the path that has no exact match is looked up among its
    // folder's entries without regard to ASCII case ("Data/Click.Wav" finds
    // Data/Click.wav); the first match in name order wins.
    std::optional<std::string> findFile(const std::string& path) const override;
    // nullptr unless `path` is a regular file that may be opened for reading.
    std::unique_ptr<InputFile> openForReading(const std::string& path) override;
    // The pieces go to a hidden temporary file in the target's folder; commit
    // syncs it and renames it over the target, which keeps its permission
    // bits (and owner, where allowed). A link is followed, so the file it
    // names is replaced. nullptr when the target exists but is no regular file
    // or may not be written, or the temporary file cannot be created.
    std::unique_ptr<OutputFile> openForReplacing(const std::string& path) override;
};

}  // namespace velmora::services
