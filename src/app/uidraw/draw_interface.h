#pragma once
// Draws the scene's interface with Dear ImGui draw lists. The window loop calls,
// once per frame after the scene's frame:
//
//   if (uidraw::prepareInterfaceFonts(scene, size)) { re-upload the font texture }
//   ImGui::NewFrame();
//   uidraw::drawInterface(scene, ImGui::GetBackgroundDrawList(), size);
//   ... other ImGui windows ...
//   ImGui::Render();
//
// `size` is the window's drawable size in pixels, the same size the Input
// service reports, so touches and pictures agree.
#include "engine/core/math.h"

struct ImDrawList;

namespace bf {
class Scene;
}

namespace bf::uidraw {

// Builds or grows the ImGui font atlas so that every text on screen has a font
// of exactly its pixel size. Must run outside an ImGui frame. True when the
// atlas changed: with the OpenGL 3 backend, call
// ImGui_ImplOpenGL3_DestroyFontsTexture() and ImGui_ImplOpenGL3_CreateFontsTexture().
bool prepareInterfaceFonts(Scene& scene, Vec2 screenSize);

void drawInterface(Scene& scene, ImDrawList* drawList, Vec2 screenSize);

}  // namespace bf::uidraw
