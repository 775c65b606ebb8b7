/*
 * Picks the way a box's picture enters the job stream. A source the caller has already read goes
 * straight to WriteEpsBox; otherwise the file is opened and its detected kind decides between
 * copying PostScript, embedding a JPEG and converting. Failures met here are reported, if a
 * reporter is set, before ebMissing is returned.
 */
#include "psout/PictureBoxes.h"
#include "convert/PictureConversion.h"
#include "psout/EpsSource.h"
#include "psout/JpegBoxWriter.h"
#include "sheet/EPSBox.h"
#include "sheet/PictureKind.h"
#include "sheet/PictureProbe.h"

TEpsBoxResult WritePictureBox(TWriteFileStream &out, const TEPSBox &Box, const QString &ArbPfad,
                              const QString &CacheFolder, const TJobReporter &Report, TByteKinds *kinds,
                              bool rewritable, const TEpsSource *Read)
{
    if (Read)
        return WriteEpsBox(out, Box, *Read, ArbPfad, Report, kinds, rewritable);
    TEpsSource source;
    QString problem;
    if (!source.OpenFile(Box.PSBoxName, problem)) {
        if (Report)
            Report(problem);
        return ebMissing;
    }
    const TPictureKind kind = source.Kind();
    // EPS files, and what is no picture at all, go the EPS way and its messages.
    if (kind == pkNone || IsEpsKind(kind)) {
        if (!source.FindPostScript(Box.PSBoxName, problem)) {
            if (Report)
                Report(problem);
            return ebMissing;
        }
        return WriteEpsBox(out, Box, source, ArbPfad, Report, kinds, rewritable);
    }
    // An empty optional is no failure: the JPEG then falls through to the conversion below like
    // the other kinds.
    if (kind == pkJpeg)
        if (const std::optional<TEpsBoxResult> r = WriteJpegBox(out, Box, source.Handle(), ArbPfad, Report, kinds,
                                                                rewritable))
            return *r;
    const TPictureConversion c = ConvertedPicture(Box.PSBoxName, kind, Box.Page, CacheFolder);
    if (c.EpsFile.isEmpty()) {
        if (Report)
            Report(PictureProblemMessage(Box.PSBoxName, c.Problem));
        return ebMissing;
    }
    // Box is const, so a copy carries the converted file's path; the user's own path goes along as
    // the last argument.
    TEPSBox printed(Box.Size);
    printed.Assign(Box);
    printed.PSBoxName = c.EpsFile;
    return WriteEpsBox(out, printed, ArbPfad, Report, kinds, rewritable, Box.PSBoxName);
}
