/*
 * Turns boxes into the text of a small sheet file and back. Writing stores the Count and one frame
 * section per box; reading checks size, parse errors, the presence of sections and Count, in this
 * order, before it builds a box. Both directions hand on an empty sheet file name, so no folder is
 * at hand to which a picture name could be relative.
 */
#include "sheet/SheetFragment.h"
#include "util/IniFile.h"
#include <QCoreApplication>
#include <limits>

namespace {

const QString Global = QStringLiteral("Global");

// Why the text of the clipboard could not be read.
QString Damaged(const QString &Why)
{
    return QCoreApplication::translate("SheetFragment", "Die Boxen in der Zwischenablage sind beschädigt: %1").arg(Why);
}

} // namespace

QByteArray SheetFragment(const std::vector<TEPSBox> &Boxes)
{
    TIniFile ini(TIniFile::TFromText{}, QByteArray());
    ini.WriteInteger(Global, QStringLiteral("Count"), static_cast<int>(Boxes.size()));
    // Sections count from 1 and the vector from 0: the first box goes to "Frame01", a number
    // within the 1..Count that reading asks for.
    for (size_t i = 0; i < Boxes.size(); ++i)
        WriteFrameSection(ini, FrameSection(static_cast<int>(i) + 1), Boxes[i], QString());
    return ini.Contents();
}

QString ReadSheetFragment(const QByteArray &Data, std::vector<TEPSBox> &Boxes, const TSheetFileContext &Context,
                          const TTextMeasure &Measure, const TFPoint &BoxSize)
{
    Boxes.clear();
    if (Data.size() > MaxSheetFileSize)
        return QCoreApplication::translate("SheetFragment", "Die Boxen in der Zwischenablage sind zu groß (mehr als 16 MB).");
    const TIniFile ini(TIniFile::TFromText{}, Data);
    if (!ini.ReadError().isEmpty())
        return Damaged(ini.ReadError());
    const auto all = BoxSections(ini, std::numeric_limits<int>::max());
    if (all.empty())
        return QCoreApplication::translate("SheetFragment", "Die Zwischenablage enthält keine Boxen.");
    const QString text = ini.ReadString(Global, QStringLiteral("Count"), QString()).trimmed();
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    if (!ok || count < 0)
        return QCoreApplication::translate(
            "SheetFragment", "Die Boxen in der Zwischenablage sind beschädigt: die Anzahl der Rahmen (Count) fehlt oder ist ungültig.");
    const auto sections = BoxSections(ini, count);
    // The list made with the largest int holds every frame section, the other one those up to
    // Count. Count=2 with Frame01 to Frame03 gives 2 against 3 and is refused; Count=5 gives 3
    // against 3 and passes.
    if (sections.size() != all.size())
        return QCoreApplication::translate(
                   "SheetFragment", "Die Boxen in der Zwischenablage sind beschädigt: mehr Rahmen als ihre Anzahl (Count=%1).")
            .arg(text);
    // Relative names would be looked for in some folder of this window's choice: the
    // fragment names its pictures absolute, one that does not is damaged.
    const TSheetFileContext context{Context.PrtPfad, Context.TextFont, QString()};
    // Boxes are gathered apart and handed over after the last section, so a bad one in the middle
    // leaves the caller's list empty, not half filled.
    std::vector<TEPSBox> boxes;
    boxes.reserve(sections.size());
    for (const auto &[n, section] : sections) {
        const std::unique_ptr<TEPSBox> box = ReadFrameSection(ini.Keys(section), QString(), context, Measure, BoxSize);
        if (!box)
            return QCoreApplication::translate(
                       "SheetFragment",
                       "Die Boxen in der Zwischenablage sind beschädigt: der Rahmen %1 nennt keine Datei mit vollem Pfad.")
                .arg(section);
        boxes.push_back(*box);
    }
    Boxes = std::move(boxes);
    return QString();
}
