#include "content/guide_builder.h"

#include "content/palette.h"
#include "content/prefabs.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/core/game_state_listener.h"
#include "game/level/draw_guide.h"
#include "game/level/line_fade.h"

namespace content {

using namespace engine;

namespace {
constexpr float kLineHeight = 0.03f;     // just above the floor, under the walls
constexpr float kPointerHeight = 0.05f;  // the fingertip touches the floor here
constexpr float kLineFade = 0.25f;       // as long as the pointer's shrink at play start
}  // namespace

void BuildGuide(GameObject& level, const LevelDesign& design) {
    if (design.guide.size() < 2) return;
    const Vector2 start = design.guide.front();
    GameObject& go = GameObject::Create("DrawGuide", &level.transform());
    go.transform().localPosition = {start.x, kLineHeight, start.y};
    LineRenderer& line = go.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.facing = kUp;
    line.width = 0.22f;
    line.color = palette::kGuide;
    line.endColor = palette::kGuide;
    for (const Vector2& p : design.guide) line.AddPoint({p.x - start.x, 0, p.y - start.y});
    go.AddComponent<game::DrawGuide>();

    // The pointer (the guide's first child) at the traced height, at the scale of every
    // trace after the first so that all traces look alike. A ring on the floor marks
    // where the finger touches.
    GameObject& pointer = GameObject::Create("Pointer", &go.transform());
    pointer.transform().localPosition = {0, kPointerHeight - kLineHeight, 0};
    pointer.transform().localScale = Vector3(game::DrawGuide::GROWN_SCALE);
    GameObject& ring =
        AddShape(pointer, "Touch", BuiltinMesh::Ring, palette::kGuide, {0, 0, 0}, Vector3(0.3f));
    MeshRenderer* ringRenderer = ring.GetComponent<MeshRenderer>();
    ringRenderer->material = Material::Unlit(palette::kGuide);
    ringRenderer->material.blend = BlendMode::Alpha;

    // The suggested line fades away with the pointer when play starts.
    game::LineFade& lineFade = go.AddComponent<game::LineFade>();
    lineFade.duration = kLineFade;
    go.AddComponent<game::GameStateListener>().onLevelStart.AddListener(lineFade,
                                                                        &game::LineFade::FadeOut);
}

}  // namespace content
