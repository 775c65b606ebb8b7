#pragma once
#include <QString>

// A name for a comment line of the job (%%Title, %%BeginDocument) or a string:
// line breaks and other control characters become "?", so that no file name
// can end the comment and add PostScript of its own.
QString DscText(const QString &text);
