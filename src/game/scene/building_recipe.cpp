/*
 * Translates generators to catalogue words and back by searching one shared table, so the two
 * directions agree.
 */
#include "game/scene/building_recipe.h"

#include <array>
#include <utility>

namespace bf {
namespace {

constexpr std::array<std::pair<BuildingRecipe::Generator, const char*>, 3> kWords = {{
    {BuildingRecipe::Generator::Universal, "universal"},
    {BuildingRecipe::Generator::BrickWall, "brick_wall"},
    {BuildingRecipe::Generator::Building, "building"},
}};

}  // namespace

const char* generatorWord(BuildingRecipe::Generator generator) {
    for (auto [g, word] : kWords)
        if (g == generator) return word;
    // Reached for a value without a row in the table; a new generator needs one there.
    return "";
}

std::optional<BuildingRecipe::Generator> generatorFromWord(std::string_view word) {
    for (auto [g, w] : kWords)
        if (word == w) return g;
    // The match is exact, so "Building" with a capital finds nothing.
    return std::nullopt;
}

}  // namespace bf
