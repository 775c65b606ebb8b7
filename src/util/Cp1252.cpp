/*
 * Maps UTF-16 code units to Windows-1252 bytes; both string functions rest on the single-character
 * lookup, so testing and filtering agree on what fits.
 */
#include "util/Cp1252.h"

namespace {

// The characters at 0x80..0x9F; 0 where the code page assigns none.
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

int Cp1252Byte(QChar C)
{
    const char16_t u = C.unicode();
    // Here the code equals the byte. U+0080 to U+009F are left out and end at -1, as the table
    // holds none of them.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int k = 0; k < 32; ++k)
        if (High[k] != 0 && High[k] == u)
            return 0x80 + k;
    return -1;
}

bool FitsCp1252(const QString &S)
{
    for (const QChar c : S)
        if (!FitsCp1252(c))
            return false;
    return true;
}

QString Cp1252Only(const QString &S)
{
    QString out;
    out.reserve(S.size());
    for (const QChar c : S)
        if (FitsCp1252(c))
            out.append(c);
    return out;
}
