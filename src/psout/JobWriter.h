#pragma once
#include "psout/PsJob.h"
#include <functional>

class TWriteFileStream;

// Writes a whole job into the stream it is given (PrintSheetJob on an open
// stream); the printer and PDF outputs take their job from it.
using TJobWriter = std::function<TJobResult(TWriteFileStream &out)>;
