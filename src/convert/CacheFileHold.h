#pragma once
#include <QString>

// A file of the conversion cache held while a job or a picture uses it: a
// shared lock on the open file. Pruning takes a file's exclusive lock before it
// removes it, so a held file stays until its hold ends.
class TCacheFileHold
{
public:
    TCacheFileHold() = default;
    TCacheFileHold(const TCacheFileHold &) = delete;
    TCacheFileHold &operator=(const TCacheFileHold &) = delete;
    ~TCacheFileHold();

    // Holds FileName and marks it as used now (its modification time, which
    // pruning goes by). False when it is not there, or was removed just before
    // the lock was had.
    bool Take(const QString &FileName);

private:
    int FHandle = -1;
};
