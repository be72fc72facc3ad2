// The machine's files through the Windows file interfaces, UTF-8 paths
// converted to UTF-16. Windows compares names without regard to case, so a
// path is found as it is written.
#pragma once

#include "services/services.h"

namespace velmora::win32 {

class Win32FileSystem : public services::FileSystem {
public:
    // The path itself when it names an existing file that is no folder.
    std::optional<std::string> findFile(const std::string& path) const override;
    // nullptr unless the file exists and may be opened for reading. A save
    // that rewrites the file in place is read before or after, never
    // half-way; nullptr as well when another program keeps it locked for
    // longer than a save takes.
    std::unique_ptr<services::InputFile> openForReading(const std::string& path) override;
    // The pieces go to a new file ".<name>.XXXXXX" beside the target; commit
    // renames it over the target in one step, through the handle it was
    // written with, waiting a moment while a load or another save has the
    // target open. New files of the same target that a killed save left
    // behind are removed first. Where no new file may be made but the
    // existing target may be written, the pieces are kept until commit
    // writes them into the target itself; two such saves take turns.
    // nullptr when the target exists but is a folder or read-only or may not
    // be opened for writing, or it is missing and cannot be made.
    std::unique_ptr<services::OutputFile> openForReplacing(const std::string& path) override;
};

}  // namespace velmora::win32
