#include "game/scene/building_level.h"

#include "engine/model/model_import.h"
#include "game/buildings/universal_building_generator.h"

namespace bf {

std::unique_ptr<GameObject> loadBuildingTemplate(const std::string& modelPath,
                                                 const BlockTemplates& templates) {
    auto building = loadModel(modelPath);
    if (const int blocks = countPlaceholders(*building); blocks > vocab::kMaxBuildingBlocks)
        throw ModelError("model '" + modelPath + "': " + std::to_string(blocks) +
                         " blocks, more than the " + std::to_string(vocab::kMaxBuildingBlocks) +
                         " a building may have");
    attachGenerator(*building, templates);
    return building;
}

int countPlaceholders(const GameObject& building) {
    int n = 0;
    for (const auto& child : building.children())
        if (vocab::blockKindOf(child->name)) ++n;
    return n;
}

void attachGenerator(GameObject& building, const BlockTemplates& templates) {
    auto& g = building.add<UniversalBuildingGenerator>();
    for (const auto& k : vocab::kBlockKinds) g.templateOf(k.kind) = templates.of(k.kind);
}

GameObject& placeBuilding(Scene& scene, const GameObject& buildingTemplate) {
    vocab::nameBuildingLayers(scene);
    return scene.instantiate(buildingTemplate, Vec3::zero(), Quat::identity());
}

size_t countBlocks(const Scene& scene) { return scene.findAllWithTag(vocab::kTagBrick).size(); }

}  // namespace bf
