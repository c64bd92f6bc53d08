/*
 * Holds the table of surface looks and finds a row by name. Gathered meshes carry the row number,
 * so the search by name is done once per mesh while gathering, not while drawing.
 */
#include "engine/render/materials.h"

namespace bf::render {

const std::vector<Material>& materials() {
    static const std::vector<Material> table = {
        {"default", {0.80f, 0.80f, 0.80f, 1}, 0.10f, 16, false, Pattern::None},
        {"plaster", {0.93f, 0.88f, 0.78f, 1}, 0.05f, 8, false, Pattern::None},
        {"concrete", {0.62f, 0.62f, 0.60f, 1}, 0.05f, 8, false, Pattern::None},
        {"wood", {0.62f, 0.42f, 0.24f, 1}, 0.15f, 24, false, Pattern::None},
        {"glass", {0.60f, 0.80f, 0.90f, 0.35f}, 0.90f, 96, true, Pattern::None},
        {"metal", {0.55f, 0.57f, 0.60f, 1}, 0.70f, 64, false, Pattern::None},
        {"sphere", {0.25f, 0.25f, 0.28f, 1}, 0.60f, 48, false, Pattern::None},
        {"rocket", {0.80f, 0.20f, 0.15f, 1}, 0.40f, 32, false, Pattern::None},
        {"ground", {0.42f, 0.55f, 0.33f, 1}, 0.02f, 4, false, Pattern::Checker},
    };
    return table;
}

// Exact match in table order. A name not found gives 0, so "default" has to stay the first row.
int materialIndex(const std::string& name) {
    const auto& t = materials();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].name == name) return int(i);
    return 0;
}

}  // namespace bf::render
