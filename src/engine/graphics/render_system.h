#pragma once
// RenderSystem: gathers the world's cameras, mesh and line renderers and scene settings,
// and draws them through a Renderer when one is attached (windowed runs, screenshots).
// Without a renderer (headless runs, tests) it only keeps the lists: nothing is drawn.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/update_order.h"
#include "engine/core/world.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/draw_list_3d.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class MeshRenderer;
class LineRenderer;
class RenderSettings;
class Light;

class RenderSystem final : public WorldSystem {
  public:
    int Order() const override { return update_order::RENDER; }

    // The renderer is owned by the caller and must outlive its attachment. Detaching
    // (or replacing) it first lets every raw overlay release its GL objects.
    void Attach(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    // Draw in every frame's Render phase (windowed); off: only on RenderNow.
    bool drawEveryFrame = false;

    // Draws the world as it is now into the renderer's frame of width × height pixels:
    // first every enabled camera with a target texture into its target, then the
    // others and the interface into the frame.
    void RenderNow(int width, int height);
    // Draws one camera into its target texture now and reads the result back (rows top
    // first). Unavailable without a renderer, Invalid for a camera without a target.
    Result<Image> CaptureCamera(const Camera& camera);
    // Extra 2D drawing on top of the scene (the interface), in pixels.
    using OverlayFn = std::function<void(DrawList2D&, int width, int height)>;
    void AddOverlay(OverlayFn overlay) { overlays_.push_back(std::move(overlay)); }
    // Drawing with OpenGL straight into the frame, after the interface (a debug
    // overlay's own back end); `release` runs when the renderer is detached.
    struct RawOverlay {
        std::function<void()> draw;
        std::function<void()> release;
    };
    void AddRawOverlay(RawOverlay overlay) { rawOverlays_.push_back(std::move(overlay)); }
    // Extra 3D drawing per camera (systems that draw without components, e.g. ants).
    using SceneFn = std::function<void(DrawList3D&, const Camera&)>;
    void AddSceneDrawer(SceneFn drawer) { sceneDrawers_.push_back(std::move(drawer)); }

    void Render(World& world) override;

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(LineRenderer* r);
    void Remove(LineRenderer* r);
    void Add(RenderSettings* s);
    void Remove(RenderSettings* s);
    void Add(Light* l);
    void Remove(Light* l);
    // The scene look in use: the first enabled RenderSettings, and the first enabled
    // Light (see light.h); nullptr when there is none.
    RenderSettings* activeSettings() const;
    Light* activeLight() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    size_t meshRendererCount() const { return meshes_.size(); }

    // Fills a 3D draw list for one camera (used by RenderNow; exposed for tests).
    void BuildDrawList(const Camera& camera, DrawList3D& out);

  private:
    MeshId MeshFor(const MeshRenderer& r);
    SceneView ViewFor(const Camera& camera, int width, int height) const;
    // Draws a camera with a target into it; false when it has none.
    bool RenderToTarget(const Camera& camera);

    Renderer* renderer_ = nullptr;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<LineRenderer*> lines_;
    std::vector<RenderSettings*> settings_;
    std::vector<Light*> lights_;
    std::vector<OverlayFn> overlays_;
    std::vector<RawOverlay> rawOverlays_;
    std::vector<SceneFn> sceneDrawers_;
    struct Uploaded {
        std::weak_ptr<const MeshData> data;
        MeshId mesh;
    };
    std::unordered_map<const MeshData*, Uploaded> uploaded_;
    struct Target {
        RenderTargetId id;
        int width = 0, height = 0;
    };
    std::unordered_map<std::string, Target> targets_;
    DrawList3D scratch3d_;
    DrawList2D scratch2d_;
};

}  // namespace engine
