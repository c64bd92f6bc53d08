#pragma once
// Small buildings for generator tests: one-vertex templates and placeholders
// whose turn lies either in their vertices or in their rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mesh.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace bf::test {

// Vertex 0 of the worked example: probe heights -0.25, 0.25, -1, 1, 0.5, -0.5.
inline constexpr Vec3 kExampleVertex{0.5f, -0.25f, 1.0f};

inline std::shared_ptr<Mesh> pointMesh(Vec3 v0) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {v0, {0, 0, 0}};
    return m;
}

inline std::unique_ptr<GameObject> makeTemplate(const std::string& name, Vec3 v0 = kExampleVertex,
                                                bool body = true) {
    auto t = std::make_unique<GameObject>(name);
    t->add<MeshFilter>(pointMesh(v0));
    if (body) t->add<RigidBody>();
    return t;
}

enum class TurnIn { Rotation, Vertices };

inline GameObject& addPlaceholder(GameObject& building, const std::string& name, Quat turn,
                                  TurnIn where = TurnIn::Rotation, Vec3 position = {},
                                  Vec3 v0 = kExampleVertex) {
    GameObject& p = building.createChild(name);
    p.setLocalPosition(position);
    if (where == TurnIn::Rotation) {
        p.setLocalRotation(turn);
        p.add<MeshFilter>(pointMesh(v0));
    } else {
        p.add<MeshFilter>(pointMesh(turn * v0));
    }
    p.add<MeshRenderer>();
    return p;
}

// Top-level objects of the scene with the name.
inline std::vector<GameObject*> rootsNamed(const Scene& scene, const std::string& name) {
    std::vector<GameObject*> out;
    for (auto& r : scene.roots())
        if (r->name == name) out.push_back(r.get());
    return out;
}

// Angle between two rotations from the chord between the quaternions, in
// double: precise for nearly equal ones, unlike an arc cosine in float.
inline double degreesApart(Quat a, Quat b) {
    double s = dot(a, b) < 0 ? -1 : 1;
    double dx = a.x - s * b.x, dy = a.y - s * b.y, dz = a.z - s * b.z, dw = a.w - s * b.w;
    double chord = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    return 4 * std::asin(std::min(chord / 2, 1.0)) * 180 / 3.14159265358979;
}

inline ::testing::AssertionResult sameRotation(Quat actual, Quat expected, double degrees = 0.01) {
    double a = degreesApart(actual, expected);
    if (a <= degrees) return ::testing::AssertionSuccess();
    Vec3 e = actual.eulerAngles(), x = expected.eulerAngles();
    return ::testing::AssertionFailure()
           << "rotations differ by " << a << " degrees: got Euler(" << e.x << ", " << e.y << ", "
           << e.z << "), want Euler(" << x.x << ", " << x.y << ", " << x.z << ")";
}

inline ::testing::AssertionResult near3(Vec3 a, Vec3 b, float tol = 1e-4f) {
    if (distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace bf::test
