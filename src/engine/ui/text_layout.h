#pragma once
// Rich text and line breaking for Text.
//
// Rich text understands <b>…</b> and <color=#RRGGBB>…</color> (or #RRGGBBAA); tags nest.
// Anything else that looks like a tag, and a closing tag with nothing open, is kept as
// literal text. Line breaking: "\n" always breaks; with a maximum width, lines break
// at spaces before the word that would overflow (a word wider than the line gets a line
// of its own). Spaces at a break are dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

struct StyledRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // none: the widget's colour
    bool operator==(const StyledRun&) const = default;
};

std::vector<StyledRun> ParseRichText(std::string_view text, bool bold);

struct TextBlock {
    // Lines with runs measured; x is 0 and top is 0 for every line (placed by the caller).
    std::vector<UiTextLine> lines;
    float width = 0;       // widest line, pixels
    float lineHeight = 0;  // pixels
};

// Lays out runs at `fontPx`; maxWidth <= 0 means no wrapping. Run colours are the
// run's colour or `color`.
TextBlock LayoutText(const std::vector<StyledRun>& runs, int fontPx, float maxWidth,
                     float lineSpacing, const Color& color);

}  // namespace engine
