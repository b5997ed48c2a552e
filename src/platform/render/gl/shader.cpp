/*
 * Turns a pair of GLSL sources into a linked program and remembers its uniform locations. build()
 * puts a common header before each source, compiles both stages, links them, and only then
 * replaces the program held so far. Every failure deletes the GL objects made up to that point and
 * returns the driver's log as text.
 */
#include "platform/render/gl/shader.h"

#include <sstream>
#include <vector>

namespace sw::gl {

namespace {

// GLSL wants the version line first, so sources must not bring their own. kHeaderLines must equal
// the newlines here, or the numbered listing drifts from the driver's line numbers.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr int kHeaderLines = 3;

std::string numbered(const std::string& source) {
    std::istringstream in(source);
    std::ostringstream out;
    std::string line;
    // The source's first line is printed as 4, the number the driver gives it after the three
    // header lines.
    for (int n = kHeaderLines + 1; std::getline(in, line); ++n)
        out << n << ": " << line << '\n';
    return out.str();
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    std::string full = kHeader + source;
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0)
        glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& name, const std::string& vertexSource,
                          const std::string& fragmentSource, std::string& error) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vs == 0) {
        error = "shader \"" + name + "\": the vertex stage does not compile:\n" + log + "\n" +
                numbered(vertexSource);
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fs == 0) {
        glDeleteShader(vs);
        error = "shader \"" + name + "\": the fragment stage does not compile:\n" + log + "\n" +
                numbered(fragmentSource);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        error = "shader \"" + name + "\": the stages do not link:\n" + text.data();
        return false;
    }
    // Reached only after a successful link, so a failed rebuild leaves an earlier program and its
    // locations usable.
    if (program_ != 0)
        glDeleteProgram(program_);
    program_ = program;
    uniforms_.clear();
    return true;
}

GLint ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    GLint location = program_ != 0 ? glGetUniformLocation(program_, name) : -1;
    // A missing uniform is remembered as −1 too, which spares asking the driver again.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace sw::gl
