/*
 * Opens fonts by weight and pixel size and caches them along with measured text widths. Measure
 * and LineHeight limit the size, ask Get for a font, fall back to an estimate without one, and
 * stretch the result for sizes above MAX_PX. A pointer from Get is valid only until the fonts are
 * next closed, which happens when the files change, when the font set is full and on destruction.
 */
#include "engine/ui/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr size_t MAX_FONTS = 48;  // sizes animate; keep the set bounded
constexpr size_t MAX_WIDTHS = 8192;
constexpr int MAX_PX = 512;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "aé" has three bytes and
// counts as 2.
size_t CodePoints(std::string_view s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    // Fonts must be closed while SDL_ttf is still running.
    CloseAll();
    if (ttfReady_) TTF_Quit();
}

void FontCache::CloseAll() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    // Widths were measured with the fonts just closed and may not fit new files.
    widths_.clear();
}

void FontCache::SetFontFiles(std::string regular, std::string bold) {
    CloseAll();
    regularPath_ = std::move(regular);
    boldPath_ = std::move(bold);
    warned_ = false;
}

TTF_Font* FontCache::Get(bool bold, int px) {
    px = std::clamp(px, 1, MAX_PX);
    // Start-up is tried once; a failure holds for the life of the cache.
    if (!initTried_) {
        initTried_ = true;
        // SDL_ttf counts its users: take our own count so that a renderer closing its
        // fonts (and its count) never pulls FreeType out from under ours.
        ttfReady_ = TTF_Init() == 0;
    }
    if (!ttfReady_) {
        if (!warned_)
            std::fprintf(
                stderr,
                "[warning] Fonts: SDL_ttf failed to start (%s); using estimated text metrics.\n",
                TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    const auto key = std::make_pair(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Empties the whole set, so a font pointer kept from an earlier call may dangle after any Get.
    if (fonts_.size() >= MAX_FONTS) CloseAll();
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font && !warned_) {
        std::fprintf(stderr,
                     "[warning] Fonts: cannot open '%s' (%s); using estimated text metrics.\n",
                     path.c_str(), TTF_GetError());
        warned_ = true;
    }
    // A failed open is stored as null too, so the file is not tried again for this key until the
    // set is cleared.
    fonts_[key] = font;
    return font;
}

bool FontCache::available() {
    return Get(false, 16) != nullptr;
}

float FontCache::Measure(bool bold, int px, std::string_view utf8) {
    if (utf8.empty()) return 0;
    // Sizes beyond the largest font scale its metrics.
    const int size = std::clamp(px, 1, MAX_PX);
    // For px 1024, size is 512 and stretch 2; within 1 to 512 stretch is 1.
    const float stretch = static_cast<float>(std::max(px, 1)) / static_cast<float>(size);
    std::string key;
    key.reserve(utf8.size() + 8);
    key += bold ? 'b' : 'r';
    key += std::to_string(size);
    // Separates size from text: without it, size 2 with "4x" and size 24 with "x" would share a
    // key.
    key += ':';
    key += utf8;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second * stretch;
    float width;
    int w = 0, h = 0;
    TTF_Font* font = Get(bold, size);
    // The view need not end in a zero byte, which TTF_SizeUTF8 requires.
    const std::string text(utf8);
    if (font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
        width = static_cast<float>(w);
    } else {
        // Five code points at size 20 give 0.55 × 20 × 5 = 55.
        width = 0.55f * static_cast<float>(size) * static_cast<float>(CodePoints(utf8));
    }
    if (widths_.size() >= MAX_WIDTHS) widths_.clear();
    // Stored without the stretch, because all sizes above MAX_PX share this entry.
    widths_.emplace(std::move(key), width);
    return width * stretch;
}

float FontCache::LineHeight(int px) {
    const int size = std::clamp(px, 1, MAX_PX);
    const float stretch = static_cast<float>(std::max(px, 1)) / static_cast<float>(size);
    if (TTF_Font* font = Get(false, size))
        return static_cast<float>(TTF_FontLineSkip(font)) * stretch;
    // At size 20 the estimate is 23.4, rounded to 23.
    return std::round(1.17f * static_cast<float>(size)) * stretch;
}

}  // namespace engine
