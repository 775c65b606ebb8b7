#pragma once
#include <QString>

// Puts the finished file Written in Target's place. The old Target is moved
// aside first and removed afterwards: a rename over an existing file makes
// ext4 write the new file out at once, which costs a large job as much time
// as writing it. Either name holds a whole file at every moment; a failure
// puts the old file back. False when Written could not take the place.
bool ReplaceFile(const QString &Written, const QString &Target);
