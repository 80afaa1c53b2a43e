/*
 * Turns styled text into a coverage mask in three steps: ParseRichText splits it into lines of
 * regular and bold runs, Layout wraps and measures them, and Rasterize renders each run with
 * SDL_ttf and copies its alpha into the mask. Measure and Rasterize share Layout, which keeps the
 * reported size and the drawn lines in agreement. Both work in whole pixels with fonts opened on
 * demand and held until the rasterizer is destroyed. Create has to succeed first, because it
 * starts SDL_ttf, and the destructor shuts it down again.
 */
#include "engine/render/text_rasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds to the nearest whole pixel but never below 1: 15.5 gives 16 and 0.2 gives 1.
int PixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// Text of the same weight joins the previous run, so words that Layout split apart are rendered in
// one call again and keep the kerning between them.
void AppendRun(std::vector<TextRun>& line, std::string_view text, bool bold) {
    if (text.empty()) return;
    if (!line.empty() && line.back().bold == bold) {
        line.back().text.append(text);
    } else {
        line.push_back({std::string(text), bold});
    }
}

// Words with the spaces that follow them, so that joining them gives back the run.
std::vector<TextRun> SplitWords(const std::vector<TextRun>& runs) {
    std::vector<TextRun> words;
    for (const TextRun& run : runs) {
        size_t start = 0;
        while (start < run.text.size()) {
            // The text "a  b c" gives "a  ", "b " and "c". Spaces at the start of a run become a
            // word of their own.
            size_t end = run.text.find(' ', start);
            end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(' ', end);
            // The second search also finds nothing when the run ends in spaces; those stay with
            // the last word.
            if (end == std::string::npos) end = run.text.size();
            words.push_back({run.text.substr(start, end - start), run.bold});
            start = end;
        }
    }
    return words;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::vector<std::vector<TextRun>> ParseRichText(std::string_view text, bool rich, bool baseBold) {
    // There is at least one line even for empty text, which Measure relies on when it takes
    // lines.size() - 1.
    std::vector<std::vector<TextRun>> lines(1);
    // Not reset at a line break, so bold text can span several lines.
    int boldDepth = 0;
    size_t i = 0;
    std::string pending;
    // Has to run before boldDepth changes, so that the pending text gets the weight it was read
    // under.
    auto flush = [&] {
        AppendRun(lines.back(), pending, baseBold || boldDepth > 0);
        pending.clear();
    };
    while (i < text.size()) {
        if (text[i] == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        // Near the end of the text compare() looks at fewer characters, so a cut-off tag does not
        // match and is printed.
        if (rich && text.compare(i, 3, "<b>") == 0) {
            flush();
            ++boldDepth;
            i += 3;
            continue;
        }
        if (rich && text.compare(i, 4, "</b>") == 0) {
            flush();
            // A closing tag without an opening one is swallowed and leaves the depth at 0, so a
            // later opening tag still works.
            boldDepth = std::max(0, boldDepth - 1);
            i += 4;
            continue;
        }
        // Copying single bytes keeps UTF-8 intact, since neither '<' nor '\n' occurs inside a
        // multi-byte character.
        pending.push_back(text[i++]);
    }
    flush();
    return lines;
}

Result<std::unique_ptr<TextRasterizer>> TextRasterizer::Create(const FontFiles& files) {
    if (TTF_Init() != 0) {
        return Status::Error(StatusCode::Unavailable, std::string("SDL_ttf: ") + TTF_GetError());
    }
    // Built only after TTF_Init() succeeded, because the destructor calls TTF_Quit(), also when a
    // font check below returns early.
    std::unique_ptr<TextRasterizer> r(new TextRasterizer());
    r->files_ = files;
    for (bool bold : {false, true}) {
        if (!r->Font(bold, 16, 0)) {
            return Status::Error(StatusCode::NotFound, (bold ? files.bold : files.regular) +
                                                           ": cannot open font (" + TTF_GetError() +
                                                           ")");
        }
    }
    return r;
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed before TTF_Quit() takes the library down.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    TTF_Quit();
}

// The outline is a setting of the font object, so each outline width gets its own handle beside
// the plain one.
TTF_Font* TextRasterizer::Font(bool bold, int size, int outline) {
    const auto key = std::make_tuple(bold, size, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), size);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null and not tried again; callers have to check for it.
    fonts_[key] = font;
    return font;
}

// Measures with the plain face, so an outline does not change the layout. Returns 0 when the font
// is missing or measuring fails.
int TextRasterizer::RunWidth(const TextRun& run, int size) {
    TTF_Font* font = Font(run.bold, size, 0);
    int w = 0, h = 0;
    if (!font || run.text.empty() || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<TextRasterizer::Line> TextRasterizer::Layout(std::string_view text,
                                                         const TextStyle& style, float wrapWidth) {
    const int size = PixelSize(style.size);
    std::vector<Line> out;
    for (const std::vector<TextRun>& runs : ParseRichText(text, style.richText, style.bold)) {
        // Unwrapped lines keep their trailing spaces, and these count towards the width.
        if (!style.wrap || wrapWidth <= 0) {
            Line line{runs, 0};
            for (const TextRun& r : runs) line.width += RunWidth(r, size);
            out.push_back(std::move(line));
            continue;
        }
        Line line;
        for (const TextRun& word : SplitWords(runs)) {
            const int w = RunWidth(word, size);
            // The fit is tested without the spaces after the word, so a space hanging over the
            // edge forces no break: with 80 pixels used, a limit of 110 and a word of 30 plus a
            // space of 4, the word stays.
            const TextRun trimmed{TrimRight(word.text), word.bold};
            const int lineWithWord = line.width + RunWidth(trimmed, size);
            // A line breaks only when it already holds something, so a word wider than the limit
            // gets a line to itself.
            if (!line.runs.empty() && lineWithWord > wrapWidth) {
                if (!line.runs.empty()) {
                    line.runs.back().text = TrimRight(line.runs.back().text);
                    line.width = 0;
                    // Measured afresh because the sum of word widths still includes the trimmed
                    // spaces and can differ from the width of the joined run.
                    for (const TextRun& r : line.runs) line.width += RunWidth(r, size);
                }
                out.push_back(std::move(line));
                line = Line{};
            }
            AppendRun(line.runs, word.text, word.bold);
            line.width += w;
        }
        if (!line.runs.empty()) {
            line.runs.back().text = TrimRight(line.runs.back().text);
            line.width = 0;
            for (const TextRun& r : line.runs) line.width += RunWidth(r, size);
        }
        // Pushed even without runs, so a blank line in the text keeps its height.
        out.push_back(std::move(line));
    }
    return out;
}

// The base face sets the line height, whichever runs a line holds. The last line counts with the
// font height instead of the skip: three lines with a skip of 20 and a height of 19 give 2 * 20 +
// 19 = 59.
Vector2 TextRasterizer::Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    const int size = PixelSize(style.size);
    TTF_Font* base = Font(style.bold, size, 0);
    if (!base) return {0, 0};
    const std::vector<Line> lines = Layout(text, style, wrapWidth);
    int width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float skip = static_cast<float>(TTF_FontLineSkip(base)) * style.lineSpacing;
    return {static_cast<float>(width),
            skip * static_cast<float>(lines.size() - 1) + static_cast<float>(TTF_FontHeight(base))};
}

TextRaster TextRasterizer::Rasterize(std::string_view text, const TextStyle& style,
                                     float wrapWidth) {
    const int size = PixelSize(style.size);
    // A thin outline still gets one pixel: 0.3 becomes 1.
    const int outline =
        style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth))) : 0;
    TextRaster result;
    TTF_Font* base = Font(style.bold, size, 0);
    if (!base) return result;
    const std::vector<Line> lines = Layout(text, style, wrapWidth);
    const Vector2 box = Measure(text, style, wrapWidth);
    // Without width the mask stays empty, which Text() takes as nothing to upload.
    if (box.x <= 0) return result;
    // One pixel more than the outline leaves a clear rim around it. A 100 x 20 box with an outline
    // of 2 gets a pad of 3 and a mask of 106 x 26.
    const int pad = outline + 1;
    result.pad = pad;
    result.mask =
        Image(static_cast<int>(box.x) + 2 * pad, static_cast<int>(std::ceil(box.y)) + 2 * pad);
    Image& mask = result.mask;
    const float skip = static_cast<float>(TTF_FontLineSkip(base)) * style.lineSpacing;

    // Writes a glyph surface's alpha into one channel of the mask, keeping the maximum.
    auto blit = [&](SDL_Surface* s, int x0, int y0, int channel) {
        // The conversion fixes the pixel layout, so alpha is in the top 8 bits of each 32-bit
        // value. Only this copy is freed here; the source surface stays with the caller.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= mask.height()) continue;
            const uint32_t* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= mask.width()) continue;
                const uint8_t a = static_cast<uint8_t>(row[x] >> 24);
                uint8_t* p = &mask.pixels()[(static_cast<size_t>(ty) * mask.width() + tx) * 4];
                p[channel] = std::max(p[channel], a);
                p[3] = std::max(p[3], a);
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    };

    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int x = 0;
        if (style.align == TextAlign::Center) x = (static_cast<int>(box.x) - line.width) / 2;
        if (style.align == TextAlign::Right) x = static_cast<int>(box.x) - line.width;
        // Rounded from the line number rather than added up, so errors do not grow: a skip of 18.4
        // puts lines at 0, 18 and 37.
        const int y = static_cast<int>(std::lround(skip * static_cast<float>(li)));
        for (const TextRun& run : line.runs) {
            if (run.text.empty()) continue;
            if (outline > 0) {
                if (TTF_Font* of = Font(run.bold, size, outline)) {
                    if (SDL_Surface* s = TTF_RenderUTF8_Blended(of, run.text.c_str(), white)) {
                        // The outlined surface is larger by the outline on each side, so it is
                        // moved back by that much to sit centred under the glyphs.
                        blit(s, pad + x - outline, pad + y - outline, 1);
                        SDL_FreeSurface(s);
                    }
                }
            }
            if (TTF_Font* f = Font(run.bold, size, 0)) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), white)) {
                    blit(s, pad + x, pad + y, 0);
                    SDL_FreeSurface(s);
                }
            }
            // Advances by the width Layout added up, so the runs end where line.width says.
            x += RunWidth(run, size);
        }
    }
    return result;
}

}  // namespace engine
