#include "picconv/EpsImageWriter.h"
#include <cmath>

namespace {

QByteArray Num(double v) { return QByteArray::number(v, 'f', 4); }

// Fixed width, so that the count is written once the data is known.
QByteArray Count(qint64 n) { return QByteArray::number(n).rightJustified(12, '0'); }

} // namespace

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
        return Fail(QStringLiteral("Fehler beim Öffnen von ") + Out);
    const char *space = Image.Components == 1 ? "/DeviceGray" : Image.Components == 4 ? "/DeviceCMYK" : "/DeviceRGB";
    QByteArray decode;
    for (int i = 0; i < Image.Components; ++i)
        decode += Image.InvertedCmyk ? "1 0 " : "0 1 ";
    const bool keyed = !Image.MaskColor.isEmpty();
    const QByteArray w = QByteArray::number(Image.Width), h = QByteArray::number(Image.Height);
    QByteArray head = "%!PS-Adobe-3.0 EPSF-3.0\n"
                      "%%Creator: montavo-picture\n"
                      "%%BoundingBox: 0 0 "
        + QByteArray::number(std::ceil(Image.WidthPt - 1e-6)) + ' ' + QByteArray::number(std::ceil(Image.HeightPt - 1e-6))
        + "\n%%HiResBoundingBox: 0 0 " + Num(Image.WidthPt) + ' ' + Num(Image.HeightPt)
        + "\n%%LanguageLevel: 3\n%%DocumentData: Binary\n%%Pages: 0\n%%EndComments\n"
          "%%BeginProlog\n%%EndProlog\n"
          "gsave "
        + Num(Image.WidthPt) + ' ' + Num(Image.HeightPt) + " scale " + space + " setcolorspace\n";
    // The data is read through a counting filter: whatever the decoder leaves
    // of it is skipped afterwards, never run as PostScript.
    head += "/KvImageData currentfile ";
    FCountAt = FFile.pos() + head.size();
    head += Count(0) + " () /SubFileDecode filter def\n";
    head += "%%BeginData: ";
    FBeginAt = FFile.pos() + head.size();
    head += Count(0) + " Binary Bytes\n";
    FBlockStart = FFile.pos() + head.size();
    head += "<< /ImageType " + QByteArray(keyed ? "4" : "1") + " /Width " + w + " /Height " + h
        + " /BitsPerComponent 8 /Decode [" + decode.trimmed() + "] /ImageMatrix [" + w + " 0 0 -" + h + " 0 " + h
        + "]";
    if (keyed)
        head += " /MaskColor [" + Image.MaskColor + "]";
    head += " /DataSource KvImageData /" + Image.Filter + " filter >> image\n";
    if (FFile.write(head) != head.size())
        return Fail(QStringLiteral("Fehler beim Schreiben von ") + Out);
    FDataStart = FFile.pos();
    return true;
}

bool TEpsImageWriter::Write(const char *Data, qint64 Size)
{
    if (FFile.write(Data, Size) != Size)
        return Fail(QStringLiteral("Fehler beim Schreiben von ") + FFile.fileName());
    return true;
}

bool TEpsImageWriter::Finish()
{
    const qint64 dataEnd = FFile.pos();
    const QByteArray tail = "\n%%EndData\nKvImageData flushfile grestore\n%%EOF\n";
    bool ok = FFile.write(tail) == tail.size();
    ok = ok && FFile.seek(FCountAt) && FFile.write(Count(dataEnd - FDataStart)) == 12;
    ok = ok && FFile.seek(FBeginAt) && FFile.write(Count(dataEnd - FBlockStart)) == 12;
    ok = ok && FFile.flush();
    FFile.close();
    ok = ok && FFile.error() == QFileDevice::NoError;
    if (!ok)
        return Fail(QStringLiteral("Fehler beim Schreiben von ") + FFile.fileName());
    return true;
}
