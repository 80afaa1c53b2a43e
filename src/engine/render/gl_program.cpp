/*
 * Builds an OpenGL program from vertex and fragment source and owns it until destruction. Build
 * compiles both stages, links them and returns either the program or an error with the driver's
 * log. Uniform locations are looked up by name on first use and then cached. A GL context must be
 * current for these calls, including the destructor when it still owns a program.
 */
#include "engine/render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

// On success the caller owns the shader and has to delete it; on failure it is deleted here, after
// its log has been read.
Result<GLuint> Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        return Status::Error(
            StatusCode::Invalid,
            name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor does not delete the program that has moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        // Locations belong to one linked program, so the cache has to travel with the id.
        locations_ = std::move(other.locations_);
    }
    return *this;
}

Result<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                   const char* fragmentSource) {
    Result<GLuint> vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    if (!vs) return vs.status();
    Result<GLuint> fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        // The vertex shader has already compiled by now and nothing else would release it.
        glDeleteShader(*vs);
        return fs.status();
    }
    GlProgram program;
    program.id_ = glCreateProgram();
    glAttachShader(program.id_, *vs);
    glAttachShader(program.id_, *fs);
    glLinkProgram(program.id_);
    // GL only marks an attached shader for deletion, so both last as long as the program and go
    // with it.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program.id_, GL_LINK_STATUS, &ok);
    // On a failed link the local GlProgram deletes the GL program when it goes out of scope, so
    // the return needs no cleanup.
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program.id_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program.id_, length, nullptr, log.data());
        return Status::Error(StatusCode::Invalid, name + " program link: " + log);
    }
    return program;
}

GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    // A name the program does not use gives -1, which is cached too; GL silently ignores uniform
    // writes to location -1.
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, const Matrix4& m) {
    // glUniform calls write to the program in use, so this one must be bound first. GL_FALSE means
    // no transpose, as GLM already stores matrices by column.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
