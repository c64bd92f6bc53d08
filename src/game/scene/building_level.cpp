/*
 * Turns a model file into a building template and places copies of it. Loading imports the model,
 * counts the children the recipe's generator would take, and attaches that generator only if the
 * count is within the limit. countPlaceholders and attachGenerator switch on the same recipe, so a
 * new kind of generator needs a case in both.
 */
#include "game/scene/building_level.h"

#include "engine/model/model_import.h"
#include "game/buildings/brick_wall_generator.h"
#include "game/buildings/building_generator.h"
#include "game/buildings/universal_building_generator.h"

namespace bf {

std::unique_ptr<GameObject> loadBuildingTemplate(const std::string& modelPath,
                                                 const BlockTemplates& templates,
                                                 const BuildingRecipe& recipe) {
    auto building = loadModel(modelPath);
    // A count equal to the limit still passes. On a throw the imported model is freed with its
    // unique_ptr.
    if (const int blocks = countPlaceholders(*building, recipe); blocks > vocab::kMaxBuildingBlocks)
        throw ModelError("model '" + modelPath + "': " + std::to_string(blocks) +
                         " blocks, more than the " + std::to_string(vocab::kMaxBuildingBlocks) +
                         " a building may have");
    attachGenerator(*building, templates, recipe);
    return building;
}

int countPlaceholders(const GameObject& building, const BuildingRecipe& recipe) {
    using vocab::nameHas;
    int n = 0;
    // Only direct children are looked at, and each adds 0 or 1: a child that is tagged and also
    // has a matching name still counts once.
    for (const auto& child : building.children()) {
        const std::string& name = child->name;
        const bool tagged = child->tag() == vocab::kTagBrick;
        switch (recipe.generator) {
            case BuildingRecipe::Generator::Universal:
                n += vocab::blockKindOf(name).has_value();
                break;
            case BuildingRecipe::Generator::BrickWall:
                n += tagged || nameHas(name, vocab::kNameBrick) || nameHas(name, vocab::kNameBlock);
                break;
            case BuildingRecipe::Generator::Building:
                n += tagged;
                break;
        }
    }
    return n;
}

void attachGenerator(GameObject& building, const BlockTemplates& templates,
                     const BuildingRecipe& recipe) {
    switch (recipe.generator) {
        case BuildingRecipe::Generator::Universal: {
            auto& g = building.add<UniversalBuildingGenerator>();
            // This generator gets a template for each kind and ignores recipe.block; the other two
            // build from that one block alone.
            for (const auto& k : vocab::kBlockKinds) g.templateOf(k.kind) = templates.of(k.kind);
            break;
        }
        case BuildingRecipe::Generator::BrickWall:
            building.add<BrickWallGenerator>().baseBlock = templates.of(recipe.block);
            break;
        case BuildingRecipe::Generator::Building:
            // It keeps the template's body as it is: the frozen one stands still until welded.
            building.add<BuildingGenerator>().baseBlock = templates.frozen(recipe.block);
            break;
    }
}

GameObject& placeBuilding(Scene& scene, const GameObject& buildingTemplate) {
    vocab::nameBuildingLayers(scene);
    return scene.instantiate(buildingTemplate, Vec3::zero(), Quat::identity());
}

// Goes by the tag alone, so before a placed building's first frame any active placeholders that
// bear the tag are counted too.
size_t countBlocks(const Scene& scene) { return scene.findAllWithTag(vocab::kTagBrick).size(); }

}  // namespace bf
