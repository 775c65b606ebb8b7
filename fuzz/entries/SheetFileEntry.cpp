#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "sheet/PaperFormat.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"

#include <QFile>
#include <cmath>

namespace {

// The plot engine's measure stands in: 0.1 cm per character, the height from the size.
TFPoint Measure(const QString &text, const TPSFont &font) { return TFPoint{0.1 * text.size(), font.PSSize / 28.35}; }

bool Sound(double v) { return std::isfinite(v) && std::fabs(v) <= MaxSheetCm; }

bool Sound(const TFPoint &p) { return Sound(p.X) && Sound(p.Y); }

std::string Check(const TSheet &s)
{
    if (s.PaperFormat < piUser || s.PaperFormat > piA0)
        return "a paper format outside the formats";
    if (!Sound(s.UserSize) || !Sound(s.PapSize) || !Sound(s.FootBox.Orig))
        return "a paper size or footnote position that is no sheet value";
    for (int i = 0; i < s.EPSList.Count(); ++i) {
        const TEPSBox &b = *s.EPSList.Boxes(i);
        if (b.BoxTyp != btDefault && b.BoxTyp != btBoundingBox && b.BoxTyp != btText)
            return "a box kind outside the kinds";
        if (!Sound(b.Orig) || !Sound(b.Offs))
            return "a box place that is no sheet value";
        if (b.BoxTyp == btBoundingBox && !Sound(b.Size))
            return "a box size that is no sheet value";
        if (b.PSBoxName.isEmpty())
            return "a box without a name";
    }
    return {};
}

std::string LoadAndSave(const QString &from, const QString &to)
{
    TSheet sheet;
    TSheetFileContext context;
    LoadSheet(from, sheet, context, Measure);
    const std::string problem = Check(sheet);
    if (!problem.empty())
        return problem;
    QFile::remove(to);
    QString error;
    if (!SaveSheet(to, sheet, context, error))
        return "the loaded sheet could not be saved: " + error.toStdString();
    return {};
}

} // namespace

std::string FuzzSheetFile(const uint8_t *data, size_t size)
{
    const QString path = FuzzFile("sheet.mzb", data, size);
    SheetFileProblem(path);
    const QString first = FuzzPath("first.mzb"), second = FuzzPath("second.mzb");
    std::string problem = LoadAndSave(path, first);
    if (problem.empty())
        problem = LoadAndSave(first, second);
    if (!problem.empty())
        return problem;
    if (!SheetFileProblem(first).isEmpty())
        return "a saved sheet is refused: " + SheetFileProblem(first).toStdString();
    if (FuzzRead(first) != FuzzRead(second))
        return "a saved sheet, loaded and saved again, gives another file";
    return {};
}
