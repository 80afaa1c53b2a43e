/*
 * Draws and hit-tests the interface through one shared traversal, so both see the same order,
 * groups and masks. WalkAll syncs each root canvas, and Walk hands a WalkState down by value,
 * which confines alpha, clip and press feedback to the sub-tree. Enabled graphics reach the
 * callback as a Visit: BuildDrawList turns visits into commands, while the raycasts test their
 * rects. Later visits lie on top, so the raycasts favour the last hit.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Press feedback as a uniform scale about a point: p -> a * p + b.
struct Feedback {
    float a = 1;
    Vector2 b{0};
    Vector2 Apply(Vector2 p) const { return a * p + b; }
    UiRect Apply(const UiRect& r) const {
        return UiRect::FromMinMax(Apply(r.min()), Apply(r.max()));
    }
};

struct WalkState {
    Matrix4 world{1};
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
    Feedback feedback;
};

struct Visit {
    const Graphic& graphic;
    UiPaint paint;
    UiRect hitRect;  // without press feedback
    bool blocks;
    bool clipped;
    UiRect clip;
};

// Transforms the four corners and takes their axis-aligned box, so a 100 by 20 rect turned by 90
// degrees becomes 20 by 100. For other angles the box is larger than the rotated shape.
UiRect Bounds(const Matrix4& m, const UiRect& r) {
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (Vector2 p : {r.min(), Vector2(r.x, r.yMax()), r.max(), Vector2(r.xMax(), r.y)}) {
        const Vector2 q(m * Vector4(p, 0, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return UiRect::FromMinMax(lo, hi);
}

Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(Matrix4(1), t.localScale);
}

template <class Fn>
void Walk(const GameObject& go, const WalkState& parent,
          std::vector<std::pair<ObjectId, Color>>& tints, Fn& fn) {
    if (!go.activeInHierarchy()) return;
    WalkState st = parent;
    if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Alphas multiply down the tree: 0.5 above and 0.4 here give 0.2, or 0.4 when the parent
        // groups are ignored.
        st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
        st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
    }
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (rt) rt->Sync();
    st.world = parent.world * LocalMatrix(go.transform());
    // Without a RectTransform the rect has zero size, so Contains fails and the object's graphics
    // cannot be hit.
    const UiRect raw =
        rt ? Bounds(st.world, rt->rect()) : UiRect{st.world[3].x, st.world[3].y, 0, 0};

    if (const Button* b = go.GetComponent<Button>(); b && b->enabled()) {
        // The tint is stored by graphic id before this object's graphics are visited, so it
        // reaches a target here or later in the canvas walk, inside the sub-tree or not.
        if (const Graphic* target = b->TargetGraphic())
            tints.emplace_back(target->id(), b->CurrentTint());
        if (b->isPressed() && b->IsInteractable() && b->pressedScale != 1) {
            const Vector2 c = st.feedback.Apply(raw.center());
            const float s = b->pressedScale;
            // Composes the scale with the inherited one while keeping the drawn centre c fixed.
            // With no inherited feedback, s = 0.9 and a centre of (100, 50), a is 0.9 and b is
            // (10, 5): the centre stays put and x = 200 moves to 190.
            st.feedback = Feedback{st.feedback.a * s, st.feedback.b * s + c * (1 - s)};
        }
    }
    // Takes the length of the world matrix's y axis as the scale, so under uneven scaling the
    // vertical factor sizes outlines and corners.
    const float pixelScale = glm::length(Vector3(st.world[1])) * st.feedback.a;
    for (const auto& component : go.components()) {
        const auto* g = dynamic_cast<const Graphic*>(component.get());
        if (!g || !g->enabled()) continue;
        UiPaint paint{st.feedback.Apply(raw), pixelScale, st.alpha, Color{1, 1, 1, 1}};
        for (const auto& [id, tint] : tints)
            if (id == g->id()) paint.tint = tint;
        fn(Visit{*g, paint, raw, st.blocks, st.clipped, st.clip});
    }
    // Applied after this object's own graphics, so a mask clips its descendants but not itself.
    // Nested masks intersect.
    if (const RectMask* m = go.GetComponent<RectMask>(); m && m->enabled()) {
        const UiRect r = st.feedback.Apply(raw);
        st.clip = st.clipped ? UiRect::Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    const auto& children = go.transform().children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), st, tints, fn);
}

template <class Fn>
void WalkAll(World& world, Fn fn) {
    for (Canvas* c : UiSystem::Canvases(world)) {
        c->Sync();
        std::vector<std::pair<ObjectId, Color>> tints;
        Walk(c->gameObject(), WalkState{}, tints, fn);
    }
}

}  // namespace

std::vector<Canvas*> UiSystem::Canvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    // A stable sort keeps canvases with equal sortOrder in the order the world returned them.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UiDrawList UiSystem::BuildDrawList(World& world, int screenW, int screenH) {
    UiDrawList list;
    list.width = screenW;
    list.height = screenH;
    const bool other = screenW != world.screen().width || screenH != world.screen().height;
    std::optional<ScopedCanvasScreen> target;
    if (other) target.emplace(Vector2(static_cast<float>(screenW), static_cast<float>(screenH)));
    WalkAll(world, [&](const Visit& v) {
        const size_t first = list.commands.size();
        v.graphic.Emit(v.paint, list.commands);
        // Emit may append nothing or several commands, so whatever was added since `first` gets
        // the clip and source.
        for (size_t i = first; i < list.commands.size(); ++i) {
            list.commands[i].clipped = v.clipped;
            list.commands[i].clip = v.clip;
            list.commands[i].source = v.graphic.id();
        }
    });
    if (other) {
        // Put the layout back for the world's own screen.
        target.reset();
        // The empty callback is enough, since the walk itself syncs the canvases and rects. It has
        // to follow the reset, or the layout would be computed for the target size again.
        WalkAll(world, [](const Visit&) {});
    }
    return list;
}

std::vector<Graphic*> UiSystem::RaycastAll(World& world, Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    WalkAll(world, [&](const Visit& v) {
        // These tests must match those in Raycast, or the first entry here could differ from its
        // result.
        if (!v.graphic.raycastTarget || !v.blocks) return;
        if (!v.hitRect.Contains(screenPoint)) return;
        if (v.clipped && !v.clip.Contains(screenPoint)) return;
        hits.push_back(const_cast<Graphic*>(&v.graphic));
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UiSystem::Raycast(World& world, Vector2 screenPoint) {
    Graphic* top = nullptr;
    WalkAll(world, [&](const Visit& v) {
        if (!v.graphic.raycastTarget || !v.blocks) return;
        if (!v.hitRect.Contains(screenPoint)) return;
        if (v.clipped && !v.clip.Contains(screenPoint)) return;
        // Overwritten by later hits, so the last one drawn, which is the topmost, remains.
        top = const_cast<Graphic*>(&v.graphic);
    });
    return top;
}

}  // namespace engine
