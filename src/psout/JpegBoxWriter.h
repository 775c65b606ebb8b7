#pragma once
#include "psout/EpsBoxWriter.h"
#include <optional>

// Embeds a JPEG of 8 bits, open as Handle, as an EPS image around the file's
// own bytes, straight from the file into the job: no conversion, no copy in the cache,
// no hashing, and the data unchanged (DCTDecode). Nothing, with nothing
// written, for a JPEG of another depth, which goes through conversion.
std::optional<TEpsBoxResult> WriteJpegBox(TWriteFileStream &out, const TEPSBox &box, int Handle,
                                          const QString &ArbPfad, const TJobReporter &report, TByteKinds *kinds,
                                          bool rewritable);
