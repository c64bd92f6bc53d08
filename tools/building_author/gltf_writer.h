#pragma once
// Writes a laid-out building as a binary glTF 2.0 file (.glb): one top-level
// node per part, in order, named as the part; the same bytes for the same
// building every time.
#include <string>

#include "building_parts.h"

namespace bf::author {

std::string toGlb(const BuildingParts& building);

// Throws std::runtime_error when the file cannot be written.
void writeGlb(const BuildingParts& building, const std::string& path);

}  // namespace bf::author
