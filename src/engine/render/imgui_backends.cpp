// Dear ImGui's SDL2 and OpenGL 3 backends, built from the package's sources
// with GL loaded through libepoxy (the backend's own loader trips UBSan).
#include <epoxy/gl.h>
#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#include <imgui_impl_opengl3.cpp>
#include <imgui_impl_sdl.cpp>
