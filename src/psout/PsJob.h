#pragma once
#include "psout/EpsBoxWriter.h"
#include "sheet/TileLayout.h"
#include <QDateTime>
#include <QString>

class TSheet;
class TWriteFileStream;

// How far a job got.
struct TJobResult
{
    bool Opened = false;      // the target could be opened
    bool WriteFailed = false; // not every byte reached the target
    bool ReadFailed = false;  // an EPS file broke off while it was read into a stream: its box is incomplete
    int MissingEps = 0;       // EPS files left out: not readable, no EPS file, or their read broke off
    int EpsErrors = 0;        // EPS files that stopped with an error where the job was rendered (PDF)

    // Written to its end: a left-out EPS file was reported, the rest is there.
    bool Whole() const { return Opened && !WriteFailed && !ReadFailed; }
    // Every box is in the target, whole.
    bool Complete() const { return Whole() && MissingEps == 0 && EpsErrors == 0; }
};

struct TJobSettings
{
    QString ArbPfad;    // the EPS folder: %%BeginDocument names are relative to it
    QString Title;      // %%Title: a file job's target name without folder, else SheetJobTitle
    QDateTime Created;  // %%CreationDate
    QString ConversionFolder; // converted pictures of other kinds; empty: the user's cache folder
    TTileOptions Tiles; // on: a sheet larger than the tile paper prints as tiles of it
};

// The whole document for sheet: header, prolog, page setup, landscape turn,
// the boxes in list order, the footnote when it is switched on, "showpage
// end" and the trailer. Each EPS file is read once, while it is copied.
// rewritable: out is a regular file of its own that the writer may cut back
// and correct (a box whose file broke off, the %%DocumentData word, which a
// stream gives as Binary when it holds EPS files).
TJobResult WriteSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report, bool rewritable);

// The name a printer job of the sheet carries (%%Title and the CUPS job name):
// the sheet file's name without folder, "neu" for a sheet never saved; never
// the port or queue it goes to. A file job carries its file's name.
QString SheetJobTitle(const TSheet &sheet);

// "Ausgabedatei ist zugleich Eingabe: " + target when target is the sheet
// file or one of its EPS files (the same file, by inode or canonical path),
// else empty.
QString TargetIsInputProblem(const QString &target, const TSheet &sheet);

// Writes the job to target and closes it. A device or FIFO is written
// directly; a file is written to a temporary file beside it that replaces it
// only when the job is whole (a job cut short leaves the old file and no
// temporary one). A target that is also an input is refused before anything
// is opened. Reports "Fehler beim Öffnen von " / "Fehler beim Schreiben von "
// + target; the title is the target's file name unless settings give one.
TJobResult PrintSheetJob(const QString &target, const TSheet &sheet, TJobSettings settings,
                         const TJobReporter &report);

// The same into an open stream, which is closed at the end (standard output).
TJobResult PrintSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report);
