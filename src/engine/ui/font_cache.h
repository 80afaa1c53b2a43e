#pragma once
// FontCache: the interface's fonts, opened through SDL2_ttf, shared with the renderer so
// that text is drawn with exactly the metrics it was laid out with.
//
// Regular text uses DejaVu Sans, bold text DejaVu Sans Bold, at whole pixel sizes. When
// SDL2_ttf or a font file is not available the cache says so once on stderr and falls
// back to estimated metrics (0.55 em per character, 1.17 em lines), so layout still
// works headless. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
  public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static FontCache& Instance();

    // The font at `px` pixels (clamped to [1, 512]; larger text is the 512 px font
    // scaled), or nullptr when unavailable. The cache owns it; it stays valid until
    // SetFontFiles, or until a 49th size is asked for (the cache then starts afresh):
    // fetch it again for each frame you draw.
    TTF_Font* Get(bool bold, int px);
    // Width of a UTF-8 string in pixels.
    float Measure(bool bold, int px, std::string_view utf8);
    // Distance between two line tops, pixels.
    float LineHeight(int px);
    // True when real font metrics are used.
    bool available();

    // Uses other font files (closes every open font).
    void SetFontFiles(std::string regular, std::string bold);

    ~FontCache();

  private:
    FontCache() = default;
    void CloseAll();

    std::string regularPath_ = REGULAR_FONT;
    std::string boldPath_ = BOLD_FONT;
    bool initTried_ = false;
    bool ttfReady_ = false;
    bool warned_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, float> widths_;  // memo: key = bold, px, text
};

}  // namespace engine
