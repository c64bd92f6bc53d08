#pragma once
// A building as the authoring tool lays it out: its top-level parts in
// file order, in our own (left-handed) frame. The glTF writer mirrors them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/building_recipe.h"

namespace bf::author {

// How a placeholder's turn reaches the file.
enum class Bake {
    Node,   // in the node's rotation; the mesh is the block's own
    Baked,  // in the vertices; the node is not turned
    Split,  // tilt in the vertices, heading in the node
};

struct Part {
    std::string name;
    Vec3 position;
    // Placeholders: the block kind, its turn as Euler(tiltX, yaw, tiltZ) and
    // how that turn is written.
    std::optional<vocab::BlockKind> kind;
    float tiltX = 0, yaw = 0, tiltZ = 0;
    Bake bake = Bake::Node;
    std::string tag;  // carried in the node's custom properties when set
    // Other parts: their own mesh, written unturned.
    std::shared_ptr<const Mesh> mesh;
    std::string material;
};

struct BuildingParts {
    std::vector<Part> parts;
    BuildingRecipe recipe;  // the generator that will build it
    // Parts that the recipe's generator turns into blocks.
    int blockCount() const;
};

}  // namespace bf::author
