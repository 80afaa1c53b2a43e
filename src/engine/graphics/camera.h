#pragma once
// Camera component: a perspective or orthographic view through its object's transform
// (+Z forward). Camera::main() is the first enabled camera tagged "MainCamera". Screen
// points are pixels of the world's screen with a bottom-left origin (engine/core/input.h).

#include <array>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera_math.h"
#include "engine/render/draw_list_3d.h"

namespace engine {

// Whether a camera also keeps its depth as a texture for effects that sample it. The
// renderer always depth-tests; the mode is what effects ask for.
enum class DepthTextureMode { None, Depth };

class Camera final : public Component {
  public:
    CameraLens lens;
    int depth = 0;               // cameras draw in increasing depth
    uint32_t cullingMask = ~0u;  // layers this camera draws
    ClearMode clear = ClearMode::VerticalGradient;
    Color background = Color::Rgb(0xbfe3f2);
    Color backgroundBottom = Color::Rgb(0xf6efe0);
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    // Drawing into a texture instead of the screen: with a name here the camera draws,
    // before the screen's cameras, into a render target of targetWidth x targetHeight
    // pixels, and the interface shows that texture wherever an image names it.
    std::string targetTexture;
    int targetWidth = 512;
    int targetHeight = 512;
    // Moves only what this camera draws (a shake), never its rays or frustum.
    Vector3 drawOffset{0, 0, 0};

    // The first enabled camera tagged "MainCamera" in the loaded scenes, or nullptr.
    static Camera* main();

    CameraView View() const;  // over the whole screen of the world
    CameraView View(int width, int height) const;
    // The view the renderer draws: View() moved by drawOffset.
    CameraView DrawView(int width, int height) const;
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    std::array<Plane, 6> CalculateFrustumPlanes() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
