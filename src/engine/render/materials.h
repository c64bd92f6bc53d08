#pragma once
// The material table: how each material name a MeshRenderer carries is drawn.
#include <string>
#include <vector>

#include "engine/core/particles.h"

namespace bf::render {

enum class Pattern { None, Checker };

struct Material {
    std::string name;
    Colour colour;           // sRGB; alpha below 1 only for transparent materials
    float specular = 0.1f;   // strength of the sun's highlight
    float shininess = 16;
    bool transparent = false;
    Pattern pattern = Pattern::None;
};

const std::vector<Material>& materials();
// Index into materials(); unknown names draw as "default".
int materialIndex(const std::string& name);
inline const Material& material(int index) { return materials()[size_t(index)]; }

}  // namespace bf::render
