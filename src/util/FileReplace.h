#pragma once
#include <QByteArray>
#include <QString>
#include <sys/types.h>

// A new version of the file Target, written beside it (in the same folder, so
// that one rename puts it in Target's place) under the hidden name
// ".NAME.XXXXXX" and held under a lock (flock) while it is written.
//
// Commit puts it in the old file's place in one atomic rename (an exchange
// where the file system has one, the old version removed after it): the
// target name holds a whole file at every moment, the old one or the new one. Nothing is synced to the device:
// the point is a full disk or a killed writer, not a power failure. Every
// write and the close are checked first; after any failure, or without a
// Commit, the new file goes and the old one stays byte for byte. What a killed
// writer left behind has a free lock and is removed by the next writer of the
// same target; a file whose writer is still at work is never touched.
//
// A symlinked Target stands for the file it points to. The new file gets the
// mode of the file it replaces, else the one a new file gets.
class TFileReplace
{
public:
    explicit TFileReplace(const QString &Target);
    TFileReplace(const TFileReplace &) = delete;
    TFileReplace &operator=(const TFileReplace &) = delete;
    ~TFileReplace(); // without a Commit: the new file is removed

    // False when Target cannot be written (a folder, a file without write
    // permission, a folder that does not exist or is full): ErrorCode says why.
    bool IsOpen() const { return FHandle >= 0; }
    // The new file's descriptor, for a writer of its own (a stream on a copy of
    // it); such a writer reports its failure with SetFailed.
    int Handle() const { return FHandle; }
    // The new file's name, for a program that writes it by name.
    const QString &FileName() const { return FFileName; }
    const QString &Target() const { return FTarget; }

    // Appends bytes; false (and remembered) when not all reached the file.
    bool Write(const char *Data, qsizetype Count);
    bool Write(const QByteArray &Data) { return Write(Data.constData(), Data.size()); }
    // A write through Handle() failed with this errno (0: no reason known).
    void SetFailed(int ErrorCode);
    bool Failed() const { return FError != 0 || (FHandle < 0 && !FCommitted); }

    // Puts the new file in Target's place; false when anything on the way
    // failed, and then Target is as it was.
    bool Commit();

    // errno of the first failure, 0 without one.
    int ErrorCode() const { return FError; }
    // "Fehler beim Schreiben von TARGET: REASON".
    QString ErrorMessage() const;

private:
    void Fail(int ErrorCode);

    QString FTarget;
    QString FFinal; // the file replaced: Target, or what its symlink points to
    QString FFileName;
    int FHandle = -1;
    int FError = 0;
    bool FReplaces = false;
    mode_t FMode = 0;
    bool FCommitted = false;
};

// Removes the files that killed writers left beside Target: hidden
// ".NAME.XXXXXX" files whose lock is free. With an empty Name every such file
// of Folder goes (a folder the program alone writes to, such as its cache).
// Returns the number removed.
int ClearLeftovers(const QString &Folder, const QString &Name);
