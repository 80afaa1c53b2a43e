#pragma once
// Text to pixels with SDL2_ttf (FreeType + HarfBuzz) and the DejaVu faces. CPU only, no
// GL: the renderer uploads the result and caches it per string and style.
//
// Rich text: "<b>" and "</b>" switch to the bold face and back (they nest); any other
// text between angle brackets is printed as it is.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/image.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

struct TextRun {
    std::string text;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Lines of runs: splits at '\n' and at <b>/</b> (when `rich`). `baseBold` is the face
// outside any tag.
std::vector<std::vector<TextRun>> ParseRichText(std::string_view text, bool rich, bool baseBold);

// Coverage masks of laid-out text: R = glyph coverage, G = outline coverage (0 without an
// outline), B = 0, A = max(R, G). Rows top first. `pad` is the empty border around the
// ink box (outline width + 1), included in the image size.
struct TextRaster {
    Image mask;
    int pad = 0;
};

class TextRasterizer {
  public:
    // Opens nothing yet but checks that both font files load; fails with NotFound naming
    // the file otherwise.
    static Result<std::unique_ptr<TextRasterizer>> Create(const FontFiles& files = {});
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Size in pixels of the laid-out text, without outline padding. wrapWidth > 0 breaks
    // lines at spaces to fit (a word longer than the width stays whole).
    Vector2 Measure(std::string_view text, const TextStyle& style, float wrapWidth = 0);
    // Empty mask for text with no visible glyphs.
    TextRaster Rasterize(std::string_view text, const TextStyle& style, float wrapWidth = 0);

  private:
    struct Line {
        std::vector<TextRun> runs;
        int width = 0;
    };
    TextRasterizer() = default;
    TTF_Font* Font(bool bold, int size, int outline);
    std::vector<Line> Layout(std::string_view text, const TextStyle& style, float wrapWidth);
    int RunWidth(const TextRun& run, int size);

    FontFiles files_;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
