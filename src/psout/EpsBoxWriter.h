#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

class TEPSBox;
class TEpsSource;
class TWriteFileStream;
struct TByteKinds;

// Receives each message of a job for the user (an error box, standard error).
using TJobReporter = std::function<void(const QString &message)>;

enum TEpsBoxResult {
    ebWritten,   // the file's PostScript is in the job, byte for byte
    ebMissing,   // it could not be read or is no EPS file: nothing written, the job goes on
    ebReadFailed // reading broke off in a stream that cannot be cut back: the box is incomplete
};

// The PostScript that takes the file's own coordinates to the box on the
// sheet (the body of the wrapper's matrix procedure): the bounding box's lower
// left corner (Offs) to where it lies on the paper, turned and scaled as the
// box says. Upright at its natural size it is the one translate it always was.
QString EpsBoxMatrix(const TEPSBox &box);

// Embeds the EPS file of box, its bounding box moved to the box's place (scaled
// and turned as the box says, and then clipped to it) and run contained by the
// prolog's wrapper. The file's
// PostScript is copied byte for byte, as many bytes as the open file had when
// the copy began; only a line end is added after it where it has none. kinds,
// when given, learns what bytes the file holds. rewritable: out is a regular
// file of its own, so a file whose read breaks off is taken out of it again.
// documentFile: the file %%BeginDocument names, when not the box's own (the
// picture a converted EPS stands for).
TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const QString &ArbPfad,
                          const TJobReporter &report, TByteKinds *kinds, bool rewritable,
                          const QString &documentFile = QString());

// The same from source, the box's file opened and its PostScript found.
TEpsBoxResult WriteEpsBox(TWriteFileStream &out, const TEPSBox &box, const TEpsSource &source, const QString &ArbPfad,
                          const TJobReporter &report, TByteKinds *kinds, bool rewritable,
                          const QString &documentFile = QString());

// The call of the wrapper for the next length bytes of PostScript, named
// after fileName, with the %%BeginDocument line that it reads first; the
// PostScript and %%EndDocument follow.
void WriteEpsBoxStart(TWriteFileStream &out, const TEPSBox &box, const QString &fileName, const QString &ArbPfad,
                      qint64 length);
