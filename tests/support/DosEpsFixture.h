#pragma once
#include <QByteArray>
#include <QtEndian>

// A DOS EPS file around PostScript: the 30-byte header, the PostScript section,
// then a preview section of previewLength bytes. The offsets can be overridden
// to build damaged headers.
inline QByteArray DosEpsBytes(const QByteArray &postScript, const QByteArray &preview = QByteArray(),
                              qint64 psOffset = -1, qint64 psLength = -1)
{
    const quint32 offset = psOffset < 0 ? 30u : static_cast<quint32>(psOffset);
    const quint32 length = psLength < 0 ? static_cast<quint32>(postScript.size()) : static_cast<quint32>(psLength);
    const quint32 tiffOffset = preview.isEmpty() ? 0u : static_cast<quint32>(30 + postScript.size());
    const quint32 fields[6] = {offset, length, 0, 0, tiffOffset, static_cast<quint32>(preview.size())};
    QByteArray out("\xC5\xD0\xD3\xC6", 4);
    for (quint32 f : fields) {
        char le[4];
        qToLittleEndian(f, le);
        out.append(le, 4);
    }
    out.append("\xFF\xFF", 2);
    return out + postScript + preview;
}
