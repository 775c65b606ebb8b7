#pragma once
#include "sheet/PictureKind.h"
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// An EPS file opened for a job: one open, one status call and one read of its
// first bytes tell whether it is PostScript and where that lies, and the same
// descriptor is then copied from.
class TEpsSource
{
public:
    TEpsSource() = default;
    TEpsSource(const TEpsSource &) = delete;
    TEpsSource &operator=(const TEpsSource &) = delete;
    ~TEpsSource();

    // False, with the message for the user, when FileName cannot be opened or
    // read, is no regular file, or holds no PostScript (neither "%!", after an
    // optional UTF-8 byte-order mark, nor a sound DOS EPS header).
    bool Open(const QString &FileName, QString &Message)
    {
        return OpenFile(FileName, Message) && FindPostScript(FileName, Message);
    }

    // The two steps of Open, so that a picture of another kind is told from
    // the same read. OpenFile: false, with the message, when the file cannot
    // be opened or read or is no regular file.
    bool OpenFile(const QString &FileName, QString &Message);
    // What the first bytes hold, as ReadPictureKind tells it; after OpenFile.
    TPictureKind Kind() const;
    // Where the PostScript lies; false, with the message, when there is none.
    bool FindPostScript(const QString &FileName, QString &Message);
    // True when the first read brought the whole file: the descriptor is
    // closed, the copy takes it all from Head(). False when more is in the file.
    bool KeepWholeFile();

    int Handle() const { return FHandle; }
    // The PostScript: the whole file (after a byte-order mark) or the section
    // of a DOS EPS file; Length from the size of the open file.
    qint64 Offset() const { return FOffset; }
    qint64 Length() const { return FLength; }
    // The file's first bytes, from its start; the copy takes what it can from here.
    const QByteArray &Head() const { return FHead; }
    // Whether the open file was written to since it was opened (its size or time
    // differ): a copy made meanwhile may hold parts of two versions. A file
    // replaced by rename is not this one and leaves it as it was.
    bool ChangedSinceOpen() const;

private:
    int FHandle = -1;
    qint64 FOffset = 0;
    qint64 FLength = 0;
    QByteArray FHead;
    qint64 FSize = 0;
    qint64 FMTimeNs = 0;
};

// "Fehler beim Lesen von " + name + ": " + why.
QString EpsReadErrorMessage(const QString &FileName, int ErrorCode);
// "Bild beim Drucken geändert: " + name.
QString EpsChangedMessage(const QString &FileName);
