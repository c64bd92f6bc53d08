#pragma once
// Buildings from model files. A building template is the imported model with
// a UniversalBuildingGenerator aimed at the six block templates; every copy
// of it placed in a scene turns itself into blocks at its first frame.
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "game/scene/block_templates.h"

namespace bf {

// Reads the model (glTF 2.0) and attaches the generator. Throws ModelError
// (engine/model/model_import.h) when the file cannot be used, or has more
// than vocab::kMaxBuildingBlocks blocks. The templates must outlive the
// result's copies' first frame.
std::unique_ptr<GameObject> loadBuildingTemplate(const std::string& modelPath,
                                                 const BlockTemplates& templates);

// The blocks a building model will generate: its direct children named as a block kind.
int countPlaceholders(const GameObject& building);

// Gives a building object a generator configured with the templates.
void attachGenerator(GameObject& building, const BlockTemplates& templates);

// A copy of the building template at the world origin; it builds itself in
// the next frame (blocks exist after it, placeholders are gone).
GameObject& placeBuilding(Scene& scene, const GameObject& buildingTemplate);

// Whole blocks standing in the scene: active objects tagged "brick".
size_t countBlocks(const Scene& scene);

}  // namespace bf
