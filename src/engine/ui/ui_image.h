#pragma once
// Image: a sprite, or without a sprite a procedural panel (rounded corners, gradient,
// outline, shadow), stretched over its rect. RawImage shows a render target.
//
// Sizes of the procedural look (cornerRadius, outlineWidth, shadow offset and softness)
// are canvas units. A Filled image shows fillAmount of itself (clamped to [0, 1]); at 0
// it draws nothing.

#include <optional>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Filled };

class UiImage : public Graphic {
  public:
    std::string sprite;  // resource name; empty: procedural panel
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;  // see UiFill::origin
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float cornerRadius = 0;
    std::optional<Color> gradientBottom;  // bottom colour of a vertical gradient from `color`
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    WidgetShadow shadow;

    void Emit(const UiPaint& paint, std::vector<UiDrawCommand>& out) const override;
};

class RawImage : public Graphic {
  public:
    std::string texture;  // name of the render target
    Vector4 uvRect{0, 0, 1, 1};

    void Emit(const UiPaint& paint, std::vector<UiDrawCommand>& out) const override;
};

}  // namespace engine
