/*
 * Runs the Dear ImGui frame and fills a small window with timing and scene figures. The
 * constructor sets up the context and both backends; after that handle feeds events in, beginFrame
 * opens the frame, draw adds the window when visible is set, and endFrame renders the result
 * through GL. The figures are handed in or read from the scene's services, so a scene without a
 * physics world shows fewer lines.
 */
#include "engine/render/overlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/platform/quality.h"
#include "engine/render/gl_program.h"
#include "engine/render/window.h"
#if BRICKFALL_HAS_PHYSICS
#include "engine/physics/physics.h"
#endif

namespace bf::render {

Overlay::Overlay(const Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext());
    // The GLSL version has to match the context, as in buildProgram.
    ImGui_ImplOpenGL3_Init(contextIsEs() ? "#version 300 es" : "#version 330 core");
}

Overlay::~Overlay() {
    // The backends shut down first, as they still use the ImGui context.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Overlay::handle(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void Overlay::beginFrame(int drawableWidth, int drawableHeight) {
    ImGui_ImplOpenGL3_NewFrame();  // the first one uploads the fonts as they are
    deviceReady_ = true;
    ImGui_ImplSDL2_NewFrame();
    // ImGui draws in drawable pixels, as the interface and touches do.
    ImGuiIO& io = ImGui::GetIO();
    // Set after the SDL backend, which writes its own size here, and before NewFrame, which reads
    // it.
    io.DisplaySize = ImVec2(float(drawableWidth), float(drawableHeight));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
}

void Overlay::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Overlay::reloadFonts() {
    // Before the first frame there is no texture to replace; beginFrame will upload the atlas as
    // it stands then.
    if (!deviceReady_) return;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

void Overlay::draw(const Scene& scene, const RenderStats& render, const FrameTimes& times) {
    if (!visible) return;
    // Bottom left, where the in-level controls leave room.
    ImGui::SetNextWindowPos(ImVec2(8, ImGui::GetIO().DisplaySize.y - 8), ImGuiCond_Always, ImVec2(0, 1));
    ImGui::SetNextWindowBgAlpha(0.55f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("frame", nullptr, flags)) {
        ImGui::Text("frame %.2f ms (%.0f fps)", times.frameMs, times.fps);
#if BRICKFALL_HAS_PHYSICS
        if (auto* world = scene.service<PhysicsWorld>()) {
            PhysicsStats p = world->stats();
            ImGui::Text("physics step %.2f ms", p.lastStepMs);
            ImGui::Text("bodies %d (%d awake), joints %d", p.bodies, p.awakeBodies, p.joints);
        }
#endif
        ImGui::Text("draw %.2f ms, %d draw calls (%d shadow)", render.cpuMs, render.drawCalls,
                    render.shadowDrawCalls);
        ImGui::Text("%d instances, %lld triangles, %d particles", render.instances, render.triangles,
                    render.particles);
        // Shown as -1 when the scene has no Quality service.
        int level = -1;
        if (auto* q = scene.service<platform::Quality>()) level = q->level();
        ImGui::Text("quality %d: shadows %d, MSAA %dx", level, render.shadowMapSize, render.msaaSamples);
    }
    // End must follow Begin also when Begin returns false.
    ImGui::End();
}

}  // namespace bf::render
