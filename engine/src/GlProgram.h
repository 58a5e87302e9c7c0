#pragma once
// A linked OpenGL shader program made from a vertex and a fragment shader's source. Needs a current
// OpenGL 3.3 context for its whole life; the GL types stay in the source file.
#include <string>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure returns false and puts the driver's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    /// Location of a uniform (-1 when the program has none by that name).
    int Uniform(const char* name) const;
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace engine
