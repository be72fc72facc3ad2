// The file system of the machine, through std::filesystem and POSIX calls.
#pragma once

#include "services/services.h"

namespace velmora::posix {

class StdFileSystem : public services::FileSystem {
public:
    // Each part of the path that has no exact match is looked up among its
    // folder's entries without regard to ASCII case ("Data/Click.Wav" finds
    // Data/Click.wav); the first match in name order wins.
    std::optional<std::string> findFile(const std::string& path) const override;
    // nullptr unless `path` is a regular file that may be opened for reading.
    // The file is read under a shared lock, so a save that rewrites it in
    // place is read before or after, never half-way; nullptr as well when
    // another program keeps it locked for longer than a save takes.
    std::unique_ptr<services::InputFile> openForReading(const std::string& path) override;
    // The pieces go to a temporary file in the target's folder: an unnamed
    // one where the file system allows it, so that a save killed half-way
    // leaves nothing, otherwise a hidden ".<name>.XXXXXX" beside the target.
    // Commit syncs it and renames it over the target, which keeps its
    // permission bits (and owner, where allowed). Temporary files of the
    // same target that a killed save left behind are removed first; each
    // save holds a lock on its own until the rename, so two saves of one
    // game at once leave each other's alone.
    // Where no temporary file can be made (a folder that may not be written)
    // or the rename is refused (another user's game in a shared sticky
    // folder) but the existing target may be written, commit writes the
    // pieces into the target itself, under an exclusive lock on it, so that
    // two such saves take turns. A link is followed, so the file it
    // names is replaced, or created when it does not exist yet; the link
    // stays. nullptr when the target exists but is no regular file or may
    // not be written, or it is missing and cannot be made.
    std::unique_ptr<services::OutputFile> openForReplacing(const std::string& path) override;
};

}  // namespace velmora::posix
