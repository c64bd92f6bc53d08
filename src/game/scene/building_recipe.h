#pragma once
// How a building model becomes blocks: which generator runs on it and, for
// the two one-template generators, which block they place.
#include <optional>
#include <string_view>

#include "game/buildings/vocabulary.h"

namespace bf {

struct BuildingRecipe {
    enum class Generator { Universal, BrickWall, Building };
    Generator generator = Generator::Universal;
    vocab::BlockKind block = vocab::BlockKind::Base;  // unused by the universal one
};

// "universal", "brick_wall", "building": the catalogue's words for them.
const char* generatorWord(BuildingRecipe::Generator generator);
std::optional<BuildingRecipe::Generator> generatorFromWord(std::string_view word);

}  // namespace bf
