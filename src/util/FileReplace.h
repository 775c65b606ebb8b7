#pragma once
#include <QString>

// A new file for Target, made beside it (in the same folder, so that it can
// take Target's place by a rename) under a hidden unique name: the mode of
// the file it will replace, else the one a new file gets. A symlinked Target
// stands for the file it points to. Returns the open descriptor and the name
// in Written, or -1 when Target cannot be written (a folder, a file without
// write permission, a folder that does not exist).
int CreateFileBeside(const QString &Target, QString &Written);

// The file Target stands for: the one a symlink points to, else Target.
QString ReplacedFile(const QString &Target);

// Puts the finished file Written in Target's place. The old Target is moved
// aside first and removed afterwards: a rename over an existing file makes
// ext4 write the new file out at once, which costs a large job as much time
// as writing it. Either name holds a whole file at every moment; a failure
// puts the old file back. False when Written could not take the place.
bool ReplaceFile(const QString &Written, const QString &Target);
