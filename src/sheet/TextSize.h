#pragma once
#include "sheet/PSFont.h"

// The size a text is set in, on the screen, in its measured box and in the job:
// never below 1 point. A font scaled to 0 stops the interpreter and with it the
// whole job; a 0 from an old sheet file or the footnote of a tiny user sheet sets
// the smallest text instead.
constexpr int MinTextSize = 1;

inline int TextPointSize(const TPSFont &font)
{
    return font.PSSize < MinTextSize ? MinTextSize : int(font.PSSize);
}
