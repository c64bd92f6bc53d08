#pragma once
// glTF 2.0 models (.gltf with its buffers, or .glb) as template objects: a
// root object whose direct children are the top-level nodes of the model's
// scene, in file order, each with its name, transform, mesh and material
// name, its tag (the custom property "tag" of the node's extras), and its own
// child nodes below it. The result lives outside any scene;
// copy it with Scene::instantiate.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"

namespace bf {

struct ModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a model may ask for. The largest level's file is under 1 MB, its nodes one level deep.
inline constexpr size_t kMaxModelBytes = size_t(64) << 20;  // the file and its buffers
inline constexpr int kMaxNodeDepth = 64;
inline constexpr size_t kMaxModelElements = 4000000;  // vertices and indices read, all meshes

// Throws ModelError with the file name and the reason when the file cannot be
// read or is not a model we can use.
std::unique_ptr<GameObject> loadModel(const std::string& path);

// The same from bytes in memory; `name` names the root and the errors.
// External buffers are not allowed here.
std::unique_ptr<GameObject> loadModelFromMemory(const std::string& bytes, const std::string& name);

}  // namespace bf
