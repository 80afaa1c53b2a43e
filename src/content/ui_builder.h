#pragma once
// Small helpers for interface recipes: anchored boxes, panels, labels, sprites and
// buttons, in canvas units of the 1080 x 1920 portrait reference. Every object they
// make is on LAYER_UI. Decorative pieces (Sprite, Plate) catch no presses; only buttons
// and what a recipe marks with SwallowPresses do.

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace content::ui {

// A root canvas object.
engine::GameObject& MakeCanvas(const std::string& name, int sortOrder);
// A child box: anchors at one point `anchor` (fractions of the parent), pivot there too,
// placed at `position` from it, `size` big.
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size);
// A child box anchored at the point `anchor` of its parent, with its centre `position`
// away from that point.
engine::GameObject& Centered(engine::GameObject& parent, const std::string& name,
                             engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
// A child with every field of its rect given.
engine::GameObject& Rect(engine::GameObject& parent, const std::string& name,
                         engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                         engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// A child stretched over the whole parent.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
// Sets every field of `go`'s rect.
void SetRect(engine::GameObject& go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);

// A rounded panel with a soft shadow (it catches presses, as a card does).
engine::UiImage& Panel(engine::GameObject& go, engine::Color color, float radius,
                       std::optional<engine::Color> bottom = std::nullopt);
// A decorative rounded panel: Panel that lets presses through.
engine::UiImage& Plate(engine::GameObject& go, engine::Color color, float radius,
                       std::optional<engine::Color> bottom = std::nullopt);
// A decorative image: a sprite fitted into its box (aspect kept), letting presses through.
engine::UiImage& Sprite(engine::GameObject& go, const std::string& sprite,
                        engine::Color tint = engine::Color::Rgb(0xffffff));
engine::Text& Label(engine::GameObject& go, const std::string& text, float size,
                    engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    bool bold = true);
// White bold text with a soft plum outline and shadow, readable over the sand and the sky.
engine::Text& HeadLabel(engine::GameObject& go, const std::string& text, float size);
// A pill-shaped button with a caption. The recipe wires its onClick to named methods
// of components (button.onClick.AddListener(gameplay, &Gameplay::NextLevel)).
engine::Button& PillButton(engine::GameObject& parent, const std::string& name,
                           const std::string& caption, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Color top,
                           engine::Color bottom);
// A button that takes presses and does nothing with them: laid over a screen part, it
// keeps the press from the level (the wall drawer leaves presses on buttons alone).
void SwallowPresses(engine::GameObject& go);

}  // namespace content::ui
