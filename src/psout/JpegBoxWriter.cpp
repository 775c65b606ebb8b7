/*
 * Puts a JPEG file into the job as an EPS box by writing generated PostScript before and after the
 * file's unchanged bytes. The header is read and judged first, so a damaged, oversized or
 * unsuitable picture is turned away before the stream is touched. After that the box start, head,
 * file bytes and tail follow in fixed order.
 */
#include "psout/JpegBoxWriter.h"
#include "psout/EpsSource.h"
#include "sheet/EPSBox.h"
#include "sheet/EpsImageText.h"
#include "sheet/PictureProbe.h"
#include "sheet/RasterHeader.h"
#include "streams/ExtStreams.h"
#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace {

void WriteText(TWriteFileStream &out, const QByteArray &text, TByteKinds *kinds)
{
    out.WriteBytes(text.constData(), text.size());
    if (kinds)
        AddByteKinds(reinterpret_cast<const uint8_t *>(text.constData()), size_t(text.size()), *kinds);
}

} // namespace

std::optional<TEpsBoxResult> WriteJpegBox(TWriteFileStream &out, const TEPSBox &box, int Handle,
                                          const QString &ArbPfad, const TJobReporter &report, TByteKinds *kinds,
                                          bool rewritable)
{
    auto fail = [&](const QString &message) {
        if (report)
            report(message);
        return ebMissing;
    };
    struct stat st;
    if (::fstat(Handle, &st) != 0)
        return fail(EpsReadErrorMessage(box.PSBoxName, errno));
    TRasterHeader h;
    {
        QFile in;
        // DontCloseHandle keeps the descriptor open for the copy below when this QFile goes out of
        // scope.
        if (!in.open(Handle, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !in.seek(0)
            || !ReadRasterHeader(in, pkJpeg, h))
            return fail(PictureProblemMessage(
                box.PSBoxName, QCoreApplication::translate("JpegBoxWriter", "Beschädigte JPEG-Datei")));
    }
    const QString big = RasterSizeProblem(h);
    if (!big.isEmpty())
        return fail(PictureProblemMessage(box.PSBoxName, big));
    if (!JpegPassesThrough(h))
        return std::nullopt;

    // As many bytes as the file has as the copy begins.
    const qint64 length = qint64(st.st_size);
    const TEpsImageHead head = EpsImageHead(JpegEpsImage(h), length);
    const QByteArray tail = EpsImageTail();
    const int64_t boxStart = out.Position();
    // The announced length covers all three parts: a head of 300 bytes, a file of 50000 and a tail
    // of 20 give 50320.
    WriteEpsBoxStart(out, box, box.PSBoxName, ArbPfad, head.Text.size() + length + tail.size());
    WriteText(out, head.Text, kinds);
    uint8_t last = 0;
    const int error = out.CopyFileSection(Handle, 0, length, kinds, last);
    WriteText(out, tail, kinds);
    // Tail and end comment are written even after a failed copy, so the box stays closed if it
    // cannot be taken back.
    out.WriteAnsiStringLine("%%EndDocument");
    if (error == 0)
        return ebWritten;
    if (report)
        report(EpsReadErrorMessage(box.PSBoxName, error));
    // After a successful rewind nothing of the box is left in the job, hence missing, not failed.
    if (rewritable && out.RewindTo(boxStart))
        return ebMissing;
    return ebReadFailed;
}
