/*
 * Maps the small ids that callers hold to GL objects and keeps the state a frame hands from pass
 * to pass. A pass turns an id into its record with SlotPool::Get, which gives null once the
 * resource has been removed, so stale ids are skipped and not drawn. Impl also carries the current
 * framebuffer, the counters and the scratch vertex vectors, which makes a pass neither reentrant
 * nor usable on two threads. The records are plain GL names and sizes: dropping one frees nothing
 * on the GL side.
 */
#pragma once
// Internal to the renderer: GL resource records and the state shared by the frame, scene
// and interface passes (renderer.cpp, scene_pass.cpp, ui_pass.cpp, text_cache.cpp).

#include <GL/glew.h>

#include <array>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"

namespace engine {

// Slots with generations: ids of destroyed resources never resolve again.
template <class T, class Id>
class SlotPool {
  public:
    // Takes the most recently freed slot first. Remove has already raised that slot's generation:
    // after {3, 1} is removed, the next Add can return {3, 2}, while the old {3, 1} gives null.
    Id Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
            slots_[index].value = std::move(value);
            slots_[index].live = true;
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({std::move(value), 1, true});
        }
        return Id{index, slots_[index].generation};
    }
    // The pointer goes into slots_, so an Add that grows the vector leaves it dangling. Don't keep
    // it across an Add.
    T* Get(Id id) {
        if (!id.IsValid() || id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.live && s.generation == id.generation ? &s.value : nullptr;
    }
    const T* Get(Id id) const { return const_cast<SlotPool*>(this)->Get(id); }
    // Only retires the slot. The value stays in place until the slot is reused, so the GL objects
    // it names have to be deleted separately. Removing the same id twice returns false and doesn't
    // free the slot twice.
    bool Remove(Id id) {
        if (!Get(id)) return false;
        Slot& s = slots_[id.index];
        s.live = false;
        ++s.generation;
        // Generation 0 is skipped on wraparound, so no id is ever handed out with it; new slots
        // start at 1.
        if (s.generation == 0) s.generation = 1;
        free_.push_back(id.index);
        return true;
    }
    // Visits slots in index order. The callback must not call Add, which could reallocate the
    // vector being walked.
    template <class F>
    void ForEachLive(F&& f) {
        for (Slot& s : slots_) {
            if (s.live) f(s.value);
        }
    }

  private:
    struct Slot {
        T value;
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Counts indices, not triangles; the scene pass divides by 3 for its statistics.
    GLsizei indexCount = 0;
    Bounds bounds;
};

struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool flippedRows = false;  // rendered by GL: row 0 is the bottom
    TextureOptions options;
};

struct GlTarget {
    GLuint fbo = 0;
    TextureId texture;
    int width = 0, height = 0;
};

// The multisampled colour + depth buffers a frame is drawn into.
struct FrameBuffers {
    GLuint fbo = 0, color = 0, depth = 0;
    uint64_t lastFrame = 0;
};

// Equality compares all three fields, so the same text with another style or wrap width is another
// entry.
struct TextKey {
    std::string text;
    TextStyle style;
    float wrapWidth = 0;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    size_t operator()(const TextKey& k) const noexcept;
};

struct CachedText {
    TextureId texture;  // none for text without glyphs
    int width = 0, height = 0, pad = 0;
    uint64_t lastFrame = 0;
};

// Vertex of the interface pass (see the UI shaders for the meaning of each field).
struct UiVertex {
    Vector2 pos, local, half;
    Vector4 shape;  // radius, border, blur, kind
    Vector4 color, color2;
    Vector2 uv;
    Vector4 fill;
};

enum UiKind { UI_SHAPE = 0, UI_SHADOW = 1, UI_IMAGE = 2, UI_TEXT = 3 };

struct Renderer::Impl {
    RendererOptions options;
    int samples = 0;
    SlotPool<GlMesh, MeshId> meshes;
    SlotPool<GlTexture, TextureId> textures;
    SlotPool<GlTarget, RenderTargetId> targets;
    // Indexed by the BuiltinMesh value, so its length has to grow with that enum.
    std::array<MeshId, 11> builtins{};
    std::unordered_map<std::string, TextureId> sprites;
    TextureId white;

    GlProgram lit, depth, line, background, ui;
    GLuint instanceBuffer = 0;
    GLuint lineVao = 0, lineVbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;

    // A std::map keeps its entries' addresses when others are added, so a pointer to one stays
    // usable until that entry itself is erased.
    std::map<std::pair<int, int>, FrameBuffers> frameBuffers;
    GLuint resolveFbo = 0, resolveColor = 0;
    int resolveWidth = 0, resolveHeight = 0;

    bool inFrame = false;
    int frameWidth = 0, frameHeight = 0;
    RenderTargetId frameTarget;
    FrameBuffers* current = nullptr;
    FrameStats stats;
    FrameStats lastStats;
    uint64_t frameIndex = 0;
    bool reportedGlError = false;

    std::unique_ptr<TextRasterizer> text;
    std::unordered_map<TextKey, CachedText, TextKeyHash> textCache;

    std::vector<UiVertex> uiVertices;
    // The scene pass clears and refills this for each polyline, keeping the capacity.
    std::vector<Vector4> lineVertices;  // pairs: position (w = 1), colour

    // renderer.cpp
    void UploadMesh(GlMesh& mesh, const MeshData& data);
    GLuint CreateGlTexture(const Image& image, const TextureOptions& options);
    FrameBuffers& BuffersFor(int width, int height);
    void EnsureResolve(int width, int height);
    // scene_pass.cpp
    void DrawScene(const SceneView& view, const DrawList3D& list);
    // ui_pass.cpp
    void DrawUi(const DrawList2D& list);
    // text_cache.cpp
    const CachedText& Text(const std::string& text, const TextStyle& style, float wrapWidth);
    void TrimTextCache();
};

}  // namespace engine
