#pragma once
// Internal to the renderer: a linked GLSL program with cached uniform locations.

#include <GL/glew.h>

#include <string>
#include <unordered_map>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Fails with Invalid and the compiler's log when a stage does not compile or link.
    static Result<GlProgram> Build(const std::string& name, const char* vertexSource,
                                   const char* fragmentSource);

    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // -1 for a uniform the compiler optimised away (setting it is then a no-op).
    GLint Location(const char* name);

    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, Vector2 v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, Vector4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Matrix4& m);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// GLSL sources of the renderer's programs (shaders.cpp).
namespace shaders {
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
extern const char* const LINE_VERTEX;
extern const char* const LINE_FRAGMENT;
extern const char* const BACKGROUND_VERTEX;
extern const char* const BACKGROUND_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;
}  // namespace shaders

}  // namespace engine
