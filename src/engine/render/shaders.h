#pragma once
// GLSL bodies of the renderer's programs (see gl_program.h for the version line).

namespace bf::render::shaders {

// Attribute locations shared by the lit and the shadow programs.
constexpr unsigned kPosition = 0;
constexpr unsigned kNormal = 1;
constexpr unsigned kModel = 2;  // a mat4: locations 2 to 5

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;

}  // namespace bf::render::shaders
