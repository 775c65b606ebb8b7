#pragma once
#include <QString>

class TEPSBox;
class TWriteFileStream;

// "(", ")" and "\" escaped for the body of a PostScript string, control
// characters replaced by "?".
QString EscapePsString(const QString &text);

// A text box (or the footnote) in its re-encoded PostScript font; a turned text
// box between gsave and grestore, turned about its origin.
void WriteTextBox(TWriteFileStream &out, const TEPSBox &box);
