#pragma once
#include "psout/EpsBoxWriter.h"
#include <QString>

class TEPSBox;
class TEpsSource;
class TWriteFileStream;
struct TByteKinds;

// Embeds the picture of Box at the box's place: an EPS file itself, a JPEG of
// 8 bits around its own bytes, a picture of another kind through its
// converted EPS (from the conversion cache in CacheFolder, empty for the
// default) at the box's natural size, its %%BeginDocument naming the user's
// file. The file is opened once: the read that finds its kind is the start of
// the copy; Read, when given, is the EPS file read already. A picture that
// cannot be converted is reported and left out (ebMissing). The rest as
// WriteEpsBox.
TEpsBoxResult WritePictureBox(TWriteFileStream &out, const TEPSBox &Box, const QString &ArbPfad,
                              const QString &CacheFolder, const TJobReporter &Report, TByteKinds *kinds,
                              bool rewritable, const TEpsSource *Read = nullptr);
