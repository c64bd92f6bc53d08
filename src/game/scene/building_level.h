#pragma once
// Buildings from model files. A building template is the imported model with
// its generator (by default a UniversalBuildingGenerator aimed at the six
// block templates); every copy of it placed in a scene turns itself into
// blocks at its first frame.
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "game/scene/block_templates.h"
#include "game/scene/building_recipe.h"

namespace bf {

// Reads the model (glTF 2.0) and attaches the generator. Throws ModelError
// (engine/model/model_import.h) when the file cannot be used, or would make
// more than vocab::kMaxBuildingBlocks blocks. The templates must outlive the
// result's copies' first frame.
std::unique_ptr<GameObject> loadBuildingTemplate(const std::string& modelPath,
                                                 const BlockTemplates& templates,
                                                 const BuildingRecipe& recipe = {});

// The blocks the recipe's generator will make of a model: the children it takes as
// placeholders.
int countPlaceholders(const GameObject& building, const BuildingRecipe& recipe = {});

// Gives a building object the recipe's generator, configured with the templates.
void attachGenerator(GameObject& building, const BlockTemplates& templates,
                     const BuildingRecipe& recipe = {});

// A copy of the building template at the world origin; it builds itself in
// the next frame (blocks exist after it, placeholders are gone).
GameObject& placeBuilding(Scene& scene, const GameObject& buildingTemplate);

// Whole blocks standing in the scene: active objects tagged "brick".
size_t countBlocks(const Scene& scene);

}  // namespace bf
