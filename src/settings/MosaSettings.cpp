/*
 * Carries the settings between the settings file and two objects: the program's own go into
 * TMosaSettings, the paper, orientation and footnote into the sheet. Loading replaces many missing
 * or unusable values by defaults, so that a damaged entry costs only itself. Saving writes back
 * the same keys that loading reads, which means a key or its format has to be changed in both
 * functions together. Some values have a stored form that differs from the one in memory, such as
 * the standard file filter and the empty language.
 */
#include "settings/MosaSettings.h"
#include "util/IniFile.h"
#include "util/NumberUtils.h"
#include "sheet/PaperFormat.h"
#include "sheet/Sheet.h"
#include <QCoreApplication>
#include <QLocale>

// Also serves as a marker: a stored filter equal to this text is shown translated, any other is
// used as it stands. If the text changes, files holding the former one count as having a filter of
// their own.
const char *const StandardEpsFilter
    = "Bilder|*.eps;*.pdf;*.svg;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif;*.webp|EPS-Dateien|*.eps|alle|*.*";

namespace {
const QString Config = QStringLiteral("Config");
const QString Form = QStringLiteral("Form");
const QString Font = QStringLiteral("Font");
const QString Mosaik = QStringLiteral("Mosaik");

// One field of "FootPosition": the locale's separator first, then the other
// one, so that a file written under another locale keeps its position.
double footField(QString &s, double def)
{
    // The first attempt takes the field off s, which the caller goes on reading. The second
    // attempt needs the field again and so works on this copy.
    QString copy = s;
    bool err = false;
    const double v = NextFloatField(s, QChar('|'), err, def, QChar(0));
    if (!err)
        return SheetValueOr(v, def);
    // Under a locale with a decimal point, "2,50" fails the first time and is read as 2.5 with the
    // comma.
    const QChar other = QLocale().decimalPoint() == QStringLiteral(",") ? QChar('.') : QChar(',');
    bool err2 = false;
    return SheetValueOr(NextFloatField(copy, QChar('|'), err2, def, other), def);
}

// Bounds position and size alike, so left plus width is at most 2000000, far inside an int.
constexpr int MaxScreenPixels = 1000000;

// A value outside 16 bits takes the default instead of being cut down: a plain cast would turn
// 65536 into 0 and -1 into 65535.
uint16_t toU16(int v, uint16_t def) { return v >= 0 && v <= 0xFFFF ? static_cast<uint16_t>(v) : def; }

// The standard filter with its names in the program's language. The file keeps
// the German one, so that the names follow a change of language.
QString ShownStandardEpsFilter()
{
    // The patterns repeat those of StandardEpsFilter by hand. One added there must be added here
    // too, or it will be missing from the filter shown.
    return QCoreApplication::translate("MosaSettings", "Bilder")
        + QStringLiteral("|*.eps;*.pdf;*.svg;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif;*.webp|")
        + QCoreApplication::translate("MosaSettings", "EPS-Dateien") + QStringLiteral("|*.eps|")
        + QCoreApplication::translate("MosaSettings", "alle") + QStringLiteral("|*.*");
}
}

void ParseFootPosition(const QString &text, double &FootPosX, double &FootPosY)
{
    QString s = text;
    FootPosX = 2.0;
    FootPosY = 0.5;
    if (s.trimmed().isEmpty())
        return;
    // X must be read before Y, since each call takes its field off the front of s.
    FootPosX = footField(s, 2.0);
    FootPosY = footField(s, 0.5);
}

// The counterpart of ParseFootPosition: X first, then "|", then Y.
static QString FormatFootPosition(double FootPosX, double FootPosY)
{
    return FormatFixed(5, 2, QChar(0), FootPosX) + QLatin1Char('|') + FormatFixed(5, 2, QChar(0), FootPosY);
}

namespace {

// A paper or overlap that the job would refuse takes its default: the choice is
// made again in the print dialog.
void LoadTileSettings(const TIniFile &ini, TTileOptions &tiles)
{
    // A default-constructed set of options supplies the fallback values below, so the defaults are
    // kept in one place.
    const TTileOptions def;
    tiles.On = ini.ReadBool(Mosaik, QStringLiteral("Tiles"), false);
    TTilePaper paper;
    tiles.Paper = ini.ReadString(Mosaik, QStringLiteral("TilePaper"), def.Paper);
    if (!ParseTilePaper(tiles.Paper, paper).isEmpty()) {
        tiles.Paper = def.Paper;
        // Parsed again because the overlap check below measures against paper, which must describe
        // the paper finally chosen.
        ParseTilePaper(tiles.Paper, paper);
    }
    const int turn = ini.ReadInteger(Mosaik, QStringLiteral("TileOrientation"), toAuto);
    // The number is checked before the cast, so a value outside the enumeration becomes toAuto and
    // never reaches the layout.
    tiles.Orientation = turn >= toAuto && turn <= toLandscape ? static_cast<TTileOrientation>(turn) : toAuto;
    tiles.Overlap = ini.ReadFloat(Mosaik, QStringLiteral("TileOverlap"), def.Overlap);
    if (!TileOverlapProblem(paper, tiles.Overlap).isEmpty())
        tiles.Overlap = def.Overlap;
}

} // namespace

void LoadMosaSettings(const TIniFile &ini, const QString &DocumentsFolder, TMosaSettings &cfg, TSheet &sheet)
{
    cfg.ArbPfad = ini.ReadString(Config, QStringLiteral("WorkDir"), DocumentsFolder);
    cfg.Suffix = ini.ReadString(Config, QStringLiteral("Suffix"), QString());
    const QString standard = QString::fromUtf8(StandardEpsFilter);
    const QString filter = ini.ReadString(Config, QStringLiteral("Filter"), standard);
    cfg.EpsFilter = filter == standard ? ShownStandardEpsFilter() : filter;
    cfg.PsIgnore = ini.ReadString(Config, QStringLiteral("IgnoreCommands"), QString());
    cfg.ToolbarLeft = ini.ReadBool(Config, QStringLiteral("Toolbar"), true);
    cfg.PrintMode = 0;
    cfg.PrtNr = ini.ReadInteger(Config, QStringLiteral("Printer"), 3);
    // Printer 0 stands for output to a file: it becomes mode 1 with printer 3. This is only the
    // default for the "PrintMode" key read next, so Printer=0 alone gives mode 1, while Printer=0
    // with PrintMode=2 gives mode 2.
    if (cfg.PrtNr == 0) {
        cfg.PrintMode = 1;
        cfg.PrtNr = 3;
    }
    cfg.PrintMode = ini.ReadInteger(Config, QStringLiteral("PrintMode"), cfg.PrintMode);
    sheet.QuerFormat = ini.ReadBool(Config, QStringLiteral("Landscape"), true);
    sheet.PaperFormat = ToPaperFormat(ini.ReadInteger(Config, QStringLiteral("PaperSize"), piA4), piA4);
    sheet.UserSize.Y = SheetValueOr(ini.ReadFloat(Config, QStringLiteral("PaperHeight"), 29.6), 29.6);
    sheet.UserSize.X = SheetValueOr(ini.ReadFloat(Config, QStringLiteral("PaperWidth"), 21.0), 21.0);
    sheet.FootNote = ini.ReadBool(Config, QStringLiteral("FootLine"), false);
    ParseFootPosition(ini.ReadString(Config, QStringLiteral("FootPosition"), QString()), sheet.FootPosX,
                      sheet.FootPosY);
    cfg.Usegrid = ini.ReadBool(Config, QStringLiteral("Grid"), true);

    // Far beyond any screen a value is damaged; the rectangle's own sums must not overflow.
    auto pixels = [&](const char *key, int def, int lo) {
        // A value out of range gives the default and not the nearest limit: a width of -5 becomes
        // 667.
        const int v = ini.ReadInteger(Form, QString::fromLatin1(key), def);
        return v >= lo && v <= MaxScreenPixels ? v : def;
    };
    // Left and top may be negative, as a window can lie on a screen to the left of or above the
    // main one. They are set before the size because QRect's setLeft and setTop keep the opposite
    // edge and so change width and height.
    cfg.FormPos.setLeft(pixels("Left", 0, -MaxScreenPixels));
    cfg.FormPos.setTop(pixels("Top", 0, -MaxScreenPixels));
    cfg.FormPos.setWidth(pixels("Width", 667, 0));
    cfg.FormPos.setHeight(pixels("Height", 503, 0));
    // Asks only whether both keys are present; the sizes themselves may still have been replaced
    // by defaults.
    cfg.FormPosStored = ini.ValueExists(Form, QStringLiteral("Width")) && ini.ValueExists(Form, QStringLiteral("Height"));
    cfg.FormState = ini.ReadInteger(Form, QStringLiteral("State"), 0);

    // There are two levels of defaults here: a missing key gives the number in the call, a number
    // beyond 16 bits gives that of a new TPSFont.
    const TPSFont def;
    cfg.TextFont.PSFontTyp = toU16(ini.ReadInteger(Font, QStringLiteral("FontType"), 1), def.PSFontTyp);
    cfg.TextFont.PSSize = toU16(ini.ReadInteger(Font, QStringLiteral("FontSize"), 18), def.PSSize);
    cfg.TextFont.PSStyle = toU16(ini.ReadInteger(Font, QStringLiteral("FontStyle"), 0), def.PSStyle);
    // The colour is stored as a signed number, so 0xFFFFFFFF is saved as -1 and gets its value
    // back in this cast.
    cfg.TextFont.PSColor = static_cast<uint32_t>(ini.ReadInteger(Font, QStringLiteral("FontColor"), 0));
    // The angle is not among the saved keys, so the text font starts upright after each load.
    cfg.TextFont.PSAngle = 0;

    cfg.Previews = ini.ReadBool(Mosaik, QStringLiteral("Previews"), true);
    cfg.SnapObjects = ini.ReadBool(Mosaik, QStringLiteral("SnapToObjects"), true);
    cfg.PdfOutput = ini.ReadBool(Mosaik, QStringLiteral("PdfOutput"), false);
    LoadTileSettings(ini, cfg.Tiles);
    cfg.Language = StoredLanguage(ini);
}

QString StoredLanguage(const TIniFile &ini)
{
    const QString stored = ini.ReadString(Mosaik, QStringLiteral("Language"), QString());
    // Any other word counts as no choice, including the "auto" that SaveMosaSettings writes for an
    // empty language.
    return stored == QLatin1String("de") || stored == QLatin1String("en") ? stored : QString();
}

void SaveMosaSettings(TIniFile &ini, const TMosaSettings &cfg, const TSheet &sheet)
{
    ini.WriteString(Config, QStringLiteral("WorkDir"), cfg.ArbPfad);
    ini.WriteString(Config, QStringLiteral("Suffix"), cfg.Suffix);
    // An unchanged standard filter goes back as StandardEpsFilter, so that the next load finds it
    // equal and translates it anew.
    ini.WriteString(Config, QStringLiteral("Filter"),
                    cfg.EpsFilter == ShownStandardEpsFilter() ? QString::fromUtf8(StandardEpsFilter) : cfg.EpsFilter);
    ini.WriteString(Config, QStringLiteral("IgnoreCommands"), cfg.PsIgnore);
    ini.WriteBool(Config, QStringLiteral("Toolbar"), cfg.ToolbarLeft);
    ini.WriteInteger(Config, QStringLiteral("Printer"), cfg.PrtNr);
    ini.WriteInteger(Config, QStringLiteral("PrintMode"), cfg.PrintMode);
    ini.WriteBool(Config, QStringLiteral("Landscape"), sheet.QuerFormat);
    ini.WriteInteger(Config, QStringLiteral("PaperSize"), static_cast<int>(sheet.PaperFormat));
    ini.WriteString(Config, QStringLiteral("PaperHeight"), FormatFixed(6, 1, QChar(0), sheet.UserSize.Y));
    ini.WriteString(Config, QStringLiteral("PaperWidth"), FormatFixed(6, 1, QChar(0), sheet.UserSize.X));
    ini.WriteBool(Config, QStringLiteral("FootLine"), sheet.FootNote);
    ini.WriteString(Config, QStringLiteral("FootPosition"), FormatFootPosition(sheet.FootPosX, sheet.FootPosY));
    ini.WriteBool(Config, QStringLiteral("Grid"), cfg.Usegrid);

    ini.WriteInteger(Form, QStringLiteral("Left"), cfg.FormPos.left());
    ini.WriteInteger(Form, QStringLiteral("Top"), cfg.FormPos.top());
    // The presence of this key and "Height" is what sets FormPosStored at the next load; the flag
    // has no key of its own.
    ini.WriteInteger(Form, QStringLiteral("Width"), cfg.FormPos.width());
    ini.WriteInteger(Form, QStringLiteral("Height"), cfg.FormPos.height());
    ini.WriteInteger(Form, QStringLiteral("State"), cfg.FormState);

    ini.WriteInteger(Font, QStringLiteral("FontType"), cfg.TextFont.PSFontTyp);
    ini.WriteInteger(Font, QStringLiteral("FontSize"), cfg.TextFont.PSSize);
    ini.WriteInteger(Font, QStringLiteral("FontStyle"), cfg.TextFont.PSStyle);
    ini.WriteInteger(Font, QStringLiteral("FontColor"), static_cast<int>(cfg.TextFont.PSColor));

    ini.WriteBool(Mosaik, QStringLiteral("Previews"), cfg.Previews);
    ini.WriteBool(Mosaik, QStringLiteral("SnapToObjects"), cfg.SnapObjects);
    ini.WriteBool(Mosaik, QStringLiteral("PdfOutput"), cfg.PdfOutput);
    ini.WriteBool(Mosaik, QStringLiteral("Tiles"), cfg.Tiles.On);
    ini.WriteString(Mosaik, QStringLiteral("TilePaper"), cfg.Tiles.Paper);
    ini.WriteInteger(Mosaik, QStringLiteral("TileOrientation"), static_cast<int>(cfg.Tiles.Orientation));
    ini.WriteString(Mosaik, QStringLiteral("TileOverlap"), FormatFixed(5, 2, QChar(0), cfg.Tiles.Overlap));
    ini.WriteString(Mosaik, QStringLiteral("Language"), cfg.Language.isEmpty() ? QStringLiteral("auto") : cfg.Language);
}
