#pragma once
#include "psout/EpsBoxWriter.h"
#include <QString>
#include <memory>

class TEPSBox;

// The box as the job embeds it. An EPS file is embedded itself; a picture of
// another kind through its converted EPS (from the conversion cache in
// CacheFolder, empty for the default), at the box's place and natural size.
// Null, with the message reported, when the picture cannot be converted: the
// box is left out.
std::unique_ptr<TEPSBox> PrintedPictureBox(const TEPSBox &Box, const QString &CacheFolder, const TJobReporter &Report);
