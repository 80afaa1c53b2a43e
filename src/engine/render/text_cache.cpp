// Strings rasterised once per (text, style, wrap width) and kept as textures while used.
#include <functional>

#include "engine/render/renderer_impl.h"

namespace engine {
namespace {

constexpr size_t KEEP_ENTRIES = 256;   // below this many strings nothing is dropped
constexpr uint64_t IDLE_FRAMES = 120;  // above it, strings unused this long are dropped

// The shifted seed makes the result depend on the order of calls, so swapping the values of two
// fields normally gives another hash.
void Mix(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
// Goes through std::hash because 0.0 and -0.0 compare equal and must hash equal too.
size_t FloatBits(float f) {
    return std::hash<float>{}(f);
}

}  // namespace

size_t TextKeyHash::operator()(const TextKey& k) const noexcept {
    size_t h = std::hash<std::string>{}(k.text);
    const TextStyle& s = k.style;
    Mix(h, FloatBits(s.size));
    // The flags take bits 0 to 2 and the alignment starts at bit 3, so they cannot overlap: bold
    // and wrap with alignment 1 give 1 + 4 + 8 = 13.
    Mix(h, static_cast<size_t>(s.bold) | static_cast<size_t>(s.richText) << 1 |
               static_cast<size_t>(s.wrap) << 2 | static_cast<size_t>(s.align) << 3);
    Mix(h, FloatBits(s.outlineWidth));
    Mix(h, FloatBits(s.lineSpacing));
    Mix(h, FloatBits(k.wrapWidth));
    return h;
}

// The result refers into the cache, so it must not be kept across TrimTextCache().
const CachedText& Renderer::Impl::Text(const std::string& str, const TextStyle& style,
                                       float wrapWidth) {
    // Colours and shadows are applied when drawing; they do not change the raster.
    TextKey key{str, style, wrapWidth};
    key.style.color = {};
    key.style.bottomColor.reset();
    key.style.outlineColor = {};
    key.style.shadow = {};
    key.style.verticalAlign = TextVerticalAlign::Top;
    auto it = textCache.find(key);
    if (it == textCache.end()) {
        TextRaster raster = text->Rasterize(str, style, wrapWidth);
        CachedText entry;
        // Text without ink is stored with no texture, so it is not rasterised again; DrawUi skips
        // it.
        if (!raster.mask.empty()) {
            entry.texture = textures.Add(
                GlTexture{CreateGlTexture(raster.mask, {true, false, false}), raster.mask.width(),
                          raster.mask.height(), false, TextureOptions{true, false, false}});
            entry.width = raster.mask.width();
            entry.height = raster.mask.height();
            entry.pad = raster.pad;
        }
        ++stats.textRasterized;
        it = textCache.emplace(std::move(key), entry).first;
    }
    // Stamped on hits as well as misses, since TrimTextCache() judges age by it.
    it->second.lastFrame = frameIndex;
    return it->second;
}

void Renderer::Impl::TrimTextCache() {
    if (textCache.size() <= KEEP_ENTRIES) return;
    for (auto it = textCache.begin(); it != textCache.end();) {
        // An entry last used in frame 100 goes in frame 221. Adding on the left avoids an unsigned
        // wrap during the first frames.
        if (it->second.lastFrame + IDLE_FRAMES < frameIndex) {
            // The GL name has to be deleted while the handle still resolves, before Remove().
            if (GlTexture* t = textures.Get(it->second.texture)) glDeleteTextures(1, &t->id);
            textures.Remove(it->second.texture);
            it = textCache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
