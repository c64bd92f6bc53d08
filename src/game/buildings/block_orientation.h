#pragma once
// How the generators read a placeholder's orientation from mesh vertex 0.
// A probe is the template turned by Euler(x, 0, z) about the world origin;
// its vertex 0 is computed straight from the template's vertex 0 and scale,
// which gives what a probe copy at the origin would read, without the copy.
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/math.h"

namespace bf {

struct ProbeRotation {
    float x = 0, z = 0;  // Euler(x, 0, z)
};

// Tried in this order; the first equal height wins.
inline constexpr std::array<ProbeRotation, 6> kSixProbes = {
    {{0, 0}, {180, 0}, {90, 0}, {-90, 0}, {0, 90}, {0, -90}}};
inline constexpr std::array<ProbeRotation, 3> kThreeProbes = {{{0, 0}, {90, 0}, {0, 90}}};

// Vertex 0 of the object's mesh. Throws when the object has no mesh or the
// mesh has no vertex: that is broken scene data, and building stops there.
Vec3 vertexZero(const GameObject& object, const char* role);

// The template's vertex 0 scaled by its own scale and turned by the probe
// rotation about the world origin.
Vec3 probeVertex(const GameObject& blockTemplate, Vec3 vertex0, ProbeRotation probe);

// The placeholder's vertex 0 through its world transform, as if the
// placeholder stood at the world origin (its rotation and scale kept).
Vec3 placeholderVertex(const GameObject& placeholder, Vec3 vertex0);

// Heights compared at four decimals, rounded in double precision.
inline bool sameHeight(float a, float b) { return round4(double(a)) == round4(double(b)); }

// A copy of the template at the placeholder's position and rotation relative
// to its parent, taken as world values, at the top level of the scene.
GameObject& copyAtPlaceholder(Scene& scene, const GameObject& blockTemplate,
                              const GameObject& placeholder);
// The same, its rigid body frozen on all six axes and kinematic. Throws when
// the template has no rigid body.
GameObject& frozenCopyAtPlaceholder(Scene& scene, const GameObject& blockTemplate,
                                    const GameObject& placeholder);
// Throws unless the template has a rigid body (checked before anything is made).
void requireBody(const GameObject& blockTemplate);

// Index of the first probe height equal to `height`, or the count when none is.
template <size_t N>
size_t tiltClass(float height, const std::array<float, N>& probeHeights) {
    size_t i = 0;
    while (i < N && !sameHeight(height, probeHeights[i])) ++i;
    return i;
}

// Euler(0, yaw0, 0): yaw0 turns the placeholder's heading hP onto the
// template's own vertex 0 heading.
Quat uprightRotation(const GameObject& blockTemplate, Vec3 vertex0, Vec2 hP);
// Euler(probe.x, yaw, probe.z): yaw turns hP onto the heading of vertex 0 of
// the template under the probe rotation.
Quat tiltedRotation(const GameObject& blockTemplate, Vec3 vertex0, ProbeRotation probe, Vec2 hP);

// Steps shared by the universal and brick wall generators: checks the data
// (before anything is made), measures the probe heights unless ready, makes
// the frozen copy and turns it by the first probe whose height matches the
// placeholder's vertex 0. Returns the block and that probe's index, or N when
// none matched (the block then keeps the placeholder's rotation).
template <size_t N>
std::pair<GameObject*, size_t> placeByProbes(Scene& scene, const GameObject& blockTemplate,
                                             const GameObject& placeholder,
                                             const std::array<ProbeRotation, N>& probes,
                                             std::array<float, N>& probeHeights,
                                             bool& probesReady) {
    const Vec3 t0 = vertexZero(blockTemplate, "block template");
    requireBody(blockTemplate);
    const Vec3 p0 = vertexZero(placeholder, "placeholder");
    if (!probesReady) {
        for (size_t i = 0; i < N; ++i) probeHeights[i] = probeVertex(blockTemplate, t0, probes[i]).y;
        probesReady = true;
    }
    GameObject& block = frozenCopyAtPlaceholder(scene, blockTemplate, placeholder);
    const Vec3 v = placeholderVertex(placeholder, p0);
    const Vec2 hP = horizontal(v);
    const size_t tilt = tiltClass(v.y, probeHeights);
    if (tilt == 0)
        block.setRotation(uprightRotation(blockTemplate, t0, hP));
    else if (tilt < N)
        block.setRotation(tiltedRotation(blockTemplate, t0, probes[tilt], hP));
    return {&block, tilt};
}

// What the generator writes for a placeholder whose tilt it cannot find.
std::string noRotationLine();

}  // namespace bf
