/*
 * Builds interface objects on the UI layer, sets their rects and attaches graphics, returning
 * references so that a recipe can go on adjusting what it made. The helpers stack: Centered and
 * PillButton start from Box, Plate from Panel and HeadLabel from Label, then change or add
 * settings on the result. The graphic helpers add a component to an object that exists already, so
 * a rect helper normally runs first.
 */
#include "content/ui_builder.h"

#include "content/layers.h"
#include "content/palette.h"

namespace content::ui {

using namespace engine;

GameObject& MakeCanvas(const std::string& name, int sortOrder) {
    GameObject& go = GameObject::Create(name);
    go.layer = LAYER_UI;
    Canvas& c = go.AddComponent<Canvas>();
    c.sortOrder = sortOrder;
    return go;
}

GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.layer = LAYER_UI;
    RectTransform::Of(go).Set(anchor, anchor, anchor, position, size);
    return go;
}

GameObject& Centered(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject& go = Box(parent, name, anchor, position, size);
    // Box has put the pivot on the anchor, so the rect is set again with the pivot in the middle.
    // With anchor x 0, position x 100 and width 80, the box spans 60 to 140 from the parent's left
    // edge instead of 100 to 180.
    SetRect(go, anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

GameObject& Rect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.layer = LAYER_UI;
    SetRect(go, anchorMin, anchorMax, pivot, position, size);
    return go;
}

GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.layer = LAYER_UI;
    // The anchors sit at opposite corners, so the extent comes from the parent, and the zero
    // position and size add no offset or margin.
    RectTransform::Of(go).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return go;
}

void SetRect(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
             Vector2 size) {
    RectTransform::Of(go).Set(anchorMin, anchorMax, pivot, position, size);
}

UiImage& Panel(GameObject& go, Color color, float radius, std::optional<Color> bottom) {
    UiImage& img = go.AddComponent<UiImage>();
    img.color = color;
    img.cornerRadius = radius;
    img.gradientBottom = bottom;
    img.shadow.enabled = true;
    img.shadow.offset = {0, -10};
    img.shadow.softness = 18;
    img.shadow.color = Color{0.1f, 0.08f, 0.2f, 0.28f};
    return img;
}

UiImage& Plate(GameObject& go, Color color, float radius, std::optional<Color> bottom) {
    UiImage& img = Panel(go, color, radius, bottom);
    // Panel leaves raycastTarget at its default, so it has to be turned off after the call.
    img.raycastTarget = false;
    return img;
}

UiImage& Sprite(GameObject& go, const std::string& sprite, Color tint) {
    UiImage& img = go.AddComponent<UiImage>();
    img.sprite = sprite;
    img.color = tint;
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

Text& Label(GameObject& go, const std::string& text, float size, Color color, TextAnchor alignment,
            bool bold) {
    Text& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    t.bold = bold;
    t.wrap = false;
    return t;
}

Text& HeadLabel(GameObject& go, const std::string& text, float size) {
    Text& t = Label(go, text, size, palette::kUiWhite);
    t.outline = true;
    t.outlineColor = palette::kUiInk;
    // Outline and shadow scale with the font size to keep their proportions: size 100 gives an
    // outline of 7, a shadow offset of -6 and a softness of 8.
    t.outlineWidth = size * 0.07f;
    t.shadow.enabled = true;
    t.shadow.offset = {0, -size * 0.06f};
    t.shadow.softness = size * 0.08f;
    t.shadow.color = Color{0.1f, 0.05f, 0.2f, 0.35f};
    return t;
}

Button& PillButton(GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 position, Vector2 size, Color top, Color bottom) {
    GameObject& go = Box(parent, name, anchor, position, size);
    // A radius of half the height turns the short ends into half circles: a height of 120 gives a
    // radius of 60, and the caption below gets a font size of 50.4.
    UiImage& img = Panel(go, top, size.y / 2, bottom);
    img.outlineColor = Color{1, 1, 1, 0.55f};
    img.outlineWidth = 4;
    Button& b = go.AddComponent<Button>();
    b.targetGraphic = &img;
    // The caption sits on a stretched child, so Label's default middle alignment centres it on the
    // button whatever the size.
    GameObject& label = Fill(go, "Label");
    Text& t = Label(label, caption, size.y * 0.42f, Color::Rgb(0xffffff));
    t.shadow.enabled = true;
    t.shadow.offset = {0, -4};
    t.shadow.color = Color{0, 0, 0, 0.25f};
    return b;
}

void SwallowPresses(GameObject& go) {
    Button& b = go.AddComponent<Button>();
    // A scale of 1 and an unchanged colour keep a press from showing on the covered part.
    b.pressedScale = 1;
    b.pressedColor = b.normalColor;
}

}  // namespace content::ui
