#pragma once
#include "sheet/PSFont.h"
#include "sheet/SheetTypes.h"
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TEPSBox;
class TIniFile;
class TIniSectionKeys;
class TSheet;

// Width and height (cm) of a text in the screen font that stands for its
// PostScript font.
using TTextMeasure = std::function<TFPoint(const QString &text, const TPSFont &font)>;

// The window's state beyond the sheet that a sheet file carries or needs.
struct TSheetFileContext
{
    QString PrtPfad;  // "PrintDir": the output folder, empty for the EPS folder
    TPSFont TextFont; // defaults of the font keys
    QString ArbPfad = QString(); // "WorkDir": relative picture names are looked for here after the sheet's folder
};

// A sheet file holds a few lines per box; anything larger is refused unread.
constexpr qint64 MaxSheetFileSize = qint64(16) * 1024 * 1024;

// Replaces the sheet by the file's contents: BName, paper, orientation,
// footnote, grid, output folder and the boxes; text sizes are measured anew.
// Picture names become absolute by ResolvePictureName (sheet/PictureName.h).
// An unreadable file reads as an empty one. Sets chg := false.
void LoadSheet(const QString &FileName, TSheet &sheet, TSheetFileContext &context, const TTextMeasure &measure);

// Why FileName cannot be loaded as a sheet, in the program's words, or empty
// when it can: it must be a readable file of at most MaxSheetFileSize bytes
// ("Blattdatei zu groß: "; a read error: "Fehler beim Lesen von NAME: REASON"),
// and one with content must hold a "Global" or box section (an empty file is
// an empty sheet); boxes need a "Count" of at least 0, or they would all be
// dropped. A file picked by mistake is refused, so that a later save cannot
// write over it.
QString SheetFileProblem(const QString &FileName);
// "Datei:NAME nicht gefunden!", the words of window and batch printer alike.
QString SheetFileMissingText(const QString &FileName);

// SheetFileProblem and LoadSheet on one reading of the file: the problem, with
// the sheet left as it was, or empty when the file is loaded.
QString LoadCheckedSheet(const QString &FileName, TSheet &sheet, TSheetFileContext &context,
                         const TTextMeasure &measure);

// The boxes whose size is their text's (the boxes with font keys), measured anew:
// after LoadCheckedSheet without a measure, on the thread that has the fonts.
void MeasureSheetTexts(TSheet &sheet, const TTextMeasure &measure);

// Writes the sheet into the file; sections it does not rewrite stay. Pictures in
// the sheet's folder or below it are named relative to it (SheetPictureName). Returns
// false (with a German message in error) when the file could not be written;
// then chg stays as it was.
bool SaveSheet(const QString &FileName, TSheet &sheet, const TSheetFileContext &context, QString &error);

// "Frame01" ... "Frame99", "Frame100".
QString FrameSection(int n);

// One box's frame section, as the sheet file reads and writes it (the clipboard too).
// Writing replaces the section; a picture in SheetFile's folder or below it is named
// relative to it, any other (and every one where SheetFile is empty) absolute.
void WriteFrameSection(TIniFile &Ini, const QString &Section, const TEPSBox &Box, const QString &SheetFile);
// The box a section describes, or null when it names none (a picture name that
// ResolvePictureName cannot make absolute names none). Damaged values take their
// defaults; a text is measured anew when Measure is given.
std::unique_ptr<TEPSBox> ReadFrameSection(const TIniSectionKeys &Keys, const QString &SheetFile,
                                          const TSheetFileContext &Context, const TTextMeasure &Measure,
                                          const TFPoint &BoxSize);

// The box sections numbered 1..Count that ini holds, by number and name, in number
// order. Only sections that exist cost time, however large Count is.
std::vector<std::pair<int, QString>> BoxSections(const TIniFile &Ini, int Count);
