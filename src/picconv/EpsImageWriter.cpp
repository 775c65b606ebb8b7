/*
 * Writes an EPS around sample data whose length is known only at the end. Begin writes the head
 * with a count of 0, Write appends data, and Finish adds the tail and goes back to fill in the
 * counts, so they must be called in that order.
 */
#include "picconv/EpsImageWriter.h"
#include <QCoreApplication>

// Only the first problem is kept. The result is false so that callers can return it directly.
bool TEpsImageWriter::Fail(const QString &Problem)
{
    if (FProblem.isEmpty())
        FProblem = Problem;
    return false;
}

bool TEpsImageWriter::Begin(const QString &Out, const TEpsImage &Image)
{
    FFile.setFileName(Out);
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(QCoreApplication::translate("EpsImageWriter", "Fehler beim Öffnen von %1").arg(Out));
    FHead = EpsImageHead(Image, 0);
    if (FFile.write(FHead.Text) != FHead.Text.size())
        return Fail(QCoreApplication::translate("EpsImageWriter", "Fehler beim Schreiben von %1").arg(Out));
    FDataStart = FFile.pos();
    return true;
}

bool TEpsImageWriter::Write(const char *Data, qint64 Size)
{
    if (FFile.write(Data, Size) != Size)
        return Fail(QCoreApplication::translate("EpsImageWriter", "Fehler beim Schreiben von %1").arg(FFile.fileName()));
    return true;
}

bool TEpsImageWriter::Finish()
{
    const qint64 dataEnd = FFile.pos();
    const QByteArray tail = EpsImageTail();
    const qint64 headAt = FDataStart - FHead.Text.size();
    bool ok = FFile.write(tail) == tail.size();
    // With a head of 500 bytes, a BlockStart of 450 and 1000 bytes of data, the data count is 1000
    // and the block count 1050. Each must be exactly 12 bytes, as it overwrites text in place.
    ok = ok && FFile.seek(headAt + FHead.DataCountAt) && FFile.write(EpsImageCount(dataEnd - FDataStart)) == 12;
    ok = ok && FFile.seek(headAt + FHead.BlockCountAt)
        && FFile.write(EpsImageCount(dataEnd - headAt - FHead.BlockStart)) == 12;
    ok = ok && FFile.flush();
    FFile.close();
    ok = ok && FFile.error() == QFileDevice::NoError;
    if (!ok)
        return Fail(QCoreApplication::translate("EpsImageWriter", "Fehler beim Schreiben von %1").arg(FFile.fileName()));
    return true;
}
