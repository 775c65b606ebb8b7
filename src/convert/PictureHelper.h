#pragma once
#include <QString>

// The montavo-picture program: beside the running program (as installed),
// else where the build made it, else on the PATH. Empty when there is none.
QString PictureHelperProgram();

// The language of this program's messages as the helper's --lang takes it
// ("de" or "en"): the installed translation names its own language, so the
// helper's messages read like the rest whichever rule chose it.
QString HelperLanguageCode();
