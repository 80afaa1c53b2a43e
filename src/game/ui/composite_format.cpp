/*
 * Expands a format string in one left-to-right pass, copying literal text and replacing each
 * placeholder with the integer. FormatComposite parses the braces, index and alignment itself and
 * hands the text after ':' to FormatNumber, which builds the number with Digits and Grouped. The
 * first error ends the pass with a status from Bad, and the partial output is dropped.
 */
#include "game/ui/composite_format.h"

#include <cctype>
#include <cstdio>

namespace game {
namespace {

constexpr int kMaxAlignment = 255;
constexpr int kMaxPrecision = 99;

// For an error inside a placeholder, `at` is the offset of its opening brace, not of the character
// at fault.
engine::Status Bad(const std::string& format, size_t at, const std::string& what) {
    return engine::Status::Error(engine::StatusCode::Invalid, "format \"" + format + "\" at " +
                                                                  std::to_string(at) + ": " + what);
}

// Digits of |value| (as unsigned, so INT32_MIN is whole), zero-padded to `minDigits`.
std::string Digits(int64_t magnitude, int minDigits) {
    std::string d = std::to_string(magnitude);
    // Pads but never cuts: 7 with minDigits 3 gives 007, and 1234 stays whole. A minDigits of -1
    // adds nothing.
    if (static_cast<int>(d.size()) < minDigits) d.insert(0, minDigits - d.size(), '0');
    return d;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // and i = 4, giving 1,234,567. The i > 0 test stops 123 from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// One number by a format string (the part after ':'); false for an unknown one.
bool FormatNumber(const std::string& spec, int32_t value, std::string& out) {
    const int64_t v = value;
    const std::string sign = v < 0 ? "-" : "";
    // Negating in 64 bits keeps INT32_MIN from overflowing.
    const int64_t magnitude = v < 0 ? -v : v;
    if (spec.empty()) {
        out = std::to_string(v);
        return true;
    }
    const bool custom = spec.find_first_not_of("0#") == std::string::npos;
    if (custom) {
        int zeros = 0;
        // Only the number of zeros counts, not their place: "0##0" has two, so 5 becomes 05.
        for (char c : spec) zeros += c == '0';
        out = sign + Digits(magnitude, zeros);
        return true;
    }
    const char kind = spec[0];
    // -1 means no precision was written: G requires that, N then uses 2, and D and X add no
    // padding.
    int precision = -1;
    if (spec.size() > 1) {
        // One letter and at most two digits, so D100 is refused by its length.
        if (spec.size() > 3) return false;
        precision = 0;
        for (size_t i = 1; i < spec.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(spec[i]))) return false;
            precision = precision * 10 + (spec[i] - '0');
        }
        if (precision > kMaxPrecision) return false;
    }
    switch (kind) {
        case 'D':
        case 'd':
            out = sign + Digits(magnitude, precision);
            return true;
        case 'G':
        case 'g':
            if (precision >= 0) return false;
            out = std::to_string(v);
            return true;
        case 'N':
        case 'n':
            out = sign + Grouped(std::to_string(magnitude));
            if (precision < 0) precision = 2;
            // The value is whole, so its decimals are all zeros: 1234 with N gives 1,234.00.
            if (precision > 0) out += "." + std::string(static_cast<size_t>(precision), '0');
            return true;
        case 'X':
        case 'x': {
            char buf[16];
            // The cast exposes the 32-bit pattern, so -1 prints as FFFFFFFF. Eight digits are the
            // longest result, which fits buf.
            std::snprintf(buf, sizeof buf, kind == 'X' ? "%X" : "%x", static_cast<uint32_t>(value));
            out = buf;
            if (static_cast<int>(out.size()) < precision)
                out.insert(0, precision - out.size(), '0');
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

engine::Result<std::string> FormatComposite(const std::string& format, int32_t value) {
    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                // Steps over the second brace of the pair, so it is not read as a stray one.
                ++i;
                continue;
            }
            return Bad(format, i, "a lone '}' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string::npos)
            return Bad(format, i, "a '{' without its '}' (write \"{{\" for a brace)");
        const std::string item = format.substr(i + 1, close - i - 1);
        // Index.
        size_t p = 0;
        while (p < item.size() && item[p] == ' ') ++p;
        const size_t indexStart = p;
        while (p < item.size() && std::isdigit(static_cast<unsigned char>(item[p]))) ++p;
        if (p == indexStart) return Bad(format, i, "a placeholder needs an index, {0}");
        // Any run of zeros counts as index 0: {00} is accepted and {01} refused.
        if (item.substr(indexStart, p - indexStart).find_first_not_of('0') != std::string::npos)
            return Bad(format, i,
                       "only argument 0 is given, not " + item.substr(indexStart, p - indexStart));
        while (p < item.size() && item[p] == ' ') ++p;
        // Alignment.
        int alignment = 0;
        if (p < item.size() && item[p] == ',') {
            ++p;
            while (p < item.size() && item[p] == ' ') ++p;
            const bool left = p < item.size() && item[p] == '-';
            if (left) ++p;
            const size_t digitsStart = p;
            // Stopping once the value passes the limit keeps a long run of digits from overflowing
            // the int: 99999 stops at 999 and is refused below.
            while (p < item.size() && std::isdigit(static_cast<unsigned char>(item[p])) &&
                   alignment <= kMaxAlignment) {
                alignment = alignment * 10 + (item[p] - '0');
                ++p;
            }
            if (p == digitsStart) return Bad(format, i, "an alignment needs a number, {0,4}");
            if (alignment > kMaxAlignment)
                return Bad(format, i, "an alignment of at most " + std::to_string(kMaxAlignment));
            if (left) alignment = -alignment;
            while (p < item.size() && item[p] == ' ') ++p;
        }
        // Format string.
        std::string spec;
        if (p < item.size() && item[p] == ':') {
            // Everything after the colon belongs to the format, spaces included, so {0:D2 } is
            // refused by FormatNumber.
            spec = item.substr(p + 1);
            p = item.size();
        }
        if (p != item.size()) return Bad(format, i, "unexpected '" + item.substr(p) + "'");
        std::string number;
        if (!FormatNumber(spec, value, number))
            return Bad(format, i, "unknown number format \"" + spec + "\"");
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // The sign and separators count towards the width. For 42, alignment 5 puts three spaces
        // before the number and -5 puts them after.
        if (number.size() < width) {
            const std::string pad(width - number.size(), ' ');
            number = alignment < 0 ? number + pad : pad + number;
        }
        out += number;
        // Continues from the closing brace, which the loop's own ++i then skips.
        i = close;
    }
    return out;
}

}  // namespace game
