/*
 * Turns tagged text into styled runs, then breaks those runs into measured lines. ParseRichText
 * strips the tags it recognises and returns runs of uniform style; LayoutText regroups their
 * characters into words, spaces and newlines, measures them through FontCache, fills lines
 * greedily and merges the pieces back into runs per line. A run without a colour stays that way
 * until layout, so parsing needs neither a font nor the widget's colour.
 */
#include "engine/ui/text_layout.h"

#include <cstdlib>

#include "engine/ui/font_cache.h"

namespace engine {
namespace {

// Takes seven or nine characters including the '#', in either letter case. Anything else gives
// nullopt, which makes ParseRichText keep the tag as text.
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    unsigned value = 0;
    for (char c : hex.substr(1)) {
        const int d = (c >= '0' && c <= '9')   ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                               : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
    }
    if (hex.size() == 7) return Color::Rgb(value);
    // With eight digits the last two are alpha: #FF000080 leaves FF0000 after the shift and 128 /
    // 255, about 0.5.
    return Color::Rgb(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
}

struct Piece {
    std::string text;
    bool bold;
    std::optional<Color> color;
};
struct Unit {
    enum Kind { Word, Space, Newline } kind;
    std::vector<Piece> pieces;
    float width = 0;
};

// Extends the last unit while the kind stays the same, so a word that changes style midway is
// still one unbreakable unit: a bold "Go" followed by a plain "ld" is one Word with two pieces.
void AddChar(std::vector<Unit>& units, Unit::Kind kind, char c, const StyledRun& run) {
    // A newline gets its own unit even after another newline, so two in a row leave an empty line.
    if (units.empty() || units.back().kind != kind || kind == Unit::Newline)
        units.push_back({kind, {}, 0});
    if (kind == Unit::Newline) return;
    auto& pieces = units.back().pieces;
    if (pieces.empty() || pieces.back().bold != run.bold || pieces.back().color != run.color)
        pieces.push_back({"", run.bold, run.color});
    pieces.back().text += c;
}

}  // namespace

std::vector<StyledRun> ParseRichText(std::string_view text, bool bold) {
    std::vector<StyledRun> runs;
    int boldDepth = 0;
    std::vector<Color> colors;
    std::string current;
    // Closes the text gathered so far under the style in force, so it must run before boldDepth or
    // colors changes. A run styled like the previous one is joined to it.
    auto flush = [&] {
        if (current.empty()) return;
        StyledRun run{std::move(current), bold || boldDepth > 0, std::nullopt};
        if (!colors.empty()) run.color = colors.back();
        if (!runs.empty() && runs.back().bold == run.bold && runs.back().color == run.color)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (tag.substr(0, 6) == "color=") {
                    if (auto c = ParseHexColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unrecognised tag gives up just its '<' here and scanning resumes at the next
        // character, so a valid tag that starts before the same '>' is still found.
        current += text[i++];
    }
    flush();
    return runs;
}

TextBlock LayoutText(const std::vector<StyledRun>& runs, int fontPx, float maxWidth,
                     float lineSpacing, const Color& color) {
    FontCache& fonts = FontCache::Instance();
    std::vector<Unit> units;
    for (const StyledRun& run : runs)
        for (char c : run.text) {
            if (c == '\r') continue;
            const Unit::Kind kind = c == '\n'                 ? Unit::Newline
                                    : (c == ' ' || c == '\t') ? Unit::Space
                                                              : Unit::Word;
            AddChar(units, kind, c == '\t' ? ' ' : c, run);
        }
    for (Unit& u : units)
        for (const Piece& p : u.pieces) u.width += fonts.Measure(p.bold, fontPx, p.text);

    // Greedy breaking: spaces are held back until a word follows them on the same line.
    std::vector<std::vector<const Unit*>> lines(1);
    float lineWidth = 0;
    std::vector<const Unit*> pendingSpaces;
    float pendingWidth = 0;
    for (const Unit& u : units) {
        if (u.kind == Unit::Newline) {
            lines.emplace_back();
            lineWidth = 0;
            pendingSpaces.clear();
            pendingWidth = 0;
        } else if (u.kind == Unit::Space) {
            pendingSpaces.push_back(&u);
            pendingWidth += u.width;
        } else {
            // The empty-line test keeps a too-wide word from leaving a blank line above it. With
            // maxWidth 100, a word of 60, a space of 5 and a word of 40 need 105, so the second
            // word opens a new line of width 40. The 0.01 absorbs rounding when text fits exactly.
            const bool overflow = maxWidth > 0 && !lines.back().empty() &&
                                  lineWidth + pendingWidth + u.width > maxWidth + 0.01f;
            if (overflow) {
                lines.emplace_back();
                lineWidth = 0;
            } else {
                lines.back().insert(lines.back().end(), pendingSpaces.begin(), pendingSpaces.end());
                lineWidth += pendingWidth;
            }
            pendingSpaces.clear();
            pendingWidth = 0;
            lines.back().push_back(&u);
            lineWidth += u.width;
        }
    }

    // Empty text still yields one line without runs, because `lines` starts with one entry.
    TextBlock block;
    block.lineHeight = fonts.LineHeight(fontPx) * (lineSpacing > 0 ? lineSpacing : 1.0f);
    for (const auto& units_ : lines) {
        UiTextLine line;
        for (const Unit* u : units_)
            for (const Piece& p : u->pieces) {
                const Color c = p.color.value_or(color);
                if (!line.runs.empty() && line.runs.back().bold == p.bold &&
                    line.runs.back().color == c)
                    line.runs.back().text += p.text;
                else
                    line.runs.push_back(UiTextRun{p.text, p.bold, c, 0});
            }
        for (UiTextRun& r : line.runs) {
            // Measured again as a joined run, since kerning can make it differ from the sum of its
            // pieces.
            r.width = fonts.Measure(r.bold, fontPx, r.text);
            line.width += r.width;
        }
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
    }
    return block;
}

}  // namespace engine
