#include "sheet/SheetFile.h"
#include "util/IniFile.h"
#include "util/NumberUtils.h"
#include "sheet/BoxGeometry.h"
#include "sheet/PaperFormat.h"
#include "sheet/PictureName.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLength.h"
#include <QCoreApplication>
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

double CmValue(const TIniSectionKeys &keys, int entry, double Default)
{
    return SheetValueOr(keys.FloatAt(entry, Default), Default);
}

bool TooLarge(const QString &FileName) { return QFileInfo(FileName).size() > MaxSheetFileSize; }

uint16_t FontValue(const TIniSectionKeys &keys, int entry, uint16_t Default)
{
    const int v = keys.IntegerAt(entry, Default);
    return v >= 0 && v <= 0xFFFF ? static_cast<uint16_t>(v) : Default;
}

} // namespace

namespace {

// ASCII letters without regard to case against Lower (as long as Text, lower case).
bool SameLetters(QByteArrayView Text, const char *Lower)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char c = Text[i] >= 'A' && Text[i] <= 'Z' ? char(Text[i] - 'A' + 'a') : Text[i];
        if (c != Lower[i])
            return false;
    }
    return true;
}

// The number of a box section's name, "Frame01" ... "Frame99", "Frame100" ...
// (letter case aside), or 0 for any other name.
int FrameNumber(QByteArrayView Name)
{
    if (Name.size() < 7 || !SameLetters(Name.first(5), "frame"))
        return 0;
    const QByteArrayView digits = Name.sliced(5);
    // Two digits at least, a leading zero only in two.
    if (digits.size() > 10 || (digits[0] == '0' && digits.size() != 2))
        return 0;
    qint64 n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n <= std::numeric_limits<int>::max() ? int(n) : 0;
}

// The box sections of a file: by box number, each with the numbers of its
// sections (those of one name) in file order.
struct TBoxSections
{
    struct TBox
    {
        int N;
        size_t First; // in Sections
        size_t Count;
    };
    std::vector<TBox> Boxes;
    std::vector<int> Sections;
};

// One pass over the section names, none made a text.
TBoxSections FindBoxSections(const TIniFile &Ini, int Count)
{
    std::vector<std::pair<int, int>> found; // box number, section number
    for (int i = 0; i < Ini.SectionCount(); ++i) {
        QByteArrayView name;
        if (!Ini.SectionName(i, name))
            continue;
        const int n = FrameNumber(name);
        if (n >= 1 && n <= Count)
            found.emplace_back(n, i);
    }
    // Mostly in order already: a file as the program writes it.
    if (!std::is_sorted(found.begin(), found.end()))
        std::sort(found.begin(), found.end());
    TBoxSections result;
    result.Sections.reserve(found.size());
    for (const auto &[n, section] : found) {
        if (result.Boxes.empty() || result.Boxes.back().N != n)
            result.Boxes.push_back({n, result.Sections.size(), 0});
        result.Sections.push_back(section);
        ++result.Boxes.back().Count;
    }
    return result;
}

} // namespace

std::vector<std::pair<int, QString>> BoxSections(const TIniFile &Ini, int Count)
{
    const TBoxSections found = FindBoxSections(Ini, Count);
    std::vector<std::pair<int, QString>> result;
    result.reserve(found.Boxes.size());
    for (const TBoxSections::TBox &box : found.Boxes) {
        QByteArrayView name;
        Ini.SectionName(found.Sections[box.First], name);
        result.emplace_back(box.N, QString::fromUtf8(name));
    }
    return result;
}

namespace {

// The keys of a box section.
enum TFrameKey {
    fkName, fkBBox, fkXOrigin, fkYOrigin, fkXOffset, fkYOffset, fkXSize, fkYSize, fkPage,
    fkFontType, fkFontSize, fkFontStyle, fkFontColor, fkXScale, fkYScale, fkRotation, fkFontAngle,
    FrameKeyCount
};

// The frame key a key of the file names (letter case aside), or -1: told apart
// by its length and a letter or two, then compared whole.
int FrameKeyOf(QByteArrayView Key)
{
    const auto is = [&](const char *name, TFrameKey key) { return SameLetters(Key, name) ? int(key) : -1; };
    const auto at = [&](qsizetype i) { return Key[i] >= 'A' && Key[i] <= 'Z' ? char(Key[i] - 'A' + 'a') : Key[i]; };
    switch (Key.size()) {
    case 4:
        switch (at(0)) {
        case 'n': return is("name", fkName);
        case 'b': return is("bbox", fkBBox);
        case 'p': return is("page", fkPage);
        }
        break;
    case 5:
        switch (at(0)) {
        case 'x': return is("xsize", fkXSize);
        case 'y': return is("ysize", fkYSize);
        }
        break;
    case 6:
        switch (at(0)) {
        case 'x': return is("xscale", fkXScale);
        case 'y': return is("yscale", fkYScale);
        }
        break;
    case 7:
        switch (at(0)) {
        case 'x': return at(2) == 'r' ? is("xorigin", fkXOrigin) : is("xoffset", fkXOffset);
        case 'y': return at(2) == 'r' ? is("yorigin", fkYOrigin) : is("yoffset", fkYOffset);
        }
        break;
    case 8:
        switch (at(0)) {
        case 'r': return is("rotation", fkRotation);
        case 'f': return at(4) == 't' ? is("fonttype", fkFontType) : is("fontsize", fkFontSize);
        }
        break;
    case 9:
        if (at(0) != 'f')
            break;
        switch (at(4)) {
        case 's': return is("fontstyle", fkFontStyle);
        case 'c': return is("fontcolor", fkFontColor);
        case 'a': return is("fontangle", fkFontAngle);
        }
        break;
    }
    return -1;
}

// Each frame key's entry in a section (the last of that key), or -1: the
// section's keys are looked at once, not once for every key read.
class TFrameEntries
{
public:
    explicit TFrameEntries(const TIniSectionKeys &Keys)
    {
        std::fill(std::begin(FAt), std::end(FAt), -1);
        for (int i = 0; i < Keys.Count(); ++i) {
            const int key = FrameKeyOf(Keys.Key(i));
            if (key >= 0)
                FAt[key] = i;
        }
    }
    int operator[](TFrameKey Key) const { return FAt[Key]; }

private:
    int FAt[FrameKeyCount];
};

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

void ReadTurnKeys(const TIniSectionKeys &keys, const TFrameEntries &at, TEPSBox &box)
{
    if (IsPictureBox(box)) {
        box.XScale = ValidBoxScale(keys.FloatAt(at[fkXScale], 1.0));
        box.YScale = ValidBoxScale(keys.FloatAt(at[fkYScale], 1.0));
        box.Rotation = ValidRotation(keys.IntegerAt(at[fkRotation], 0));
    } else if (box.BoxTyp == btText) {
        box.BFont.PSAngle = NormalAngle(keys.FloatAt(at[fkFontAngle], 0.0));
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
    const TFrameEntries at(Keys);
    const QString name = Keys.StringAt(at[fkName], QString());
    if (name.isEmpty())
        return nullptr;
    auto box = std::make_unique<TEPSBox>(BoxSize);
    box->BoxTyp = ToBoxTyp(Keys.IntegerAt(at[fkBBox], btDefault));
    box->PSBoxName = box->BoxTyp == btText ? name : ResolvePictureName(name, SheetFile, Context.ArbPfad);
    if (box->PSBoxName.isEmpty())
        return nullptr;
    box->Orig.X = CmValue(Keys, at[fkXOrigin], 0.0);
    box->Orig.Y = CmValue(Keys, at[fkYOrigin], 0.0);
    box->Offs.X = CmValue(Keys, at[fkXOffset], 0.0);
    box->Offs.Y = CmValue(Keys, at[fkYOffset], 0.0);
    box->Size.X = CmValue(Keys, at[fkXSize], BoxSize.X);
    box->Size.Y = CmValue(Keys, at[fkYSize], BoxSize.Y);
    box->Page = PageValue(Keys.IntegerAt(at[fkPage], 1));
    if (HasFontKeys(box->BoxTyp)) {
        const TPSFont &def = Context.TextFont;
        box->BFont.PSFontTyp = FontValue(Keys, at[fkFontType], def.PSFontTyp);
        box->BFont.PSSize = FontValue(Keys, at[fkFontSize], def.PSSize);
        box->BFont.PSStyle = FontValue(Keys, at[fkFontStyle], def.PSStyle);
        box->BFont.PSColor = static_cast<uint32_t>(Keys.IntegerAt(at[fkFontColor], static_cast<int>(def.PSColor)));
        if (Measure)
            box->Size = Measure(box->PSBoxName, box->BFont);
    }
    ReadTurnKeys(Keys, at, *box);
    return box;
}


namespace {

// Boxes: the box sections of the file, whatever its "Count".
void LoadFrom(const TIniFile &ini, const TBoxSections &boxes, const QString &FileName, TSheet &sheet,
              TSheetFileContext &context, const TTextMeasure &measure)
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
    const auto end = std::upper_bound(boxes.Boxes.begin(), boxes.Boxes.end(), count,
                                      [](int n, const TBoxSections::TBox &box) { return n < box.N; });
    sheet.EPSList.Reserve(int(end - boxes.Boxes.begin()));
    TIniSectionKeys keys;
    for (auto it = boxes.Boxes.begin(); it != end; ++it) {
        ini.SectionKeys(&boxes.Sections[it->First], it->Count, keys);
        std::unique_ptr<TEPSBox> box = ReadFrameSection(keys, sheetFile, context, measure, sheet.BoxSize);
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
        return QCoreApplication::translate("SheetFile", "Blattdatei zu groß: %1").arg(FileName);
    return QString();
}

// Why the file read into ini is no sheet: one that would load as less than
// the file holds is refused, never printed as an empty page.
QString DataProblem(const TIniFile &ini, const TBoxSections &sections, const QString &FileName)
{
    // A file whose size reads as 0 (/proc, a dying share) shows its error only when read.
    if (!ini.ReadError().isEmpty())
        return QCoreApplication::translate("SheetFile", "Fehler beim Lesen von %1: %2").arg(FileName, ini.ReadError());
    const bool boxes = !sections.Boxes.empty();
    if (!ini.SectionExists(Global) && !boxes)
        return QFileInfo(FileName).size() == 0
            ? QString()
            : QCoreApplication::translate("SheetFile", "Keine Blattdaten in %1").arg(FileName);
    if (!boxes)
        return QString();
    // "Count" 0 is what a sheet whose boxes were deleted keeps; none, or one
    // that is no number of boxes, would drop every box without a word.
    const QString text = ini.ReadString(Global, QStringLiteral("Count"), QString()).trimmed();
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    if (text.isEmpty())
        return QCoreApplication::translate("SheetFile", "Blattdatei beschädigt, die Anzahl der Rahmen (Count) fehlt: %1")
            .arg(FileName);
    if (!ok || count < 0)
        return QCoreApplication::translate("SheetFile",
                                           "Blattdatei beschädigt, die Anzahl der Rahmen (Count=%1) ist ungültig: %2")
            .arg(text, FileName);
    return QString();
}

} // namespace

void LoadSheet(const QString &FileName, TSheet &sheet, TSheetFileContext &context, const TTextMeasure &measure)
{
    // Too large a file reads as an unreadable one: as an empty sheet.
    const TIniFile ini(TooLarge(FileName) ? QString() : FileName);
    LoadFrom(ini, FindBoxSections(ini, std::numeric_limits<int>::max()), FileName, sheet, context, measure);
}

QString SheetFileMissingText(const QString &FileName)
{
    return QCoreApplication::translate("SheetFile", "Datei:%1 nicht gefunden!").arg(FileName);
}

QString SheetFileProblem(const QString &FileName)
{
    const QString problem = FileProblem(FileName);
    if (!problem.isEmpty())
        return problem;
    const TIniFile ini(FileName);
    return DataProblem(ini, FindBoxSections(ini, std::numeric_limits<int>::max()), FileName);
}

QString LoadCheckedSheet(const QString &FileName, TSheet &sheet, TSheetFileContext &context,
                         const TTextMeasure &measure)
{
    QString problem = FileProblem(FileName);
    if (!problem.isEmpty())
        return problem;
    const TIniFile ini(FileName);
    const TBoxSections boxes = FindBoxSections(ini, std::numeric_limits<int>::max());
    problem = DataProblem(ini, boxes, FileName);
    if (!problem.isEmpty())
        return problem;
    LoadFrom(ini, boxes, FileName, sheet, context, measure);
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
