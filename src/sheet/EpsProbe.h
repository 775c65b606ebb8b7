#pragma once
#include "sheet/SheetTypes.h"
#include <QByteArray>
#include <QString>

// Checks that FileName is PostScript (a UTF-8 byte-order mark before "%!" is
// passed over) and reads its %%BoundingBox comment from lines 2 to 100
// ("(atend)" is resolved from the trailer): real numbers as such, the corners
// in either order, and the %%HiResBoundingBox of the header instead where it
// agrees with it to within a point. Of a DOS EPS file
// only the PostScript section counts; a FIFO or device is refused. False when the file cannot be opened or is not PostScript;
// true otherwise, also without a bounding box (then BoxTyp, Offs and Size stay
// as they were). Message receives the text the caller shows the user, or is
// emptied when there is nothing to say.
bool ProbeEpsFile(const QString &FileName, TBoxTyp &BoxTyp, TFPoint &Offs, TFPoint &Size, QString &Message);

// Takes the next blank-separated token off Line and returns it as an integer,
// or Default when Line is empty or the token is no integer.
int NextBoxNumber(QByteArray &Line, int Default);

// "EPS-Datei: ... nicht gefunden!", also used when a job cannot open an EPS file.
QString EpsNotFoundMessage(const QString &FileName);
