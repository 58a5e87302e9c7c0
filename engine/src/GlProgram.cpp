/*
 * Compiles two shader sources, links them into one program and owns the resulting GL handle, with
 * 0 standing for none. Build runs both sources through Compile and then links; each failure
 * deletes what was created and leaves the reason in the error string.
 */
#include "GlProgram.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    // The log is cut to 2047 characters plus the terminator.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it once the program goes, so no shader
    // handle needs keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Back to 0 so that the destructor does not delete the program a second time.
    program_ = 0;
    return false;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
