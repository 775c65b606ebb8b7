#include "sheet/SheetFile.h"
#include "util/IniFile.h"
#include "util/NumberUtils.h"
#include "sheet/BoxGeometry.h"
#include "sheet/PaperFormat.h"
#include "sheet/PictureName.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLength.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

const QString Global = QStringLiteral("Global");


// A value written under another locale's separator still reads.
double FieldValue(QString &text, double Default)
{
    QString field = NextField(text, QLatin1Char('|')).trimmed();
    field.replace(QLatin1Char(','), QLatin1Char('.'));
    bool err = false;
    return SheetValueOr(NextFloatField(field, QLatin1Char('|'), err, Default, QLatin1Char('.')), Default);
}

// A value that is not finite or beyond any sheet is as damaged as one that
// does not convert: the default applies.
double CmValue(const TIniSectionKeys &keys, const char *key, double Default)
{
    return SheetValueOr(keys.ReadFloat(key, Default), Default);
}

bool TooLarge(const QString &FileName) { return QFileInfo(FileName).size() > MaxSheetFileSize; }

uint16_t FontValue(const TIniSectionKeys &keys, const char *key, uint16_t Default)
{
    const int v = keys.ReadInteger(key, Default);
    return v >= 0 && v <= 0xFFFF ? static_cast<uint16_t>(v) : Default;
}

} // namespace

std::vector<std::pair<int, QString>> BoxSections(const TIniFile &Ini, int Count)
{
    const QString prefix = QStringLiteral("Frame");
    std::vector<std::pair<int, QString>> found;
    for (const QString &name : Ini.ReadSections(prefix)) {
        const QStringView digits = QStringView(name).mid(prefix.size());
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (ok && n >= 1 && n <= Count && FrameSection(n).compare(name, Qt::CaseInsensitive) == 0)
            found.emplace_back(n, name);
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    found.erase(std::unique(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
                found.end());
    return found;
}

namespace {

// A page number below 1 is damaged and means the first.
int PageValue(int page) { return page >= 1 ? page : 1; }

bool HasFontKeys(TBoxTyp typ) { return typ == btText || typ == btDefault; }

// Factors and angles with four decimals.
QString ScaleText(double value) { return FormatFixed(8, 4, QChar(), value); }

// Written only where they differ from the defaults: a sheet that does not use
// them stays as it was.
void WriteTurnKeys(TIniFile &ini, const QString &section, const TEPSBox &box)
{
    if (IsPictureBox(box)) {
        if (box.XScale != 1.0 || box.YScale != 1.0) {
            ini.WriteString(section, QStringLiteral("XScale"), ScaleText(box.XScale));
            ini.WriteString(section, QStringLiteral("YScale"), ScaleText(box.YScale));
        }
        if (box.Rotation != 0)
            ini.WriteInteger(section, QStringLiteral("Rotation"), box.Rotation);
    } else if (box.BoxTyp == btText && box.BFont.PSAngle != 0.0) {
        ini.WriteString(section, QStringLiteral("FontAngle"), ScaleText(box.BFont.PSAngle));
    }
}

void ReadTurnKeys(const TIniSectionKeys &keys, TEPSBox &box)
{
    if (IsPictureBox(box)) {
        box.XScale = ValidBoxScale(keys.ReadFloat("XScale", 1.0));
        box.YScale = ValidBoxScale(keys.ReadFloat("YScale", 1.0));
        box.Rotation = ValidRotation(keys.ReadInteger("Rotation", 0));
    } else if (box.BoxTyp == btText) {
        box.BFont.PSAngle = NormalAngle(keys.ReadFloat("FontAngle", 0.0));
    }
}

} // namespace

QString FrameSection(int n) { return QStringLiteral("Frame") + IntToStrZero(2, n); }

void WriteFrameSection(TIniFile &Ini, const QString &Section, const TEPSBox &Box, const QString &SheetFile)
{
    Ini.EraseSection(Section);
    Ini.WriteString(Section, QStringLiteral("Name"),
                    Box.BoxTyp == btText ? Box.PSBoxName : SheetPictureName(Box.PSBoxName, SheetFile));
    Ini.WriteInteger(Section, QStringLiteral("BBox"), Box.BoxTyp);
    Ini.WriteString(Section, QStringLiteral("XOrigin"), StoredLengthText(Box.Orig.X));
    Ini.WriteString(Section, QStringLiteral("YOrigin"), StoredLengthText(Box.Orig.Y));
    Ini.WriteString(Section, QStringLiteral("XOffset"), StoredLengthText(Box.Offs.X));
    Ini.WriteString(Section, QStringLiteral("YOffset"), StoredLengthText(Box.Offs.Y));
    Ini.WriteString(Section, QStringLiteral("XSize"), StoredLengthText(Box.Size.X));
    Ini.WriteString(Section, QStringLiteral("YSize"), StoredLengthText(Box.Size.Y));
    // Only where it is not the first: files of single pages stay as they were.
    if (Box.Page > 1)
        Ini.WriteInteger(Section, QStringLiteral("Page"), Box.Page);
    if (HasFontKeys(Box.BoxTyp)) {
        Ini.WriteInteger(Section, QStringLiteral("FontType"), Box.BFont.PSFontTyp);
        Ini.WriteInteger(Section, QStringLiteral("FontSize"), Box.BFont.PSSize);
        Ini.WriteInteger(Section, QStringLiteral("FontStyle"), Box.BFont.PSStyle);
        Ini.WriteInteger(Section, QStringLiteral("FontColor"), static_cast<int>(Box.BFont.PSColor));
    }
    WriteTurnKeys(Ini, Section, Box);
}

std::unique_ptr<TEPSBox> ReadFrameSection(const TIniSectionKeys &Keys, const QString &SheetFile,
                                          const TSheetFileContext &Context, const TTextMeasure &Measure,
                                          const TFPoint &BoxSize)
{
    const QString name = Keys.ReadString("Name", QString());
    if (name.isEmpty())
        return nullptr;
    auto box = std::make_unique<TEPSBox>(BoxSize);
    box->BoxTyp = ToBoxTyp(Keys.ReadInteger("BBox", btDefault));
    box->PSBoxName = box->BoxTyp == btText ? name : ResolvePictureName(name, SheetFile, Context.ArbPfad);
    if (box->PSBoxName.isEmpty())
        return nullptr;
    box->Orig.X = CmValue(Keys, "XOrigin", 0.0);
    box->Orig.Y = CmValue(Keys, "YOrigin", 0.0);
    box->Offs.X = CmValue(Keys, "XOffset", 0.0);
    box->Offs.Y = CmValue(Keys, "YOffset", 0.0);
    box->Size.X = CmValue(Keys, "XSize", BoxSize.X);
    box->Size.Y = CmValue(Keys, "YSize", BoxSize.Y);
    box->Page = PageValue(Keys.ReadInteger("Page", 1));
    if (HasFontKeys(box->BoxTyp)) {
        const TPSFont &def = Context.TextFont;
        box->BFont.PSFontTyp = FontValue(Keys, "FontType", def.PSFontTyp);
        box->BFont.PSSize = FontValue(Keys, "FontSize", def.PSSize);
        box->BFont.PSStyle = FontValue(Keys, "FontStyle", def.PSStyle);
        box->BFont.PSColor = static_cast<uint32_t>(Keys.ReadInteger("FontColor", static_cast<int>(def.PSColor)));
        if (Measure)
            box->Size = Measure(box->PSBoxName, box->BFont);
    }
    ReadTurnKeys(Keys, *box);
    return box;
}


namespace {

void LoadFrom(const TIniFile &ini, const QString &FileName, TSheet &sheet, TSheetFileContext &context,
              const TTextMeasure &measure)
{
    sheet.BName = FileName;
    sheet.EPSList.Clear();

    const TIniSectionKeys global = ini.Keys(Global);
    // A negative count has no boxes (LoadCheckedSheet refuses it when there are some).
    const int count = std::max(0, global.ReadInteger("Count", 0));
    sheet.QuerFormat = global.ReadBool("Landscape", false);
    const TFPoint before = sheet.PapSize;
    sheet.PaperFormat = ToPaperFormat(global.ReadInteger("PaperSize", piUser), piUser);
    sheet.UserSize.Y = CmValue(global, "PaperHeight", before.Y);
    sheet.UserSize.X = CmValue(global, "PaperWidth", before.X);
    sheet.SetPaperFormat(sheet.PaperFormat);
    sheet.InitSheetGeometry(sheet.PapSize);

    sheet.PrintFoot = global.ReadBool("FootLine", sheet.FootNote);
    QString foot = global.ReadString("FootPosition", QString());
    context.PrtPfad = global.ReadString("PrintDir", QString());
    sheet.FootBox.Orig.X = FieldValue(foot, sheet.FootPosX);
    sheet.FootBox.Orig.Y = FieldValue(foot, sheet.FootPosY);
    // Millimetres; a grid wider than any sheet is damaged.
    const int grid = global.ReadInteger("GridWidth", sheet.Raster);
    if (grid >= 0 && grid <= MaxSheetCm * 10)
        sheet.Raster = grid;

    const QString sheetFile = QFileInfo(FileName).absoluteFilePath();
    for (const auto &[n, section] : BoxSections(ini, count)) {
        std::unique_ptr<TEPSBox> box = ReadFrameSection(ini.Keys(section), sheetFile, context, measure, sheet.BoxSize);
        if (!box)
            continue;
        const QString key = box->PSBoxName;
        sheet.EPSList.Add(key, std::move(box));
    }
    sheet.chg = false;
}

// What keeps the file from being read at all, before its text is looked at.
QString FileProblem(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile())
        return SheetFileMissingText(FileName);
    if (TooLarge(FileName))
        return QStringLiteral("Blattdatei zu groß: ") + FileName;
    return QString();
}

// Why the file read into ini is no sheet: one that would load as less than
// the file holds is refused, never printed as an empty page.
QString DataProblem(const TIniFile &ini, const QString &FileName)
{
    // A file whose size reads as 0 (/proc, a dying share) shows its error only when read.
    if (!ini.ReadError().isEmpty())
        return QStringLiteral("Fehler beim Lesen von ") + FileName + QStringLiteral(": ") + ini.ReadError();
    const bool boxes = !BoxSections(ini, std::numeric_limits<int>::max()).empty();
    if (!ini.SectionExists(Global) && !boxes)
        return QFileInfo(FileName).size() == 0 ? QString() : QStringLiteral("Keine Blattdaten in ") + FileName;
    if (!boxes)
        return QString();
    // "Count" 0 is what a sheet whose boxes were deleted keeps; none, or one
    // that is no number of boxes, would drop every box without a word.
    const QString text = ini.ReadString(Global, QStringLiteral("Count"), QString()).trimmed();
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    if (text.isEmpty())
        return QStringLiteral("Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: ") + FileName;
    if (!ok || count < 0)
        return QStringLiteral("Blattdatei beschädigt, die Anzahl der Rahmen (Count=") + text
            + QStringLiteral(") ist ungültig: ") + FileName;
    return QString();
}

} // namespace

void LoadSheet(const QString &FileName, TSheet &sheet, TSheetFileContext &context, const TTextMeasure &measure)
{
    // Too large a file reads as an unreadable one: as an empty sheet.
    const TIniFile ini(TooLarge(FileName) ? QString() : FileName);
    LoadFrom(ini, FileName, sheet, context, measure);
}

QString SheetFileMissingText(const QString &FileName)
{
    return QStringLiteral("Datei:") + FileName + QStringLiteral(" nicht gefunden!");
}

QString SheetFileProblem(const QString &FileName)
{
    const QString problem = FileProblem(FileName);
    return problem.isEmpty() ? DataProblem(TIniFile(FileName), FileName) : problem;
}

QString LoadCheckedSheet(const QString &FileName, TSheet &sheet, TSheetFileContext &context,
                         const TTextMeasure &measure)
{
    QString problem = FileProblem(FileName);
    if (!problem.isEmpty())
        return problem;
    const TIniFile ini(FileName);
    problem = DataProblem(ini, FileName);
    if (!problem.isEmpty())
        return problem;
    LoadFrom(ini, FileName, sheet, context, measure);
    return QString();
}

void MeasureSheetTexts(TSheet &sheet, const TTextMeasure &measure)
{
    for (int i = 0; i < sheet.EPSList.Count(); ++i) {
        TEPSBox &box = *sheet.EPSList.Boxes(i);
        if (HasFontKeys(box.BoxTyp))
            box.Size = measure(box.PSBoxName, box.BFont);
    }
}

bool SaveSheet(const QString &FileName, TSheet &sheet, const TSheetFileContext &context, QString &error)
{
    error.clear();
    TIniFile ini(FileName);
    // Also for an empty list: "Count" 0 keeps deleted boxes from coming back.
    ini.WriteInteger(Global, QStringLiteral("Count"), sheet.EPSList.Count());
    ini.WriteBool(Global, QStringLiteral("Landscape"), sheet.QuerFormat);
    ini.WriteInteger(Global, QStringLiteral("PaperSize"), sheet.PaperFormat);
    ini.WriteString(Global, QStringLiteral("PaperHeight"), StoredLengthText(sheet.UserSize.Y));
    ini.WriteString(Global, QStringLiteral("PaperWidth"), StoredLengthText(sheet.UserSize.X));
    ini.WriteBool(Global, QStringLiteral("FootLine"), sheet.PrintFoot);
    ini.WriteString(Global, QStringLiteral("FootPosition"),
                    StoredLengthText(sheet.FootBox.Orig.X) + QLatin1Char('|')
                        + StoredLengthText(sheet.FootBox.Orig.Y));
    ini.WriteInteger(Global, QStringLiteral("GridWidth"), sheet.Raster);
    ini.WriteString(Global, QStringLiteral("PrintDir"), context.PrtPfad);

    const QString sheetFile = QFileInfo(FileName).absoluteFilePath();
    for (int i = 0; i < sheet.EPSList.Count(); ++i)
        WriteFrameSection(ini, FrameSection(i + 1), *sheet.EPSList.Boxes(i), sheetFile);
    if (!ini.UpdateFile()) {
        error = ini.LastError();
        return false;
    }
    sheet.BName = FileName;
    sheet.chg = false;
    return true;
}
