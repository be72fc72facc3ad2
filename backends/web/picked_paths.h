// The paths that stand for the files the player picks in the browser:
// "/picked/<number>/<name>", where the number is the pick's and the name the
// file's. The folder "/picked/<number>" is then the pick's own, so a dialog
// that starts "in the folder of" a game starts beside that game.
#pragma once

#include <optional>
#include <string>

namespace velmora::web {

struct PickedPathParts {
    int pick = -1;
    std::string name;
};

std::string PickedPath(int pick, const std::string& name);
// Empty unless `path` is a picked path with a name; the number is written
// as PickedPath writes it (decimal, no leading zeros).
std::optional<PickedPathParts> ParsePickedPath(const std::string& path);
// The pick whose folder `folder` is; -1 for any other folder.
int PickOfFolder(const std::string& folder);

}  // namespace velmora::web
