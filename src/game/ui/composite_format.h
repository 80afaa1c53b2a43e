#pragma once
// Composite formatting of one integer, the way the interface's editor-set formats are
// written: literal text with placeholders for argument 0 ("LEVEL {0}").
//
// A placeholder is {0[,alignment][:format]}:
//   alignment  the field width, at most 255: right-aligned when positive, left-aligned
//              when negative, padded with spaces; a wider value is never cut.
//   format     D or D<n>  decimal, at least n digits (zero-padded after the sign);
//              G          plain decimal;
//              N or N<n>  groups of three digits with ',' and n decimals (default 2);
//              X or X<n>  hexadecimal (x: lower case), at least n digits; a negative
//                         value shows its 32-bit two's complement;
//              0s and #s  a custom pattern: as many digits as it has 0s, at least.
//              Precisions go up to 99.
// "{{" and "}}" stand for literal braces. There is one argument: any other index, an
// unknown format, an unclosed or stray brace is refused with an Invalid status saying
// what and where; nothing is guessed.

#include <cstdint>
#include <string>

#include "engine/core/status.h"

namespace game {

engine::Result<std::string> FormatComposite(const std::string& format, int32_t value);

}  // namespace game
