#pragma once
#include "psout/EpsSource.h"
#include "streams/ExtStreams.h"
#include <memory>
#include <vector>

class TSheet;

// The EPS files of a job that goes into a stream, read before its header, so
// that %%DocumentData can say what they hold: each small file is read whole
// once, kept, and copied from what was read. A stream cannot be corrected
// afterwards, and a file is not read twice.
class TStreamPictures
{
public:
    // Reads the picture boxes' files while each fits in one read and all that
    // is kept stays under KeptBytes; stops at the first that does not (a large
    // file, which is kept open for the writer, a picture of another kind, one
    // that cannot be read).
    void Read(const TSheet &sheet, qint64 KeptBytes = 16 * 1024 * 1024);

    // Every picture box's file was read: Kinds() is what the job's EPS data holds.
    bool AllRead() const { return FAllRead; }
    const TByteKinds &Kinds() const { return FKinds; }

    // The file read for the box at Index of the sheet's list, or null: the
    // writer opens it itself.
    const TEpsSource *Source(int Index) const;

private:
    std::vector<std::unique_ptr<TEpsSource>> FSources; // by box index
    TByteKinds FKinds;
    bool FAllRead = false;
};
