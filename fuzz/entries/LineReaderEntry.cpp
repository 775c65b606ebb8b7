/*
 * Checks the line reader against ModelLines in three passes over the same file: whole lines, lines
 * in short pieces, and a few lines followed by a bulk copy. The first three input bytes choose
 * buffer sizes, piece length and split point, and the rest is the file content. Shorter input
 * gives no finding.
 */
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "streams/ExtStreams.h"

namespace {

// Buffer sizes around the copier's block widths and the usual ones.
uint32_t BufferSize(uint8_t pick)
{
    static const uint32_t sizes[] = {1, 2, 3, 7, 15, 16, 17, 31, 32, 33, 63, 64, 65, 4096, 65536};
    // The remainder maps every byte to an entry: of the 15 sizes, a pick of 17 takes index 2,
    // which is 3 bytes.
    return sizes[pick % (sizeof sizes / sizeof sizes[0])];
}

// The model ends with the text after the last line end, often empty, where a reader may already
// report the end. Both lists are trimmed before they are compared, so the number of empty lines at
// the end is not checked.
void DropTrailingEmpty(QList<QByteArray> &lines)
{
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

// Percent encoding keeps control bytes and bytes above ASCII visible in a message.
std::string Show(const QByteArray &b) { return b.toPercentEncoding().toStdString(); }

} // namespace

std::string FuzzLineReader(const uint8_t *data, size_t size)
{
    if (size < 3)
        return {};
    const uint32_t inSize = BufferSize(data[0]);
    const uint32_t outSize = BufferSize(data[1]);
    const int split = data[2] % 8; // lines read one by one before the copy takes the rest
    const QByteArray bytes(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    const QString path = FuzzFile("lines.txt", bytes);
    QList<QByteArray> model = ModelLines(bytes);

    // Line by line, until the reader says the data has ended.
    QList<QByteArray> got;
    {
        TReadFileStream in(path, fmShareDenyNone, inSize);
        for (qsizetype guard = 0; !in.Eof(); ++guard) {
            // Each line end uses up at least one byte, so n bytes hold at most n + 1 lines; going
            // past this bound means the reader no longer advances.
            if (guard > bytes.size() + 2)
                return "the line reader does not reach the end";
            got.append(in.ReadAnsiString());
        }
    }
    QList<QByteArray> expected = model;
    DropTrailingEmpty(expected);
    DropTrailingEmpty(got);
    if (got != expected)
        return "line by line: " + std::to_string(got.size()) + " lines, the model has " + std::to_string(expected.size());

    // In pieces of at most a few bytes.
    const qsizetype limit = 1 + data[0] % 5;
    got.clear();
    {
        TReadFileStream in(path, fmShareDenyNone, inSize);
        while (!in.Eof()) {
            QByteArray line;
            qsizetype pieces = 0;
            while (!in.ReadLinePart(line, limit)) {
                if (++pieces > bytes.size() + 2)
                    return "a line in pieces does not end";
            }
            // The counter holds the calls that left the line unfinished, and the last call adds
            // one piece. With a limit of 3 and two unfinished calls, the line may hold at most 9
            // bytes.
            if (line.size() > limit * (pieces + 1))
                return "a piece is longer than its limit";
            got.append(line);
        }
    }
    DropTrailingEmpty(got);
    if (got != expected)
        return "in pieces of " + std::to_string(limit) + ": the lines differ from the model";

    // Some lines one by one, then the rest copied buffer to buffer.
    QByteArray want;
    const QString outPath = FuzzPath("lines.out");
    {
        TReadFileStream in(path, fmShareDenyNone, inSize);
        TWriteFileStream out(outPath, fmShareCompat, outSize);
        QList<QByteArray> rest = model;
        for (int i = 0; i < split && !in.Eof(); ++i) {
            const QByteArray line = in.ReadAnsiString();
            // Each line read is taken off the model too, so what remains is exactly what the copy
            // has to deliver.
            const QByteArray first = rest.isEmpty() ? QByteArray() : rest.takeFirst();
            if (line != first)
                return "line " + std::to_string(i + 1) + " before the copy: " + Show(line) + " instead of " + Show(first);
            // Lines written here keep their line end even when empty, while the copy drops empty
            // lines; that is why only the loop after CopyLines tests for them.
            out.WriteAnsiStringLine(line);
            want += line + "\r\n";
        }
        in.CopyLines(out);
        for (const QByteArray &line : rest)
            if (!line.isEmpty())
                want += line + "\r\n";
        // Closed before the file is read back, so that a failed write is reported as such and not
        // as a difference in the lines.
        if (!out.Close())
            return "the copy could not be written";
    }
    const QByteArray copied = FuzzRead(outPath);
    if (copied != want)
        return "the line copy differs from the model: " + Show(copied.left(200)) + " instead of " + Show(want.left(200));
    return {};
}
