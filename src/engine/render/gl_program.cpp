/*
 * Builds GL programs from shader bodies that carry no version line of their own. buildProgram
 * compiles both stages, links them and frees what it made before throwing, so a failed build
 * leaves no GL objects behind. A GL context must be current.
 */
#include "engine/render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace bf::render {
namespace {

std::string header(bool es, bool fragment) {
    if (!es) return "#version 330 core\n";
    std::string h = "#version 300 es\nprecision highp float;\n";
    // ES gives sampler2DShadow no default precision, so a fragment shader using it would not
    // compile without this.
    if (fragment) h += "precision highp sampler2DShadow;\n";
    return h;
}

GLuint compile(const char* name, GLenum kind, const char* body) {
    std::string src = header(contextIsEs(), kind == GL_FRAGMENT_SHADER) + body;
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so data() is a valid string when the driver has no log.
        std::vector<char> log(size_t(len > 0 ? len : 1));
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader ") + name +
                                 (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log.data());
    }
    return s;
}

}  // namespace

bool contextIsEs() { return !epoxy_is_desktop_gl(); }

GLuint buildProgram(const char* name, const char* vertexBody, const char* fragmentBody) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = 0;
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are just flagged here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
    }
    return p;
}

// Gives -1 for a name the linked program doesn't use; glUniform calls ignore that location.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace bf::render
