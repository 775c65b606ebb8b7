#pragma once
#include <QString>

// The montavo-picture program: beside the running program (as installed),
// else where the build made it, else on the PATH. Empty when there is none.
QString PictureHelperProgram();
