#pragma once
// Small helpers for interface recipes: anchored boxes, panels, labels and buttons, in
// canvas units of the 1080 x 1920 portrait reference.

#include <functional>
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
// A child stretched over the whole parent.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
// A rounded panel with a soft shadow.
engine::UiImage& Panel(engine::GameObject& go, engine::Color color, float radius,
                       std::optional<engine::Color> bottom = std::nullopt);
engine::Text& Label(engine::GameObject& go, const std::string& text, float size,
                    engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    bool bold = true);
// A pill-shaped button with a caption; clicking runs `onClick` (bound to `target`'s method).
engine::Button& PillButton(engine::GameObject& parent, const std::string& name,
                           const std::string& caption, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Color top,
                           engine::Color bottom);

}  // namespace content::ui
