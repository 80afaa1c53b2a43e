/*
 * Keeps lists of the enabled cameras, meshes, lines, lights and settings, and turns them into
 * frames. For each camera it builds a draw list, pairs it with a view that holds the lighting, and
 * hands both to the renderer. Cameras with a target texture come first, each in a frame of its
 * own; the screen's cameras, the 2D overlays and the raw overlays then share one frame. One
 * scratch list serves all cameras, so it must be drawn before the next is built.
 */
#include "engine/graphics/render_system.h"

#include <algorithm>

#include "engine/core/list_util.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"

namespace engine {
void RenderSystem::Attach(Renderer* renderer) {
    // Overlays release what they hold before the old renderer is replaced; attaching the same one
    // again releases nothing.
    if (renderer_ && renderer != renderer_)
        for (RawOverlay& o : rawOverlays_)
            if (o.release) o.release();
    renderer_ = renderer;
}

void RenderSystem::Add(Camera* c) {
    AddUnique(cameras_, c);
    // Sorting happens only here, so a depth changed later counts from the next Add on. Cameras of
    // equal depth keep their order.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}
void RenderSystem::Remove(Camera* c) {
    EraseValue(cameras_, c);
}
void RenderSystem::Add(MeshRenderer* r) {
    AddUnique(meshes_, r);
}
void RenderSystem::Remove(MeshRenderer* r) {
    EraseValue(meshes_, r);
}
void RenderSystem::Add(LineRenderer* r) {
    AddUnique(lines_, r);
}
void RenderSystem::Remove(LineRenderer* r) {
    EraseValue(lines_, r);
}
void RenderSystem::Add(RenderSettings* s) {
    AddUnique(settings_, s);
}
void RenderSystem::Remove(RenderSettings* s) {
    EraseValue(settings_, s);
}

void RenderSystem::Add(Light* l) {
    AddUnique(lights_, l);
}
void RenderSystem::Remove(Light* l) {
    EraseValue(lights_, l);
}

RenderSettings* RenderSystem::activeSettings() const {
    for (RenderSettings* s : settings_)
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

Light* RenderSystem::activeLight() const {
    for (Light* l : lights_)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void RenderSystem::Render(World& world) {
    // With drawEveryFrame off, frames come only from direct calls to RenderNow or CaptureCamera.
    if (!renderer_ || !drawEveryFrame) return;
    RenderNow(world.screen().width, world.screen().height);
}

// Gives the renderer's id for a mesh, uploading it at first use. The cache holds the data weakly,
// so it does not keep a dropped mesh alive. Needs an attached renderer.
MeshId RenderSystem::MeshFor(const MeshRenderer& r) {
    if (!r.mesh()) return renderer_->Builtin(r.builtin);
    const MeshData* key = r.mesh().get();
    auto it = uploaded_.find(key);
    // A new MeshData can land at the address of a freed one. The expired entry reveals this, and
    // its upload is destroyed instead of being drawn for the new mesh.
    if (it != uploaded_.end() && !it->second.data.expired()) return it->second.mesh;
    if (it != uploaded_.end()) {
        renderer_->DestroyMesh(it->second.mesh);
        uploaded_.erase(it);
    }
    // An empty mesh gets an invalid id, which BuildDrawList skips.
    if (r.mesh()->empty()) return {};
    // Meshes are immutable once shared: a new version is a new MeshData, so forget
    // uploads whose data is gone.
    for (auto i = uploaded_.begin(); i != uploaded_.end();) {
        if (i->second.data.expired()) {
            renderer_->DestroyMesh(i->second.mesh);
            i = uploaded_.erase(i);
        } else {
            ++i;
        }
    }
    MeshId id = renderer_->CreateMesh(*r.mesh());
    uploaded_[key] = {r.mesh(), id};
    return id;
}

void RenderSystem::BuildDrawList(const Camera& camera, DrawList3D& out) {
    out.Clear();
    for (MeshRenderer* r : meshes_) {
        if (!r->isActiveAndEnabled()) continue;
        if (!(camera.cullingMask & (1u << (r->gameObject().layer & 31)))) continue;
        if (!renderer_) continue;
        MeshId mesh = MeshFor(*r);
        if (!mesh.IsValid()) continue;
        if (r->textureName.empty()) {
            out.DrawMesh(mesh, r->transform().localToWorldMatrix() * r->localMatrix, r->material,
                         r->tint);
        } else {
            // The texture goes into a copy, so the component's material stays as the scene set it.
            Material m = r->material;
            m.texture = renderer_->FindSprite(r->textureName);
            out.DrawMesh(mesh, r->transform().localToWorldMatrix() * r->localMatrix, m, r->tint);
        }
    }
    for (LineRenderer* l : lines_) {
        // A line needs two points to have a length.
        if (!l->isActiveAndEnabled() || l->points.size() < 2) continue;
        PolylineDraw d;
        d.points = l->WorldPoints();
        d.width = l->width;
        d.color = l->color;
        d.endColor = l->endColor;
        d.facing = l->facing;
        out.DrawPolyline(std::move(d));
    }
    // Scene drawers add to the same list last and get the camera, so they can apply its culling
    // mask themselves.
    for (auto& drawer : sceneDrawers_) drawer(out, camera);
}

SceneView RenderSystem::ViewFor(const Camera& camera, int width, int height) const {
    SceneView view;
    view.camera = camera.DrawView(width, height);
    view.clear = camera.clear;
    view.background = camera.background;
    view.backgroundBottom = camera.backgroundBottom;
    // Settings go first and the Light second, since Apply replaces only some fields of the light.
    // Ambient and fog come from the settings alone; without settings the view keeps its defaults.
    if (const RenderSettings* settings = activeSettings()) {
        view.light = settings->light;
        view.ambient = settings->ambient;
        view.fog = settings->fog;
    }
    if (const Light* light = activeLight()) view.light = light->Apply(view.light);
    return view;
}

bool RenderSystem::RenderToTarget(const Camera& camera) {
    if (camera.targetTexture.empty()) return false;
    // A zero or negative size becomes 1 pixel.
    const int w = std::max(camera.targetWidth, 1), h = std::max(camera.targetHeight, 1);
    Target& target = targets_[camera.targetTexture];
    // The target is reused until its size changes: going from 512 to 256 wide destroys the old one
    // and creates another under the same name.
    if (!target.id.IsValid() || target.width != w || target.height != h) {
        if (target.id.IsValid()) renderer_->DestroyRenderTarget(target.id);
        target = {renderer_->CreateRenderTarget(w, h), w, h};
    }
    renderer_->BeginFrame(w, h, target.id);
    BuildDrawList(camera, scratch3d_);
    renderer_->DrawScene(ViewFor(camera, w, h), scratch3d_);
    renderer_->EndFrame();
    // The name is bound again after each drawing, because the texture behind it changes when the
    // target is recreated.
    renderer_->NameTexture(camera.targetTexture, renderer_->RenderTargetTexture(target.id));
    return true;
}

Result<Image> RenderSystem::CaptureCamera(const Camera& camera) {
    if (!renderer_)
        return Status::Error(StatusCode::Unavailable, "no renderer: nothing can be captured");
    if (!RenderToTarget(camera)) {
        return Status::Error(StatusCode::Invalid,
                             "camera '" + camera.gameObject().name() + "' has no target texture");
    }
    // The pixels are read straight after the camera's own frame, before another frame can begin.
    return renderer_->ReadPixels();
}

void RenderSystem::RenderNow(int width, int height) {
    if (!renderer_) return;
    // These must finish before the screen's frame begins, since each opens and closes its own. It
    // also lets the overlays show this frame's textures.
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && !c->targetTexture.empty()) RenderToTarget(*c);
    renderer_->BeginFrame(width, height);
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled() || !c->targetTexture.empty()) continue;
        BuildDrawList(*c, scratch3d_);
        renderer_->DrawScene(ViewFor(*c, width, height), scratch3d_);
    }
    scratch2d_.Clear();
    // Overlays run once per frame, after all cameras, and even when no camera is enabled.
    for (auto& overlay : overlays_) overlay(scratch2d_, width, height);
    renderer_->DrawUi(scratch2d_);
    // Raw overlays draw after the UI but before EndFrame, so they belong to the same frame.
    for (RawOverlay& o : rawOverlays_)
        if (o.draw) renderer_->DrawCustom(o.draw);
    renderer_->EndFrame();
}

}  // namespace engine
