#include "sheet/SheetFile.h"
#include "util/IniFile.h"
#include "util/NumberUtils.h"
#include "sheet/PaperFormat.h"
#include "sheet/PictureName.h"
#include "sheet/Sheet.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

const QString Global = QStringLiteral("Global");

QString FloatText(double value) { return FormatFixed(6, 1, QChar(), value); }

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
double CmValue(const TIniFile &ini, const QString &section, const char *key, double Default)
{
    return SheetValueOr(ini.ReadFloat(section, QString::fromLatin1(key), Default), Default);
}

bool TooLarge(const QString &FileName) { return QFileInfo(FileName).size() > MaxSheetFileSize; }

uint16_t FontValue(const TIniFile &ini, const QString &section, const char *key, uint16_t Default)
{
    const int v = ini.ReadInteger(section, QString::fromLatin1(key), Default);
    return v >= 0 && v <= 0xFFFF ? static_cast<uint16_t>(v) : Default;
}

// The box sections numbered 1..count that the file holds, in number order.
// Only sections that exist cost time, however large "Count" is.
std::vector<std::pair<int, QString>> BoxSections(const TIniFile &ini, int count)
{
    static const QRegularExpression frame(QStringLiteral("^frame(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    std::vector<std::pair<int, QString>> found;
    for (const QString &name : ini.ReadSections(QStringLiteral("Frame"))) {
        const QRegularExpressionMatch m = frame.match(name);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const int n = m.captured(1).toInt(&ok);
        if (ok && n >= 1 && n <= count && FrameSection(n).compare(name, Qt::CaseInsensitive) == 0)
            found.emplace_back(n, name);
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    found.erase(std::unique(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
                found.end());
    return found;
}

bool HasFontKeys(TBoxTyp typ) { return typ == btText || typ == btDefault; }

} // namespace

QString FrameSection(int n) { return QStringLiteral("Frame") + IntToStrZero(2, n); }

void LoadSheet(const QString &FileName, TSheet &sheet, TSheetFileContext &context, const TTextMeasure &measure)
{
    // Too large a file reads as an unreadable one: as an empty sheet.
    const TIniFile ini(TooLarge(FileName) ? QString() : FileName);
    sheet.BName = FileName;
    sheet.EPSList.Clear();

    const int count = ini.ReadInteger(Global, QStringLiteral("Count"), 0);
    sheet.QuerFormat = ini.ReadBool(Global, QStringLiteral("Landscape"), false);
    const TFPoint before = sheet.PapSize;
    sheet.PaperFormat = ToPaperFormat(ini.ReadInteger(Global, QStringLiteral("PaperSize"), piUser), piUser);
    sheet.UserSize.Y = CmValue(ini, Global, "PaperHeight", before.Y);
    sheet.UserSize.X = CmValue(ini, Global, "PaperWidth", before.X);
    sheet.SetPaperFormat(sheet.PaperFormat);
    sheet.InitSheetGeometry(sheet.PapSize);

    sheet.PrintFoot = ini.ReadBool(Global, QStringLiteral("FootLine"), sheet.FootNote);
    QString foot = ini.ReadString(Global, QStringLiteral("FootPosition"), QString());
    context.PrtPfad = ini.ReadString(Global, QStringLiteral("PrintDir"), QString());
    sheet.FootBox.Orig.X = FieldValue(foot, sheet.FootPosX);
    sheet.FootBox.Orig.Y = FieldValue(foot, sheet.FootPosY);
    // Millimetres; a grid wider than any sheet is damaged.
    const int grid = ini.ReadInteger(Global, QStringLiteral("GridWidth"), sheet.Raster);
    if (grid >= 0 && grid <= MaxSheetCm * 10)
        sheet.Raster = grid;

    const QString sheetFile = QFileInfo(FileName).absoluteFilePath();
    for (const auto &[n, section] : BoxSections(ini, count)) {
        const QString name = ini.ReadString(section, QStringLiteral("Name"), QString());
        if (name.isEmpty())
            continue;
        auto box = std::make_unique<TEPSBox>(sheet.BoxSize);
        box->BoxTyp = ToBoxTyp(ini.ReadInteger(section, QStringLiteral("BBox"), btDefault));
        box->PSBoxName = box->BoxTyp == btText ? name : ResolvePictureName(name, sheetFile, context.ArbPfad);
        if (box->PSBoxName.isEmpty())
            continue;
        box->Orig.X = CmValue(ini, section, "XOrigin", 0.0);
        box->Orig.Y = CmValue(ini, section, "YOrigin", 0.0);
        box->Offs.X = CmValue(ini, section, "XOffset", 0.0);
        box->Offs.Y = CmValue(ini, section, "YOffset", 0.0);
        box->Size.X = CmValue(ini, section, "XSize", sheet.BoxSize.X);
        box->Size.Y = CmValue(ini, section, "YSize", sheet.BoxSize.Y);
        if (HasFontKeys(box->BoxTyp)) {
            const TPSFont &def = context.TextFont;
            box->BFont.PSFontTyp = FontValue(ini, section, "FontType", def.PSFontTyp);
            box->BFont.PSSize = FontValue(ini, section, "FontSize", def.PSSize);
            box->BFont.PSStyle = FontValue(ini, section, "FontStyle", def.PSStyle);
            box->BFont.PSColor = static_cast<uint32_t>(
                ini.ReadInteger(section, QStringLiteral("FontColor"), static_cast<int>(def.PSColor)));
            if (measure)
                box->Size = measure(box->PSBoxName, box->BFont);
        }
        const QString key = box->PSBoxName;
        sheet.EPSList.Add(key, std::move(box));
    }
    sheet.chg = false;
}

QString SheetFileProblem(const QString &FileName)
{
    const QFileInfo info(FileName);
    if (!info.isFile())
        return QStringLiteral("Datei:") + FileName + QStringLiteral(" nicht gefunden!");
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Fehler beim Lesen von ") + FileName;
    if (file.size() == 0)
        return QString();
    file.close();
    if (TooLarge(FileName))
        return QStringLiteral("Blattdatei zu groß: ") + FileName;
    const TIniFile ini(FileName);
    if (ini.SectionExists(Global) || !BoxSections(ini, std::numeric_limits<int>::max()).empty())
        return QString();
    return QStringLiteral("Keine Blattdaten in ") + FileName;
}

bool SaveSheet(const QString &FileName, TSheet &sheet, const TSheetFileContext &context, QString &error)
{
    error.clear();
    TIniFile ini(FileName);
    // Also for an empty list: "Count" 0 keeps deleted boxes from coming back.
    ini.WriteInteger(Global, QStringLiteral("Count"), sheet.EPSList.Count());
    ini.WriteBool(Global, QStringLiteral("Landscape"), sheet.QuerFormat);
    ini.WriteInteger(Global, QStringLiteral("PaperSize"), sheet.PaperFormat);
    ini.WriteString(Global, QStringLiteral("PaperHeight"), FloatText(sheet.UserSize.Y));
    ini.WriteString(Global, QStringLiteral("PaperWidth"), FloatText(sheet.UserSize.X));
    ini.WriteBool(Global, QStringLiteral("FootLine"), sheet.PrintFoot);
    ini.WriteString(Global, QStringLiteral("FootPosition"),
                    FormatFixed(5, 2, QChar(), sheet.FootBox.Orig.X) + QLatin1Char('|')
                        + FormatFixed(5, 2, QChar(), sheet.FootBox.Orig.Y));
    ini.WriteInteger(Global, QStringLiteral("GridWidth"), sheet.Raster);
    ini.WriteString(Global, QStringLiteral("PrintDir"), context.PrtPfad);

    for (int i = 0; i < sheet.EPSList.Count(); ++i) {
        const TEPSBox &box = *sheet.EPSList.Boxes(i);
        const QString section = FrameSection(i + 1);
        ini.EraseSection(section);
        ini.WriteString(section, QStringLiteral("Name"), box.PSBoxName);
        ini.WriteInteger(section, QStringLiteral("BBox"), box.BoxTyp);
        ini.WriteString(section, QStringLiteral("XOrigin"), FloatText(box.Orig.X));
        ini.WriteString(section, QStringLiteral("YOrigin"), FloatText(box.Orig.Y));
        ini.WriteString(section, QStringLiteral("XOffset"), FloatText(box.Offs.X));
        ini.WriteString(section, QStringLiteral("YOffset"), FloatText(box.Offs.Y));
        ini.WriteString(section, QStringLiteral("XSize"), FloatText(box.Size.X));
        ini.WriteString(section, QStringLiteral("YSize"), FloatText(box.Size.Y));
        if (HasFontKeys(box.BoxTyp)) {
            ini.WriteInteger(section, QStringLiteral("FontType"), box.BFont.PSFontTyp);
            ini.WriteInteger(section, QStringLiteral("FontSize"), box.BFont.PSSize);
            ini.WriteInteger(section, QStringLiteral("FontStyle"), box.BFont.PSStyle);
            ini.WriteInteger(section, QStringLiteral("FontColor"), static_cast<int>(box.BFont.PSColor));
        }
    }
    if (!ini.UpdateFile()) {
        error = QStringLiteral("Fehler beim Schreiben von ") + FileName;
        return false;
    }
    sheet.BName = FileName;
    sheet.chg = false;
    return true;
}
