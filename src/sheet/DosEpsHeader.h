#pragma once
#include <QString>
#include <QtGlobal>

// The 30-byte binary header that DOS EPS files (as many Windows and Mac programs
// write them) put before the PostScript: where the PostScript section and the
// optional WMF or TIFF preview lie in the file.
struct TDosEpsHeader
{
    bool IsDos = false;
    qint64 PsOffset = 0;
    qint64 PsLength = 0;
    qint64 WmfOffset = 0;
    qint64 WmfLength = 0;
    qint64 TiffOffset = 0;
    qint64 TiffLength = 0;
};

// Reads the header of FileName, which must be a regular file. Returns true with
// IsDos false for a file without the header (the whole file is the PostScript),
// true with the sections for a sound DOS EPS. False, with the message for the
// user, when the file cannot be read, is no regular file ("Keine EPS-Datei: ")
// or its header names sections outside the file ("Beschädigte DOS-EPS-Datei: ").
bool ReadDosEpsHeader(const QString &FileName, TDosEpsHeader &Header, QString &Message);

// The same on the first got bytes of a file of FileSize bytes, already read:
// IsDos tells whether they start with the header; false when its sections do
// not fit the file.
bool ParseDosEpsHeader(const unsigned char *Head, qint64 Got, qint64 FileSize, TDosEpsHeader &Header);

// Whether FileName names a regular file (or a link to one); a FIFO, a device or
// a socket could block a reader or never end.
bool IsRegularEpsFile(const QString &FileName);

QString NoEpsFileMessage(const QString &FileName);
QString DamagedDosEpsMessage(const QString &FileName);
