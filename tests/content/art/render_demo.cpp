/*
 * Renders one frame of a staged level: ground with an exit gap, ant holes, food, spikes, a drawn
 * wall, walking ants and the interface on top. The Draw functions only record into a 3D or a 2D
 * list, and `RenderDemoScene` hands both to the renderer at the end, between `BeginFrame` and
 * `EndFrame`. Everything is placed by fixed numbers, and `time` changes nothing but the ants'
 * walking phase. Sprites are registered once and stay with the renderer, while the wall and ring
 * meshes are made for each call and destroyed after the frame.
 */
#include "content/art/render_demo.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/art/ant_figure.h"
#include "content/art/procedural_sprites.h"

namespace engine::testing {
namespace {

constexpr float PI = 3.14159265f;

// The scale applies first, then the turn about y, then the move. A mesh is therefore stretched
// along its own axes, and its position is neither scaled nor turned.
Matrix4 Trs(Vector3 position, float yawDegrees = 0, Vector3 scale = Vector3(1)) {
    Matrix4 m = glm::translate(Matrix4(1), position);
    m = glm::rotate(m, glm::radians(yawDegrees), Vector3(0, 1, 0));
    return glm::scale(m, scale);
}

struct Palette {
    Color floorTop = Color::Rgb(0x9edc92);
    Color floorSide = Color::Rgb(0x7cc47a);
    Color pit = Color::Rgb(0x3b3347);
    Color soil = Color::Rgb(0x8fcf86);
    Color holeInside = Color::Rgb(0x2c2633);
    Color food = Color::Rgb(0xffc93c);
    Color spike = Color::Rgb(0xff4f5e);
    Color spikeBase = Color::Rgb(0x5b5570);
    Color wall = Color::Rgb(0x5aa8ff);
    Color line = Color::Rgb(0xffffff, 0.9f);
};

// Soft lawn tiles: two close greens in a checker, one tile per world unit.
TextureId FloorTiles(Renderer& r) {
    // Looked up by name first, so the texture is made once per renderer and later frames reuse it.
    if (TextureId t = r.FindSprite("demo_floor_tiles")) return t;
    Image tiles(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Whole-number division splits the image into four squares of 32 pixels: (40, 10)
            // gives 1 + 0, odd and darker, while (40, 40) gives 1 + 1, even and white. The image
            // holds only greys, and the green comes from the floor material.
            const bool odd = ((x / 32) + (y / 32)) % 2 == 1;
            const uint8_t v = odd ? 236 : 255;
            tiles.Set(x, y, {v, v, v, 255});
        }
    }
    return r.AddSprite("demo_floor_tiles", tiles, {true, true, true});
}

void DrawGround(DrawList3D& list, Renderer& r, const Palette& pal, MeshId homeRing) {
    // Four floor pieces around the exit gap, laid out as the level's ground does.
    const float W = 10, D = 10, hx = 2.2f, hz = -2.6f, wx = 0.85f, wz = 0.85f, thick = 1.0f;
    Material floor = Material::Lit(pal.floorTop);
    floor.specular = 0.08f;
    floor.smoothness = 0.2f;
    floor.rim = 0.0f;
    floor.texture = FloorTiles(r);
    // Half an image per world unit, so one 32-pixel square covers one unit.
    floor.worldUvScale = 0.5f;
    const MeshId box = r.Builtin(BuiltinMesh::Box);
    auto piece = [&](float sx, float sz, float px, float pz) {
        // Leaves out a piece when the gap reaches the edge of the floor and no room remains on
        // that side.
        if (sx <= 0 || sz <= 0) return;
        // Half the thickness below zero puts the top of the floor at y = 0, the height at which
        // the rest of the scene stands.
        list.DrawMesh(box, Trs({px, -thick / 2, pz}, 0, {sx, thick, sz}), floor);
    };
    // Left and right pieces run the full depth. The gap spans x from 1.35 to 3.05, so the left
    // piece is 6.35 wide with its centre at -1.825, reaching from -5 to 1.35, and the right one
    // covers 3.05 to 5.
    piece(hx - wx + W / 2, D, -W / 2 + 0.5f * (hx - wx + W / 2), 0);
    piece(W / 2 - hx - wx, D, W / 2 + 0.5f * (hx + wx - W / 2), 0);
    // The last two pieces are only as wide as the gap and close it in front and behind: z from
    // -1.75 to 5 here, and from -5 to -3.45 in the next line. Together the four leave exactly the
    // gap open.
    piece(2 * wx, D / 2 - hz - wz, hx, D / 2 + 0.5f * (hz + wz - D / 2));
    piece(2 * wx, std::abs(wz - D / 2 - hz), hx, -D / 2 + 0.5f * (hz - wz + D / 2));
    // The shaft under the gap: walls going down into a darkness that deepens with depth,
    // so the gap reads as a hole and not as a box.
    Material shaft = Material::Lit(Color::Rgb(0x5f8f63));
    shaft.specular = 0;
    shaft.rim = 0;
    // Sides 0 and 1 stand left and right, 2 and 3 behind and in front. Each wall is 0.1 thick and
    // set out by half of that, so its inner face is flush with the edge of the gap, and the extra
    // 0.2 in length closes the corners.
    for (int side = 0; side < 4; ++side) {
        const float sx = side < 2 ? 0.1f : 2 * wx + 0.2f, sz = side < 2 ? 2 * wz + 0.2f : 0.1f;
        const float ox = side == 0 ? -wx - 0.05f : side == 1 ? wx + 0.05f : 0;
        const float oz = side == 2 ? -wz - 0.05f : side == 3 ? wz + 0.05f : 0;
        list.DrawMesh(box, Trs({hx + ox, -thick - 1.0f, hz + oz}, 0, {sx, 2.0f, sz}), shaft);
    }
    list.DrawMesh(box, Trs({hx, -thick - 2.0f, hz}, 0, {2 * wx, 0.1f, 2 * wz}),
                  Material::Unlit(pal.pit));
    Material dark = Material::Unlit(Color::Rgb(0x1e1a26, 0.3f));
    dark.blend = BlendMode::Alpha;
    // Each sheet lets 70% through, so the view darkens in steps: through all five about 17% is
    // left, 0.7 to the fifth power.
    for (float depth : {0.15f, 0.45f, 0.8f, 1.2f, 1.6f}) {
        // The plane mesh is taken to be 10 units wide, hence the division: 1.8 units need a scale
        // of 0.18. The extra 0.1 tucks the edges of the sheet into the shaft walls.
        list.DrawMesh(r.Builtin(BuiltinMesh::Plane),
                      Trs({hx, -depth, hz}, 0, {(2 * wx + 0.1f) / 10, 1, (2 * wz + 0.1f) / 10}),
                      dark);
    }
    list.DrawBlobShadow({hx, 0, hz}, wx * 1.9f, 0.3f);
    // A soft ring around the gap marks home.
    Material ring = Material::Unlit(Color::Rgb(0xffffff, 0.5f));
    ring.blend = BlendMode::Alpha;
    // Raised by 0.01 so that it does not flicker against the floor, which lies at y = 0.
    list.DrawMesh(homeRing, Trs({hx, 0.01f, hz}, 0, Vector3(wx * 3.6f, 1, wz * 3.6f)), ring);
}

void DrawAntHole(DrawList3D& list, Renderer& r, const Palette& pal, Vector3 at) {
    Material mound = Material::Lit(pal.soil);
    mound.specular = 0.05f;
    mound.rim = 0;
    list.DrawMesh(r.Builtin(BuiltinMesh::Torus), Trs(at, 0, {0.95f, 0.55f, 0.95f}), mound);
    Material inside = Material::Unlit(pal.holeInside);
    // The hole is only painted on: a dark disc just above the uncut floor, with the torus as its
    // rim. At the same height as the floor the two would fight for the same pixels.
    list.DrawMesh(r.Builtin(BuiltinMesh::Disc),
                  Trs(at + Vector3(0, 0.012f, 0), 0, {0.78f, 1, 0.78f}), inside);
}

void DrawFood(DrawList3D& list, Renderer& r, const Palette& pal, Vector3 at) {
    // White, because each piece brings its own tint as its instance colour.
    Material food = Material::Lit({1, 1, 1, 1});
    food.specular = 0.45f;
    food.smoothness = 0.6f;
    food.rim = 0.2f;
    std::vector<Instance>& pieces = list.DrawInstanced(r.Builtin(BuiltinMesh::Sphere), food);
    const Color tints[3] = {pal.food, Color::Rgb(0xffb347), Color::Rgb(0xffdf6e)};
    int n = 0;
    const float d = 0.3f;
    // Fifteen balls in a heap: nine at the bottom, five above them and one on top. The centres lie
    // at 0.15, 0.366 and 0.582, less than a ball's width apart, so the layers sink into each
    // other.
    for (int layer = 0; layer < 3; ++layer) {
        const int count = layer == 0 ? 9 : layer == 1 ? 5 : 1;
        const float radius = layer == 0 ? 0.42f : layer == 1 ? 0.2f : 0.0f;
        for (int i = 0; i < count; ++i) {
            // The bottom ring divides the circle by 8 and not 9, since its ninth ball goes to the
            // middle: 45 degrees apart, against 72 for the five above. The 0.7 turns each layer so
            // that balls do not stack in columns.
            const float a = 2 * PI * i / std::max(count - (layer == 0 ? 1 : 0), 1) + layer * 0.7f;
            Vector3 p = at + Vector3(std::cos(a) * radius, d * 0.5f + layer * d * 0.72f,
                                     std::sin(a) * radius);
            if (layer == 0 && i == count - 1) p = at + Vector3(0, d * 0.5f, 0);
            pieces.push_back({Trs(p, 37.0f * n, Vector3(d)), tints[n % 3]});
            ++n;
        }
    }
}

void DrawSpikes(DrawList3D& list, Renderer& r, const Palette& pal, Vector3 at) {
    Material base = Material::Lit(pal.spikeBase);
    base.specular = 0.15f;
    list.DrawMesh(r.Builtin(BuiltinMesh::Cylinder),
                  Trs(at + Vector3(0, 0.04f, 0), 0, {1.3f, 0.04f, 1.3f}), base);
    Material spike = Material::Lit(pal.spike);
    spike.specular = 0.5f;
    spike.smoothness = 0.7f;
    spike.rim = 0.25f;
    const Vector3 offsets[5] = {
        {0, 0, 0}, {0.33f, 0, 0.2f}, {-0.3f, 0, 0.24f}, {0.2f, 0, -0.32f}, {-0.25f, 0, -0.26f}};
    for (int i = 0; i < 5; ++i) {
        // The middle spike is taller than the four around it. All of them start 0.08 up, to stand
        // on the base plate.
        const float h = i == 0 ? 0.7f : 0.5f;
        list.DrawMesh(r.Builtin(BuiltinMesh::Cone),
                      Trs(at + offsets[i] + Vector3(0, 0.08f, 0), 0, {0.3f, h, 0.3f}), spike);
    }
}

// `yaw` is in degrees, as `Trs` expects. A carrying ant gets a ball of food in front of it.
struct DemoAnt {
    Vector3 position;
    float yaw;
    bool carrying;
};

void DrawAnts(DrawList3D& list, Renderer& r, const Palette& pal, float time) {
    const DemoAnt ants[] = {
        {{-3.0f, 0, 2.5f}, 200, false}, {{-2.7f, 0, 1.0f}, 170, false},
        {{-2.1f, 0, 0.1f}, 160, false}, {{-1.2f, 0, -1.5f}, 110, true},
        {{-0.2f, 0, -1.9f}, 100, true}, {{1.0f, 0, -2.4f}, 105, true},
        {{3.2f, 0, 3.0f}, 230, false},  {{2.7f, 0, 2.2f}, 215, false},
        {{-3.6f, 0, -1.0f}, 40, false}, {{0.6f, 0, 3.0f}, 250, false},
    };
    content::AntLook look;
    look.length = 0.62f;
    const content::AntFigure figure(look);
    FigureParts parts;
    Material foodMat = Material::Lit(pal.food);
    foodMat.specular = 0.45f;
    foodMat.smoothness = 0.6f;
    // The reference points at instances kept by the list. The loop fills it without any other call
    // on the list, and the ants themselves are drawn only after it.
    std::vector<Instance>& carried = list.DrawInstanced(r.Builtin(BuiltinMesh::Sphere), foodMat);
    int i = 0;
    for (const DemoAnt& a : ants) {
        const Matrix4 pose = Trs(a.position, a.yaw);
        // The 1.7 per ant puts them out of step with each other: at time 0 the fourth ant is
        // already at phase 5.1.
        figure.Append(pose, time * 9.0f + i * 1.7f, parts);
        if (a.carrying) {
            // The offset is applied within the pose, so the ball stays ahead of the ant whichever
            // way it faces. At 0.38 its centre lies beyond half the body length, 0.31.
            carried.push_back(
                {glm::scale(glm::translate(pose, Vector3(0, 0.24f, 0.38f)), Vector3(0.3f)),
                 {1, 1, 1, 1}});
        }
        ++i;
    }
    // The parts of all ten ants are gathered first and drawn in one call, since they share a
    // figure and its material.
    parts.Draw(figure.material(), list, r);
}

SceneView MakeView(int w, int h) {
    SceneView view;
    CameraPose pose;
    pose.position = {0, 21.0f, -11.5f};
    // Needs the position set above, as the direction runs from there to the point looked at.
    pose.rotation = LookRotation(Vector3(0, 0, 0.4f) - pose.position);
    CameraLens lens;
    lens.fieldOfView = 45;
    lens.nearClip = 0.5f;
    lens.farClip = 80;
    view.camera = MakeCameraView(pose, lens, {0, 0, static_cast<float>(w), static_cast<float>(h)});
    view.clear = ClearMode::VerticalGradient;
    view.background = Color::Rgb(0xb9e2ff);
    view.backgroundBottom = Color::Rgb(0xe9f6ff);
    view.light.direction = glm::normalize(Vector3(0.55f, -1.0f, 0.5f));
    view.light.color = Color::Rgb(0xfff3e0);
    view.ambient.sky = Color::Rgb(0xd7ecff);
    view.ambient.ground = Color::Rgb(0x9a8f86);
    view.fog.mode = FogMode::Linear;
    view.fog.color = Color::Rgb(0xd6ecfc);
    // The point looked at is about 24.1 units from the camera, just past the start of the fog, so
    // the middle of the floor gets only about 5% of it.
    view.fog.start = 23;
    view.fog.end = 45;
    return view;
}

void DrawInterface(DrawList2D& ui, Renderer& r, int w, int h) {
    // Every size below is multiplied by `s`, so the layout keeps its proportions: at a width of
    // 540 all sizes are halved. The origin is at the bottom left, which is why heights are taken
    // down from `top` and shadows have a negative y.
    const float s = static_cast<float>(w) / 1080.0f;  // the interface is laid out for 1080 wide
    const float top = static_cast<float>(h);

    // Currency pills.
    auto pill = [&](float x, const char* sprite, const std::string& amount) {
        RectDraw back;
        back.rect = {x, top - 150 * s, 300 * s, 96 * s};
        back.cornerRadius = 48 * s;
        back.color = Color::Rgb(0x2a3550, 0.55f);
        ui.Rect(back);
        ImageDraw icon;
        // Larger than the pill, 116 against 96, so the icon stands out over its left end. It is
        // added after the back so as to lie over it.
        icon.rect = {x - 14 * s, top - 160 * s, 116 * s, 116 * s};
        icon.texture = r.FindSprite(sprite);
        ui.Image(icon);
        TextStyle st;
        st.size = 52 * s;
        st.bold = true;
        st.align = TextAlign::Center;
        st.shadow = {{0, -3 * s}, 0, Color::Rgb(0x1b2233, 0.5f)};
        ui.Text(amount, {x + 90 * s, top - 150 * s, 200 * s, 96 * s}, st);
    };
    pill(60 * s, "gem", "30");
    // 360 is the pill's width of 300 plus the same margin of 60 that the left pill has.
    pill(w - 360 * s, "coin", "1250");

    // Level caption.
    TextStyle caption;
    caption.size = 104 * s;
    caption.bold = true;
    caption.bottomColor = Color::Rgb(0xd2e9ff);
    caption.outlineWidth = 5 * s;
    caption.outlineColor = Color::Rgb(0x2b6fd6);
    caption.shadow = {{0, -8 * s}, 0, Color::Rgb(0x1d3f80, 0.45f)};
    ui.Text("LEVEL 1", {0, top - 330 * s, static_cast<float>(w), 140 * s}, caption);

    // Chapter bar: a track, its fill, five dots.
    const int dots = 5, current = 1;
    const float barY = top - 430 * s, x0 = 260 * s, x1 = w - 260 * s;
    RectDraw track;
    track.rect = {x0, barY - 12 * s, x1 - x0, 24 * s};
    track.cornerRadius = 12 * s;
    track.color = Color::Rgb(0xffffff, 0.75f);
    track.shadow = {{0, -3 * s}, 6 * s, Color::Rgb(0x1b2a44, 0.25f)};
    ui.Rect(track);
    ImageDraw fill;
    fill.rect = track.rect;
    fill.cornerRadius = 12 * s;
    fill.tint = Color::Rgb(0x40c463);
    fill.fill = FillMethod::Horizontal;
    // Five dots have four gaps of 0.25 each, so 0.125 ends halfway between the first dot and the
    // second.
    fill.fillAmount = 0.125f;
    ui.Image(fill);
    for (int i = 0; i < dots; ++i) {
        // Dividing by the number of gaps puts the first dot on the left end of the track and the
        // last on its right end: 140 apart at a width of 1080.
        const float cx = x0 + (x1 - x0) * i / (dots - 1);
        const int level = i + 1;
        const bool special = level % dots == 0;
        // The special test comes first, so the fifth dot keeps its own sprite even if it is the
        // current level.
        const char* sprite = special            ? "dot_special"
                             : level == current ? "dot_current"
                             : level < current  ? "dot_passed"
                                                : "dot_ahead";
        const float size = (level == current ? 96 : 78) * s;
        ui.Sprite({cx - size / 2, barY - size / 2, size, size}, r.FindSprite(sprite));
        // Passed and special dots carry no number, so with level 1 current the numbers 1 to 4
        // appear.
        if (!special && level >= current) {
            TextStyle num;
            num.size = 38 * s;
            num.bold = true;
            num.color = level == current ? Color::Rgb(0xffffff) : Color::Rgb(0x7a8594);
            if (level == current) num.shadow = {{0, -2 * s}, 0, Color::Rgb(0xb3560d, 0.6f)};
            ui.Text(std::to_string(level), {cx - size / 2, barY - size / 2, size, size}, num);
        }
    }

    // Drawing hint at the bottom, with the guide's hand.
    RectDraw hint;
    hint.rect = {150 * s, 120 * s, w - 300 * s, 120 * s};
    hint.cornerRadius = 60 * s;
    hint.color = Color::Rgb(0xffffff, 0.92f);
    hint.bottomColor = Color::Rgb(0xeef3fa, 0.92f);
    hint.shadow = {{0, -6 * s}, 18 * s, Color::Rgb(0x1b2a44, 0.3f)};
    ui.Rect(hint);
    TextStyle hs;
    hs.size = 44 * s;
    hs.color = Color::Rgb(0x34405a);
    ui.Text("Draw a line to <b>guide the ants</b>!", hint.rect, hs);
}

}  // namespace

void RenderDemoScene(Renderer& r, int w, int h, float time) {
    // One key stands for the whole set: if "coin" is there, the others are taken to be registered
    // too.
    if (!r.FindSprite("coin")) content::RegisterProceduralSprites(r, 128);
    const Palette pal;
    const SceneView view = MakeView(w, h);
    DrawList3D list;
    const MeshId homeRing = r.CreateMesh(MakeRing(0.05f, 64));
    DrawGround(list, r, pal, homeRing);
    DrawAntHole(list, r, pal, {-3.2f, 0, 3.3f});
    DrawAntHole(list, r, pal, {3.4f, 0, 3.6f});
    DrawFood(list, r, pal, {-2.6f, 0, -1.1f});
    DrawSpikes(list, r, pal, {2.6f, 0, 0.6f});

    // A wall the player drew, and the line still being drawn.
    const std::vector<Vector3> stroke = {
        {-4.2f, 0, 1.6f}, {-3.2f, 0, 1.9f}, {-2.0f, 0, 1.7f}, {-1.0f, 0, 1.0f}, {-0.3f, 0, 0.0f}};
    MeshId wall = r.CreateMesh(BuildWallStrip(SmoothPath(stroke, 4), {0.3f, 0.3f, 6}));
    Material wallMat = Material::Lit(pal.wall);
    wallMat.specular = 0.6f;
    wallMat.smoothness = 0.75f;
    wallMat.rim = 0.3f;
    list.DrawMesh(wall, Matrix4(1), wallMat);
    PolylineDraw guide;
    // The line runs 0.02 above the floor so that the two do not overlap at the same height.
    guide.points = SmoothPath(
        {{0.6f, 0.02f, -0.3f}, {1.3f, 0.02f, 0.3f}, {1.6f, 0.02f, 1.6f}, {1.2f, 0.02f, 2.6f}}, 4);
    guide.width = 0.09f;
    guide.color = pal.line;
    guide.endColor = pal.line;
    guide.facing = kUp;
    list.DrawPolyline(guide);

    DrawAnts(list, r, pal, time);

    DrawList2D ui;
    DrawInterface(ui, r, w, h);
    // The last point of the guide line turned into pixels, so the hand rests where the drawing has
    // got to. The camera was made for the same width and height as the interface, so the result
    // can be used there directly.
    const Vector3 tip = view.camera.WorldToScreenPoint({1.2f, 0.02f, 2.6f});
    const float hand = 150.0f * w / 1080.0f;
    // The fingertip lies 36% across the sprite and 94% up it, so taking these shares off puts the
    // tip, not the corner, on the point: 54 and 141 pixels at a width of 1080.
    ui.Sprite({tip.x - hand * 0.36f, tip.y - hand * 0.94f, hand, hand}, r.FindSprite("hand"));

    // The interface is drawn after the scene so that it lies on top.
    r.BeginFrame(w, h);
    r.DrawScene(view, list);
    r.DrawUi(ui);
    r.EndFrame();
    // The recorded list refers to both meshes by id, so they must live until the frame is
    // finished. Without these calls every rendered frame would leave two meshes behind.
    r.DestroyMesh(wall);
    r.DestroyMesh(homeRing);
}

}  // namespace engine::testing
