#include "FuzzEntries.h"

#include "sheet/SheetFragment.h"

#include <cmath>

namespace {

// The plot engine's measure stands in: 0.1 cm per character, the height from the size.
TFPoint Measure(const QString &text, const TPSFont &font) { return TFPoint{0.1 * text.size(), font.PSSize / 28.35}; }

bool Sound(const TFPoint &p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::fabs(p.X) <= MaxSheetCm && std::fabs(p.Y) <= MaxSheetCm;
}

std::string Read(const QByteArray &bytes, std::vector<TEPSBox> &boxes)
{
    const QString problem = ReadSheetFragment(bytes, boxes, TSheetFileContext{}, Measure, TFPoint{10, 10});
    if (!problem.isEmpty()) {
        if (!boxes.empty())
            return "a refused fragment left boxes behind";
        return {};
    }
    if (boxes.empty())
        return "a fragment was read without boxes";
    for (const TEPSBox &b : boxes) {
        if (b.PSBoxName.isEmpty())
            return "a box without a name";
        if (b.BoxTyp != btText && !b.PSBoxName.startsWith(QLatin1Char('/')))
            return "a picture name that is not absolute";
        if (!Sound(b.Orig) || !Sound(b.Offs) || !Sound(b.Size))
            return "a box place or size that is no sheet value";
    }
    return {};
}

} // namespace

std::string FuzzSheetFragment(const uint8_t *data, size_t size)
{
    std::vector<TEPSBox> boxes;
    std::string problem = Read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), boxes);
    if (!problem.empty() || boxes.empty())
        return problem;
    // What a paste reads, a copy writes again, and that text is a fixed point.
    const QByteArray first = SheetFragment(boxes);
    std::vector<TEPSBox> again;
    problem = Read(first, again);
    if (!problem.empty())
        return "a written fragment: " + problem;
    if (again.size() != boxes.size())
        return "a written fragment reads back with another number of boxes";
    if (SheetFragment(again) != first)
        return "a written fragment is no fixed point";
    return {};
}
