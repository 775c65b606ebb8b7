#pragma once
// An EPS file that draws one image filling its box, written as the image's
// samples come (sheet/EpsImageText.h: the PostScript around them).

#include "sheet/EpsImageText.h"
#include <QFile>
#include <QString>

class TEpsImageWriter
{
public:
    // Opens Out and writes the EPS up to the sample data.
    bool Begin(const QString &Out, const TEpsImage &Image);
    bool Write(const char *Data, qint64 Size);
    // Writes the rest of the EPS and puts the sizes of the data into its comments.
    bool Finish();
    QString Problem() const { return FProblem; }

private:
    bool Fail(const QString &Problem);
    QFile FFile;
    TEpsImageHead FHead;
    qint64 FDataStart = -1;
    QString FProblem;
};
