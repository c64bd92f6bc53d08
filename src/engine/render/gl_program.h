#pragma once
// Shader programs. Sources are written once for GL 3.3 core and OpenGL ES 3.0:
// the version line (and ES precision) is put in front for the context in use.
#include <epoxy/gl.h>

#include <string>

namespace bf::render {

// Whether the current context is OpenGL ES.
bool contextIsEs();
// Compiles and links; throws std::runtime_error with the driver's log.
GLuint buildProgram(const char* name, const char* vertexBody, const char* fragmentBody);
GLint uniform(GLuint program, const char* name);

}  // namespace bf::render
