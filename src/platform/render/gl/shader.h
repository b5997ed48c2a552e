// Internal to the GL renderer: a linked GLSL ES 3.00 program with its uniform locations looked up
// by name. Compile and link failures come back as one message naming the program, the stage and the
// driver's log, with the source lines numbered, never as an abort.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/gl/gles.h"

namespace sw::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Builds the program from the two stages' sources (without the version line, which is added
    // here). On failure `error` says what went wrong and the program stays empty.
    bool build(const std::string& name, const std::string& vertexSource,
               const std::string& fragmentSource, std::string& error);

    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    // −1 for a uniform the program does not have (the driver ignores sets to −1).
    GLint uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace sw::gl
