#pragma once
// The level list: each line of the list names a building description (a
// file beside the list, without its ".txt"), the phrase key of the level's
// name in the phrase tables and its title in English. Building
// the catalogue writes every model to <assets>/buildings/<stem>.glb and the
// catalogue to <assets>/levels.json with each level's block count.
#include <string>

namespace bf::author {

// Returns how many levels were written; throws std::runtime_error naming the
// file and line of the first fault.
int buildCatalogue(const std::string& levelList, const std::string& assetsDir);

// One description file to one model; returns its block count.
int buildModel(const std::string& descriptionPath, const std::string& modelPath);

}  // namespace bf::author
