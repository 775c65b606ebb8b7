#pragma once
#include "psout/EpsBoxWriter.h"
#include <QDateTime>
#include <QString>

class TSheet;
class TWriteFileStream;

// How far a job got.
struct TJobResult
{
    bool Opened = false;      // the target could be opened
    bool WriteFailed = false; // not every byte reached the target
    bool ReadFailed = false;  // an EPS file broke off while it was read; the job was cut short
    int MissingEps = 0;       // EPS files that could not be opened (left out)

    // Every byte of every box is in the target.
    bool Complete() const { return Opened && !WriteFailed && !ReadFailed && MissingEps == 0; }
};

struct TJobSettings
{
    QString ArbPfad;    // the EPS folder: %%BeginDocument names are relative to it
    QString Title;      // %%Title: the target's name without folder, or the port
    QDateTime Created;  // %%CreationDate
};

// The whole document for sheet: header, prolog, landscape turn, the boxes in
// list order, the footnote when it is switched on, "showpage end".
TJobResult WriteSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report);

// Opens target (a file or a device), writes the job and closes it. Reports
// "Fehler beim Öffnen von " / "Fehler beim Schreiben von " + target; the
// title is the target's file name unless settings give one.
TJobResult PrintSheetJob(const QString &target, const TSheet &sheet, TJobSettings settings,
                         const TJobReporter &report);

// The same into an open stream, which is closed at the end (standard output).
TJobResult PrintSheetJob(TWriteFileStream &out, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report);
