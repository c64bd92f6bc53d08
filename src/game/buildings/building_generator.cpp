/*
 * Copies one template to each child tagged "brick", turns the copy by the height of the
 * placeholder's vertex 0 and destroys the placeholder. The template's mesh is checked per
 * placeholder, so a building without tagged children never reads it. A rigid body is not required
 * here.
 */
#include "game/buildings/building_generator.h"

#include <stdexcept>

#include "engine/core/scene.h"
#include "game/buildings/block_orientation.h"
#include "game/buildings/vocabulary.h"

namespace bf {

void BuildingGenerator::onStart() {
    BuildBlocks();
    scene()->destroy(*this);
}

void BuildingGenerator::BuildBlocks() {
    if (!baseBlock) throw std::runtime_error("no template for bricks");
    const GameObject& blockTemplate = *baseBlock;
    Scene& s = *scene();
    GameObject& building = gameObject();
    for (size_t i = 0; i < building.childCount(); ++i) {
        GameObject& placeholder = building.child(i);
        if (placeholder.tag() != vocab::kTagBrick) continue;

        const Vec3 t0 = vertexZero(blockTemplate, "block template");
        const Vec3 p0 = vertexZero(placeholder, "placeholder");
        GameObject& block = copyAtPlaceholder(s, blockTemplate, placeholder);

        const Vec3 v = placeholderVertex(placeholder, p0);
        const Vec2 hP = horizontal(v);
        // A height of 0.5 gives Euler(90, yaw, 0); 0 or -0.5 gives the upright Euler(0, yaw, 0).
        if (v.y > 0)
            block.setRotation(tiltedRotation(blockTemplate, t0, {90, 0}, hP));
        else
            block.setRotation(uprightRotation(blockTemplate, t0, hP));
        s.destroy(placeholder);
    }
}

}  // namespace bf
