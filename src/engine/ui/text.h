#pragma once
// Text: a label laid out in its rect with SDL2_ttf metrics (see FontCache).
//
// fontSize is in canvas units (it scales with the canvas and the Transform). With
// richText, <b> and <color=#RRGGBB> tags style parts of the text (see text_layout.h);
// `bold` makes all of it bold. With wrap, lines break to fit the rect's width; lines
// that do not fit its height still draw (overflow). With bestFit, a text without wrap
// that is wider than its rect draws smaller, just small enough to fit, but never below
// minFontSize (past that it overflows): a counter's chip holds large amounts. Unlike
// images, labels do not catch presses unless raycastTarget is set.

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    bool bold = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 2;  // canvas units
    WidgetShadow shadow;     // offset and softness in canvas units
    bool bestFit = false;
    float minFontSize = 10;  // canvas units

    // Size the text needs at fontSize: the widest line without wrapping, and the height
    // of all lines when wrapped to the rect's width. Canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // The size the text draws at: fontSize, or smaller with bestFit (canvas units).
    float FittedFontSize() const;

    void Emit(const UiPaint& paint, std::vector<UiDrawCommand>& out) const override;
};

}  // namespace engine
