/*
 * Copies block templates to where placeholders stand and works out rotations for them. The
 * rotations rest on one mesh vertex, the first: its horizontal direction on the template is
 * compared with a given direction hP, and the signed angle between them becomes the turn about y.
 * Each copy is recorded with the placeholder's parent.
 */
#include "game/buildings/block_orientation.h"

#include <stdexcept>

#include "engine/core/mesh.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/generated_blocks.h"

namespace bf {

// Throws when there is no vertex to return; role and the object's name only go into the message.
Vec3 vertexZero(const GameObject& object, const char* role) {
    auto* filter = object.get<MeshFilter>();
    if (!filter || !filter->mesh)
        throw std::runtime_error(std::string(role) + " '" + object.name + "' has no mesh");
    if (filter->mesh->vertices.empty())
        throw std::runtime_error(std::string(role) + " '" + object.name + "' has an empty mesh");
    return filter->mesh->vertices[0];
}

// Applies the template's scale and the probe's tilt with no translation and no turn about y, as
// that turn is what tiltedRotation solves for.
Vec3 probeVertex(const GameObject& blockTemplate, Vec3 vertex0, ProbeRotation probe) {
    Mat4 m = Mat4::trs(Vec3::zero(), Quat::euler(probe.x, 0, probe.z), blockTemplate.localScale());
    return m.transformPoint(vertex0);
}

Vec3 placeholderVertex(const GameObject& placeholder, Vec3 vertex0) {
    return placeholder.localToWorld().transformVector(vertex0);
}

GameObject& copyAtPlaceholder(Scene& scene, const GameObject& blockTemplate,
                              const GameObject& placeholder) {
    GameObject& block = scene.instantiate(blockTemplate, placeholder.localPosition(),
                                          placeholder.localRotation());
    // A placeholder without a parent still gets its copy, but nothing records it.
    if (GameObject* building = placeholder.parent()) recordGeneratedBlock(*building, block);
    return block;
}

void requireBody(const GameObject& blockTemplate) {
    if (!blockTemplate.get<RigidBody>())
        throw std::runtime_error("block template '" + blockTemplate.name + "' has no rigid body");
}

GameObject& frozenCopyAtPlaceholder(Scene& scene, const GameObject& blockTemplate,
                                    const GameObject& placeholder) {
    // Checked before copying, so a template without a body throws before the scene gains an
    // object, and the body fetched below can be used directly.
    requireBody(blockTemplate);
    GameObject& block = copyAtPlaceholder(scene, blockTemplate, placeholder);
    auto* body = block.get<RigidBody>();
    body->setConstraints(FreezeAll);
    body->setKinematic(true);
    return block;
}

Quat uprightRotation(const GameObject& blockTemplate, Vec3 vertex0, Vec2 hP) {
    const Vec2 hT = horizontal(blockTemplate.transformPoint(vertex0));
    return Quat::euler(0, signedAngle(hP, hT), 0);
}

Quat tiltedRotation(const GameObject& blockTemplate, Vec3 vertex0, ProbeRotation probe, Vec2 hP) {
    const Vec2 hU = horizontal(probeVertex(blockTemplate, vertex0, probe));
    // Reuses the probe's x and z, so the angle measured under that tilt belongs to the final
    // rotation.
    return Quat::euler(probe.x, signedAngle(hP, hU), probe.z);
}

std::string noRotationLine() {
    return std::string(43, '!') + " Блок без поворота" + std::string(52, '!');
}

}  // namespace bf
