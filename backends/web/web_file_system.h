// The page's file system: the site's own files (the Data folder, which the
// page puts into its in-memory file system) as on the desktop, and the files
// the player picks in the browser, by their picked paths (picked_paths.h).
#pragma once

#include "backends/posix/std_file_system.h"
#include "services/services.h"

namespace velmora::web {

class WebFileSystem : public services::FileSystem {
public:
    // A picked path as it stands when its pick is a file or a handle to
    // read from and the name is the picked file's; any other path as
    // StdFileSystem finds it.
    std::optional<std::string> findFile(const std::string& path) const override;
    // A picked file is read from the browser's file a slice at a time, as
    // the reader asks for its pieces, so a file of any size costs only the
    // pieces read; it ends where the file ended when it was opened. nullptr
    // when the browser will not give the file.
    std::unique_ptr<services::InputFile> openForReading(const std::string& path) override;
    // The pieces of a save collect in memory; commit writes them into the
    // picked file through the browser (which replaces the file only once all
    // is written), named as the path names it where the browser can rename
    // it, or hands them to the browser as a download of that name. Commit
    // throws std::runtime_error with the browser's reason when that fails.
    // nullptr for a pick that may only be read, or none.
    std::unique_ptr<services::OutputFile> openForReplacing(const std::string& path) override;

private:
    posix::StdFileSystem siteFiles_;
};

}  // namespace velmora::web
