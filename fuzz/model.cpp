// glTF import and building generation: a model is refused with a ModelError or becomes a
// building whose blocks stand in the scene after its first frame.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/model/model_import.h"
#include "engine/physics/physics.h"
#include "game/scene/block_templates.h"
#include "game/scene/building_level.h"

using namespace bf;

namespace {

const BlockTemplates& templates() {
    static const BlockTemplates t = makeBlockTemplates();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (log::setSink([](log::Level, std::string_view) {}), true);
    (void)quiet;
    std::unique_ptr<GameObject> building;
    try {
        building = loadModelFromMemory(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const ModelError&) {
        return 0;
    }
    if (countPlaceholders(*building) > vocab::kMaxBuildingBlocks) return 0;
    attachGenerator(*building, templates());
    Scene scene;
    scene.setService(std::make_unique<PhysicsWorld>(scene));
    placeBuilding(scene, *building);
    scene.frame(0.02f);
    scene.frame(0.02f);
    return 0;
}
