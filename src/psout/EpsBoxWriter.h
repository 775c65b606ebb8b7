#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

class TEPSBox;
class TWriteFileStream;

// Receives each message of a job for the user (an error box, standard error).
using TJobReporter = std::function<void(const QString &message)>;

enum TEpsBoxResult {
    ebWritten,   // the file was copied whole
    ebMissing,   // it could not be opened or is no EPS file: nothing written, the job goes on
    ebReadFailed // reading broke off: the copy is incomplete
};

// Where the PostScript of an EPS file lies (all of it, or the section of a DOS
// EPS file) and what bytes it holds.
struct TEpsSource
{
    qint64 Offset = 0;
    qint64 Length = -1;    // -1: to the end of the file
    bool Binary = false;   // control bytes the line rules would drop: copied byte for byte
    bool HighBytes = false; // bytes of 128 and above
    bool Known = false;     // Binary and HighBytes were read from the whole PostScript
};

// Finds the PostScript of FileName; with scan, also reads it once to learn
// what bytes it holds. False, with the message for the user, when the file is
// missing, no regular file or a damaged DOS EPS file.
bool LocateEpsSource(const QString &FileName, bool scan, TEpsSource &source, QString &message);

// The name for %%BeginDocument: relative to the EPS folder when the path
// begins with it, else the full path.
QString EpsDocumentName(const QString &fileName, const QString &ArbPfad);

// Embeds the EPS file of box at its natural size, its bounding box moved to
// the box's place and contained as EPS files are meant to be included: state
// and stacks restored after it, page operators disabled. Text files are copied
// line by line under the line rules, binary ones byte for byte; streamed,
// never held whole. Without a known source (Known false) the kind is found out
// while copying, which needs out to be a regular file it can cut back
// (rewritable). source receives what the copy found.
TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const QString &ArbPfad,
                          const TJobReporter &report, TEpsSource &source, bool rewritable);
