#pragma once
// The renderer: owns every GL resource (meshes, textures, render targets, shaders, the
// shadow map, cached text) and draws frames from plain draw lists.
//
// A frame:
//     renderer.BeginFrame(width, height);          // or BeginFrame(w, h, renderTarget)
//     renderer.DrawScene(view, drawList3d);        // once per camera, in camera order
//     renderer.DrawUi(drawList2d);                 // the interface on top
//     renderer.EndFrame();                         // presents into the window's back buffer
//     window.Swap();                               //   (or into the render target)
//     Image shot = renderer.ReadPixels();          // the frame just ended, rows top first
//
// Frames are drawn into an internal multisampled framebuffer of the frame's size, so the
// result (and ReadPixels) never depends on a visible window: a hidden or offscreen
// Window draws exactly what a visible one does.
//
// Needs a current OpenGL 3.3 core context (engine::Window) for its whole life, on the
// thread that made it; destroy the Renderer before the Window.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/geometry/mesh_data.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/draw_list_3d.h"
#include "engine/render/handles.h"
#include "engine/render/image.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

// Sizes in mesh_data.h. LowSphere is a Sphere with fewer faces, for parts a few pixels big.
enum class BuiltinMesh {
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Cone,
    Plane,
    Quad,
    Disc,
    Ring,
    Torus,
    LowSphere
};

struct RendererOptions {
    int msaaSamples = 4;  // 0 or 1: no multisampling; clamped to what GL offers
    int shadowMapSize = 2048;
    FontFiles fonts;
};

struct TextureOptions {
    bool linear = true;   // false: nearest (pixel art)
    bool mipmaps = true;  // for sprites drawn smaller than their pixels
    bool repeat = false;  // false: clamp to edge
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int uiQuads = 0;
    int textRasterized = 0;  // strings rasterised this frame (cache misses)
};

class Renderer {
  public:
    // Fails with Unavailable when there is no usable GL context, NotFound when a font
    // file is missing, Invalid when a shader does not compile (message has the log).
    static Result<std::unique_ptr<Renderer>> Create(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- meshes (see mesh_data.h for sizes and winding) ----
    MeshId Builtin(BuiltinMesh kind) const;
    // Uploads a copy; positions and indices must be non-empty, normals one per position,
    // uvs empty or one per position, every index < positions.size() (asserted).
    MeshId CreateMesh(const MeshData& data);
    // Replaces the geometry of a live mesh (walls that grow). An invalid id is ignored.
    void UpdateMesh(MeshId mesh, const MeshData& data);
    void DestroyMesh(MeshId mesh);
    bool IsValid(MeshId mesh) const;
    // Object-space bounds; zero bounds for an invalid id.
    Bounds MeshBounds(MeshId mesh) const;

    // ---- textures and sprites ----
    TextureId CreateTexture(const Image& image, const TextureOptions& options = {});
    void UpdateTexture(TextureId texture, const Image& image);
    void DestroyTexture(TextureId texture);
    bool IsValid(TextureId texture) const;
    // Size in pixels; zero for an invalid id.
    Vector2 TextureSize(TextureId texture) const;
    // Named sprites (procedural icons, PNGs from the assets). Adding a key again replaces
    // its image. FindSprite gives none for an unknown key.
    TextureId AddSprite(const std::string& key, const Image& image,
                        const TextureOptions& options = {});
    TextureId FindSprite(std::string_view key) const;
    // Makes FindSprite(key) give `texture` (a render target's colour, for instance); the
    // texture stays the caller's.
    void NameTexture(const std::string& key, TextureId texture);
    // Loads a PNG into a sprite named `key`; on failure (NotFound, Corrupt) nothing changes.
    Result<TextureId> LoadSprite(const std::string& key, const std::string& pngPath,
                                 const TextureOptions& options = {});

    // ---- render targets (cameras that draw into a texture) ----
    RenderTargetId CreateRenderTarget(int width, int height);
    void DestroyRenderTarget(RenderTargetId target);
    // The colour texture a frame drawn into `target` ends up in (for ImageDraw).
    TextureId RenderTargetTexture(RenderTargetId target) const;

    // ---- frames ----
    // Starts a frame of width × height pixels. Without a target, EndFrame copies it pixel
    // for pixel into the default framebuffer (the window's back buffer, bottom-left
    // aligned): pass Window::DrawableSize(). With a target, its own size is used.
    void BeginFrame(int width, int height, RenderTargetId target = {});
    void DrawScene(const SceneView& view, const DrawList3D& list);
    void DrawUi(const DrawList2D& list);
    // Draws with raw OpenGL into the frame, over what it holds so far: the frame's
    // framebuffer is bound and the viewport covers it. `draw` must leave the GL state as
    // it found it (Dear ImGui's back end does).
    void DrawCustom(const std::function<void()>& draw);
    void EndFrame();
    // Colour of the last ended frame, width × height, rows top first, alpha 255.
    Image ReadPixels() const;
    const FrameStats& stats() const;
    int frameWidth() const;
    int frameHeight() const;

    // ---- text ----
    Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0);
    TextRasterizer& textRasterizer();

    struct Impl;

  private:
    Renderer();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
