#pragma once
// Whole blocks standing in the scene, leaving out those of the showcase's
// building behind the main menu: what is left of the levels played.
#include <set>

#include "engine/core/scene.h"
#include "game/buildings/generated_blocks.h"
#include "game/buildings/vocabulary.h"
#include "game/menu/menu_actions.h"
#include "game/scene/main_scene.h"

namespace bf::test {

inline size_t levelBlocks(const Scene& scene, const MainScene& main) {
    std::set<const GameObject*> menu;
    if (const MenuActions* showcase = main.menu.showcase.get())
        if (const GameObject* copy = showcase->menuBuildingCopy.get())
            if (const auto* made = copy->get<GeneratedBlocks>())
                for (const auto& b : made->blocks) menu.insert(b.get());
    size_t n = 0;
    for (const GameObject* b : scene.findAllWithTag(vocab::kTagBrick)) n += menu.count(b) ? 0 : 1;
    return n;
}

}  // namespace bf::test
