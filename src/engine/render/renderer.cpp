// Renderer: creation, resources (meshes, textures, sprites, render targets) and frames.
#include <algorithm>
#include <cstdio>

#include "engine/render/renderer_impl.h"

namespace engine {
namespace {

constexpr GLuint INSTANCE_FLOATS = 20;  // mat4 + colour

// Wires the per-instance data into the vertex array that is currently bound, at locations 3 to 7,
// after the mesh's own 0 to 2. The matrix takes four vec4 slots and the colour the fifth, at byte
// offsets 0, 16, 32, 48 and 64 of an 80 byte stride. The vertex array remembers the buffer's name,
// so instance data can be refilled later without repeating this.
void SetupInstanceAttributes(GLuint instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = INSTANCE_FLOATS * sizeof(float);
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(
            3 + i, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(static_cast<uintptr_t>(i * 4 * sizeof(float))));
        // Advances once per instance; with the default of 0 each vertex would read a different
        // matrix.
        glVertexAttribDivisor(3 + i, 1);
    }
}

MeshData BuiltinData(BuiltinMesh kind) {
    switch (kind) {
        case BuiltinMesh::Box:
            return MakeBox();
        case BuiltinMesh::Sphere:
            return MakeSphere();
        case BuiltinMesh::Cylinder:
            return MakeCylinder();
        case BuiltinMesh::Capsule:
            return MakeCapsule();
        case BuiltinMesh::Cone:
            return MakeCone();
        case BuiltinMesh::Plane:
            return MakePlane();
        case BuiltinMesh::Quad:
            return MakeQuad();
        case BuiltinMesh::Disc:
            return MakeDisc();
        case BuiltinMesh::Ring:
            return MakeRing();
        case BuiltinMesh::Torus:
            return MakeTorus();
        case BuiltinMesh::LowSphere:
            return MakeSphere(10, 6);
    }
    // Reached only by a value that is none of the enumerators above.
    return MakeBox();
}

}  // namespace

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// Needs the GL context still current. Creation can stop half way and destroy the renderer with
// some names still 0; the glDelete calls ignore those, so no case needs its own check.
Renderer::~Renderer() {
    Impl& m = *impl_;
    m.meshes.ForEachLive([](GlMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    });
    m.textures.ForEachLive([](GlTexture& t) { glDeleteTextures(1, &t.id); });
    // Only the framebuffer goes here: a target's colour texture sits in the texture pool and was
    // deleted with it just above.
    m.targets.ForEachLive([](GlTarget& t) { glDeleteFramebuffers(1, &t.fbo); });
    for (auto& [size, fb] : m.frameBuffers) {
        glDeleteFramebuffers(1, &fb.fbo);
        glDeleteRenderbuffers(1, &fb.color);
        glDeleteRenderbuffers(1, &fb.depth);
    }
    const GLuint buffers[] = {m.instanceBuffer, m.lineVbo, m.uiVbo, m.uiIbo};
    glDeleteBuffers(4, buffers);
    const GLuint vaos[] = {m.lineVao, m.uiVao, m.emptyVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteFramebuffers(1, &m.shadowFbo);
    glDeleteTextures(1, &m.shadowTexture);
    glDeleteFramebuffers(1, &m.resolveFbo);
    glDeleteTextures(1, &m.resolveColor);
}

Result<std::unique_ptr<Renderer>> Renderer::Create(const RendererOptions& options) {
    // GLEW's function pointers are null until it has been initialised, and glGetString gives null
    // without a current context. This comes before the Renderer is made, because its destructor
    // calls GL.
    if (glGenVertexArrays == nullptr || glGetString(GL_VERSION) == nullptr) {
        return Status::Error(
            StatusCode::Unavailable,
            "Renderer: no current OpenGL 3.3 context (create an engine::Window first)");
    }
    std::unique_ptr<Renderer> r(new Renderer());
    Impl& m = *r->impl_;
    m.options = options;

    Result<std::unique_ptr<TextRasterizer>> text = TextRasterizer::Create(options.fonts);
    if (!text) return text.status();
    m.text = std::move(*text);

    struct Source {
        GlProgram* program;
        const char* name;
        const char* vs;
        const char* fs;
    };
    const Source sources[] = {
        {&m.lit, "lit", shaders::LIT_VERTEX, shaders::LIT_FRAGMENT},
        {&m.depth, "depth", shaders::DEPTH_VERTEX, shaders::DEPTH_FRAGMENT},
        {&m.line, "line", shaders::LINE_VERTEX, shaders::LINE_FRAGMENT},
        {&m.background, "background", shaders::BACKGROUND_VERTEX, shaders::BACKGROUND_FRAGMENT},
        {&m.ui, "ui", shaders::UI_VERTEX, shaders::UI_FRAGMENT},
    };
    // A failed build returns at once; `r` then goes out of scope and its destructor releases what
    // exists so far.
    for (const Source& s : sources) {
        Result<GlProgram> p = GlProgram::Build(s.name, s.vs, s.fs);
        if (!p) return p.status();
        *s.program = std::move(*p);
    }

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Capped by what the driver offers: a request for 8 with a limit of 4 gives 4. A request of 1
    // or less gives 0.
    m.samples =
        options.msaaSamples > 1 ? std::min(options.msaaSamples, static_cast<int>(maxSamples)) : 0;
    // A driver limit of 1 would leave one sample, which is no multisampling, so it becomes 0 as
    // well.
    if (m.samples < 2) m.samples = 0;

    // Must exist before the first CreateMesh, since UploadMesh records this name in every new
    // vertex array.
    glGenBuffers(1, &m.instanceBuffer);
    // Each mesh is stored at the numeric value of its enumerator, and Builtin() indexes by the
    // same value. The array size and the enumerators have to stay in step.
    for (int i = 0; i < static_cast<int>(m.builtins.size()); ++i) {
        m.builtins[i] = r->CreateMesh(BuiltinData(static_cast<BuiltinMesh>(i)));
    }
    m.white = r->CreateTexture(Image(1, 1, {255, 255, 255, 255}), {true, false, false});

    // Polylines: interleaved position (vec4) and colour (vec4).
    glGenVertexArrays(1, &m.lineVao);
    glGenBuffers(1, &m.lineVbo);
    glBindVertexArray(m.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.lineVbo);
    glEnableVertexAttribArray(0);
    // Reads three of the four position floats; the fourth is skipped, which is why the colour
    // starts at float 4 and a vertex spans 8 floats (32 bytes).
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));

    // Interface quads.
    glGenVertexArrays(1, &m.uiVao);
    glGenBuffers(1, &m.uiVbo);
    glGenBuffers(1, &m.uiIbo);
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // uiVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.uiIbo);
    struct Field {
        GLint size;
        size_t offset;
    };
    // The place in this table is the attribute location: `pos` is 0 and `fill` is 7. Reordering
    // entries changes which shader input gets which field, while offsetof follows any change to
    // the struct's layout by itself.
    const Field fields[] = {{2, offsetof(UiVertex, pos)},   {2, offsetof(UiVertex, local)},
                            {2, offsetof(UiVertex, half)},  {4, offsetof(UiVertex, shape)},
                            {4, offsetof(UiVertex, color)}, {4, offsetof(UiVertex, color2)},
                            {2, offsetof(UiVertex, uv)},    {4, offsetof(UiVertex, fill)}};
    // The count must match the entries of the table above.
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, fields[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(fields[i].offset));
    }
    glGenVertexArrays(1, &m.emptyVao);
    // Unbinds the vertex array so that a later index buffer binding does not end up in uiVao.
    glBindVertexArray(0);

    // Shadow map: a depth texture compared in the sampler, filtered 2×2 by the hardware.
    m.shadowSize = std::max(256, options.shadowMapSize);
    glGenTextures(1, &m.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, m.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m.shadowSize, m.shadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, 1 where the
    // reference is less or equal. With GL_LINEAR the four neighbouring results are blended, so two
    // passes of four at equal weight give 0.5.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.shadowTexture, 0);
    // There is no colour attachment, and in GL 3.3 a framebuffer whose draw or read buffer names a
    // missing attachment is incomplete. The setting belongs to this framebuffer, not to the
    // context.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return Status::Error(StatusCode::Unavailable,
                             "Renderer: the shadow map framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return r;
}

// ---- meshes ----

void Renderer::Impl::UploadMesh(GlMesh& mesh, const MeshData& data) {
    // All the checks run before the first GL call and before `mesh` is touched.
    ANTLINE_ASSERT(!data.positions.empty() && !data.indices.empty(),
                   "Renderer mesh: give it positions and triangle indices (skip empty meshes)");
    ANTLINE_ASSERT(data.normals.size() == data.positions.size(),
                   "Renderer mesh: give one normal per position");
    ANTLINE_ASSERT(data.uvs.empty() || data.uvs.size() == data.positions.size(),
                   "Renderer mesh: give no uvs or one per position");
    ANTLINE_ASSERT(data.indices.size() % 3 == 0,
                   "Renderer mesh: indices come in triangles (3 each)");
    std::vector<float> vertices;
    vertices.reserve(data.positions.size() * 8);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vector3& p = data.positions[i];
        const Vector3& n = data.normals[i];
        const Vector2 uv = data.uvs.empty() ? Vector2(0) : data.uvs[i];
        // Eight floats per vertex: position at byte 0, normal at 12, uv at 24, stride 32. The
        // attribute pointers below repeat these numbers, so change them together.
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    // With 4 positions the valid indices are 0 to 3; a larger one would make the GPU fetch beyond
    // the vertex buffer.
    for (uint32_t index : data.indices) {
        ANTLINE_ASSERT(index < data.positions.size(),
                       "Renderer mesh: an index is past the last position");
    }
    // The first upload creates the objects and records the vertex layout. Later uploads keep the
    // same names, so the recorded layout stays right and only the buffer contents change.
    if (!mesh.vao) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ibo);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(6 * sizeof(float)));
        // Leaves instanceBuffer bound to GL_ARRAY_BUFFER, so it comes after the mesh's own
        // pointers, which read from mesh.vbo.
        SetupInstanceAttributes(instanceBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    } else {
        glBindVertexArray(mesh.vao);
    }
    // Needed on both paths: after a first setup the instance buffer is still bound here, and
    // binding a vertex array does not restore this target. Without it the vertices would go into
    // whatever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    // No bind is needed, as the vertex array brings its own index buffer. glBufferData replaces
    // the whole storage, so an update may have a different number of vertices and triangles.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    mesh.bounds = data.ComputeBounds();
}

MeshId Renderer::Builtin(BuiltinMesh kind) const {
    return impl_->builtins[static_cast<size_t>(kind)];
}

// The fresh GlMesh has no vertex array yet, which makes UploadMesh take its creating path.
MeshId Renderer::CreateMesh(const MeshData& data) {
    GlMesh mesh;
    impl_->UploadMesh(mesh, data);
    return impl_->meshes.Add(mesh);
}

// A stale or empty handle is ignored, and the data is then not checked either. A live one keeps
// its id, so built-in and user meshes change in place for everything that draws them.
void Renderer::UpdateMesh(MeshId id, const MeshData& data) {
    if (GlMesh* mesh = impl_->meshes.Get(id)) impl_->UploadMesh(*mesh, data);
}

void Renderer::DestroyMesh(MeshId id) {
    // The comparison covers index and generation, so a stale handle that shares a slot number with
    // a built-in mesh does not trip it.
    for (MeshId b : impl_->builtins) {
        ANTLINE_ASSERT(b != id, "Renderer::DestroyMesh: built-in meshes belong to the renderer");
    }
    if (GlMesh* mesh = impl_->meshes.Get(id)) {
        glDeleteVertexArrays(1, &mesh->vao);
        glDeleteBuffers(1, &mesh->vbo);
        glDeleteBuffers(1, &mesh->ibo);
        impl_->meshes.Remove(id);
    }
}

bool Renderer::IsValid(MeshId id) const {
    return impl_->meshes.Get(id) != nullptr;
}

// A stale handle gives default-constructed bounds, not an error; check IsValid() where the
// difference matters.
Bounds Renderer::MeshBounds(MeshId id) const {
    const GlMesh* mesh = impl_->meshes.Get(id);
    return mesh ? mesh->bounds : Bounds{};
}

// ---- textures ----

GLuint Renderer::Impl::CreateGlTexture(const Image& image, const TextureOptions& options) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Image rows are tightly packed, and this setting persists in the context, so a value left by
    // other GL code would otherwise skew the rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels().data());
    const GLint mag = options.linear ? GL_LINEAR : GL_NEAREST;
    // Magnification has no mipmap modes, hence two filters. Linear with mipmaps gives
    // GL_LINEAR_MIPMAP_LINEAR and GL_LINEAR; without mipmaps both are the same. A mipmap filter on
    // a texture with only level 0 would make it incomplete.
    const GLint min = options.mipmaps
                          ? (options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                          : mag;
    // Builds the smaller levels from level 0, so it must follow the upload.
    if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

TextureId Renderer::CreateTexture(const Image& image, const TextureOptions& options) {
    ANTLINE_ASSERT(!image.empty(), "Renderer::CreateTexture: pass a non-empty image");
    GlTexture t;
    t.id = impl_->CreateGlTexture(image, options);
    t.width = image.width();
    t.height = image.height();
    t.options = options;
    return impl_->textures.Add(t);
}

// Makes a new GL texture behind the same handle, with the options stored at creation. The size may
// change and TextureIds stay valid, but a raw GL name fetched earlier does not. A stale handle or
// an empty image changes nothing.
void Renderer::UpdateTexture(TextureId id, const Image& image) {
    GlTexture* t = impl_->textures.Get(id);
    if (!t || image.empty()) return;
    glDeleteTextures(1, &t->id);
    t->id = impl_->CreateGlTexture(image, t->options);
    t->width = image.width();
    t->height = image.height();
}

void Renderer::DestroyTexture(TextureId id) {
    if (GlTexture* t = impl_->textures.Get(id)) {
        glDeleteTextures(1, &t->id);
        impl_->textures.Remove(id);
    }
}

bool Renderer::IsValid(TextureId id) const {
    return impl_->textures.Get(id) != nullptr;
}

Vector2 Renderer::TextureSize(TextureId id) const {
    const GlTexture* t = impl_->textures.Get(id);
    return t ? Vector2(t->width, t->height) : Vector2(0);
}

// Reuses the key's texture while it is alive, so ids handed out earlier show the new picture. If
// the key is unknown or its texture was destroyed, a new texture is made and the entry points to
// that.
TextureId Renderer::AddSprite(const std::string& key, const Image& image,
                              const TextureOptions& options) {
    auto it = impl_->sprites.find(key);
    if (it != impl_->sprites.end() && IsValid(it->second)) {
        // Has to precede UpdateTexture, which builds the new GL texture from the stored options.
        impl_->textures.Get(it->second)->options = options;
        UpdateTexture(it->second, image);
        return it->second;
    }
    const TextureId id = CreateTexture(image, options);
    impl_->sprites[key] = id;
    return id;
}

// Replaces an earlier entry without destroying its texture. A later AddSprite with this key
// overwrites the picture of `texture` itself if it is still alive.
void Renderer::NameTexture(const std::string& key, TextureId texture) {
    impl_->sprites[key] = texture;
}

// An unknown key gives the empty handle. DestroyTexture does not clean this table, so the id found
// may be stale.
TextureId Renderer::FindSprite(std::string_view key) const {
    auto it = impl_->sprites.find(std::string(key));
    return it == impl_->sprites.end() ? TextureId{} : it->second;
}

Result<TextureId> Renderer::LoadSprite(const std::string& key, const std::string& pngPath,
                                       const TextureOptions& options) {
    // Loading comes first, so a file that cannot be read leaves the sprite already under this key
    // as it was.
    Result<Image> image = LoadPng(pngPath);
    if (!image) return image.status();
    return AddSprite(key, *image, options);
}

// ---- render targets ----

RenderTargetId Renderer::CreateRenderTarget(int width, int height) {
    ANTLINE_ASSERT(width > 0 && height > 0, "Renderer::CreateRenderTarget: use a positive size");
    GlTexture tex;
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    // Null data only reserves the storage; the contents are undefined until a frame has been
    // copied in.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    tex.width = width;
    tex.height = height;
    // GL renders with the bottom row first, while uploaded images have their top row first; the
    // flag marks this texture as the other way up.
    tex.flippedRows = true;
    tex.options = {true, false, false};
    GlTarget target;
    target.texture = impl_->textures.Add(tex);
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    // Colour is the only attachment. Depth and stencil live in the FrameBuffers a frame is drawn
    // into, and this framebuffer just receives the finished picture in EndFrame.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.id, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return impl_->targets.Add(target);
}

// Removes the pool entry last, because `t` is still read for the texture to destroy. Ids from
// RenderTargetTexture() become stale too.
void Renderer::DestroyRenderTarget(RenderTargetId id) {
    if (GlTarget* t = impl_->targets.Get(id)) {
        glDeleteFramebuffers(1, &t->fbo);
        DestroyTexture(t->texture);
        impl_->targets.Remove(id);
    }
}

TextureId Renderer::RenderTargetTexture(RenderTargetId id) const {
    const GlTarget* t = impl_->targets.Get(id);
    return t ? t->texture : TextureId{};
}

// ---- frames ----

FrameBuffers& Renderer::Impl::BuffersFor(int width, int height) {
    auto found = frameBuffers.find({width, height});
    if (found != frameBuffers.end()) {
        // Marks the set as recently used, which keeps it from being the next one evicted.
        found->second.lastFrame = frameIndex;
        return found->second;
    }
    // Targets of many sizes (previews, a window being resized) come and go: keep the few
    // used last.
    constexpr size_t KEEP = 4;
    // Evicts before adding, so there are at most 4 sets. With last frames 10, 12, 11 and 15 the
    // set from frame 10 goes.
    if (frameBuffers.size() >= KEEP) {
        auto oldest = frameBuffers.begin();
        for (auto it = frameBuffers.begin(); it != frameBuffers.end(); ++it) {
            if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        }
        glDeleteFramebuffers(1, &oldest->second.fbo);
        glDeleteRenderbuffers(1, &oldest->second.color);
        glDeleteRenderbuffers(1, &oldest->second.depth);
        frameBuffers.erase(oldest);
    }
    FrameBuffers& made = frameBuffers[{width, height}];
    made.lastFrame = frameIndex;
    glGenFramebuffers(1, &made.fbo);
    glGenRenderbuffers(1, &made.color);
    glGenRenderbuffers(1, &made.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, made.fbo);
    glBindRenderbuffer(GL_RENDERBUFFER, made.color);
    // Colour and depth need the same sample count for the framebuffer to be complete. A count of 0
    // gives ordinary single-sample storage through the same call.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.color);
    glBindRenderbuffer(GL_RENDERBUFFER, made.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              made.depth);
    ANTLINE_ASSERT(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE,
                   "Renderer: frame buffer incomplete; lower RendererOptions::msaaSamples");
    return made;
}

void Renderer::Impl::EnsureResolve(int width, int height) {
    // A single resolve texture serves all frame sizes, so switching between sizes reallocates it
    // each time.
    if (resolveFbo && resolveWidth == width && resolveHeight == height) return;
    if (!resolveFbo) {
        glGenFramebuffers(1, &resolveFbo);
        glGenTextures(1, &resolveColor);
    }
    glBindTexture(GL_TEXTURE_2D, resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minification filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    resolveWidth = width;
    resolveHeight = height;
}

void Renderer::BeginFrame(int width, int height, RenderTargetId target) {
    Impl& m = *impl_;
    ANTLINE_ASSERT(!m.inFrame, "Renderer::BeginFrame: end the previous frame with EndFrame first");
    ANTLINE_ASSERT(width > 0 && height > 0, "Renderer::BeginFrame: use a positive frame size");
    // The target's own size replaces the arguments: asking for 1 x 1 with a 256 x 256 target draws
    // at 256 x 256. The arguments must be positive all the same.
    if (target.IsValid()) {
        const GlTarget* t = m.targets.Get(target);
        ANTLINE_ASSERT(t != nullptr, "Renderer::BeginFrame: the render target was destroyed");
        width = t->width;
        height = t->height;
    }
    m.inFrame = true;
    m.frameWidth = width;
    m.frameHeight = height;
    m.frameTarget = target;
    m.stats = {};
    // Comes before BuffersFor, which stamps the buffers with this number.
    ++m.frameIndex;
    m.current = &m.BuffersFor(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m.current->fbo);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle and the write masks, so state left by earlier drawing
    // could keep parts of the old frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::DrawScene(const SceneView& view, const DrawList3D& list) {
    ANTLINE_ASSERT(impl_->inFrame, "Renderer::DrawScene: call BeginFrame first");
    impl_->DrawScene(view, list);
}

void Renderer::DrawUi(const DrawList2D& list) {
    ANTLINE_ASSERT(impl_->inFrame, "Renderer::DrawUi: call BeginFrame first");
    impl_->DrawUi(list);
}

// Runs the caller's GL code inside the frame, with the frame's buffers and full viewport set. Only
// the framebuffer binding is put back afterwards; other state stays as `draw` leaves it.
void Renderer::DrawCustom(const std::function<void()>& draw) {
    Impl& m = *impl_;
    ANTLINE_ASSERT(m.inFrame, "Renderer::DrawCustom: call BeginFrame first");
    glBindFramebuffer(GL_FRAMEBUFFER, m.current->fbo);
    glViewport(0, 0, m.frameWidth, m.frameHeight);
    draw();
    glBindFramebuffer(GL_FRAMEBUFFER, m.current->fbo);
}

void Renderer::EndFrame() {
    Impl& m = *impl_;
    ANTLINE_ASSERT(m.inFrame, "Renderer::EndFrame: call BeginFrame first");
    const int w = m.frameWidth, h = m.frameHeight;
    // Resolve the multisampled frame, then hand it to its destination.
    m.EnsureResolve(w, h);
    // Blits are clipped by the scissor test of the draw framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.current->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.resolveFbo);
    // Averages the samples into one value per pixel. Source and destination rectangles have to be
    // equal in size for a multisampled source, so no scaling can happen here.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.resolveFbo);
    // Without a live target the frame goes to the window's framebuffer. The copy comes from the
    // resolved picture, which stays available for ReadPixels().
    if (const GlTarget* t = m.targets.Get(m.frameTarget)) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, t->width, t->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A GL error is a renderer bug; say so once rather than every frame.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR && !m.reportedGlError) {
        std::fprintf(stderr, "Renderer: OpenGL error 0x%04x during frame %llu\n", err,
                     static_cast<unsigned long long>(m.frameIndex));
        m.reportedGlError = true;
    }
    m.TrimTextCache();
    // Keeps the finished counts, so stats() can report them between frames while the running ones
    // start again at BeginFrame.
    m.lastStats = m.stats;
    m.inFrame = false;
    m.current = nullptr;
}

// Reads the resolve texture, not the window, so the result does not depend on a buffer swap. It
// shows the last finished frame at that frame's size, even when that frame went to a render
// target.
Image Renderer::ReadPixels() const {
    const Impl& m = *impl_;
    ANTLINE_ASSERT(!m.inFrame && m.resolveFbo != 0,
                   "Renderer::ReadPixels: read after EndFrame of at least one frame");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.resolveFbo);
    Image image = ReadFramebuffer(0, 0, m.resolveWidth, m.resolveHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Bytes 3, 7, 11 and so on are the alphas. Blending may have left them below 255, and the
    // picture is returned opaque.
    for (size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
    return image;
}

// The returned reference follows the live object: during a frame it shows counts so far, otherwise
// those of the last finished frame.
const FrameStats& Renderer::stats() const {
    return impl_->inFrame ? impl_->stats : impl_->lastStats;
}
int Renderer::frameWidth() const {
    return impl_->frameWidth;
}
int Renderer::frameHeight() const {
    return impl_->frameHeight;
}

Vector2 Renderer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    return impl_->text->Measure(text, style, wrapWidth);
}

TextRasterizer& Renderer::textRasterizer() {
    return *impl_->text;
}

}  // namespace engine
