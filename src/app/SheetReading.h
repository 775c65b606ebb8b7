#pragma once
// A sheet file read in a thread of its own while the window goes on painting. The
// reading needs Qt Core alone; the text sizes are measured afterwards, on the
// window's thread, which has the screen's fonts.
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include <QObject>

class QLabel;
class QProgressBar;
class QStatusBar;

// What a reading starts from and what it found.
struct TSheetRead
{
    QString FileName;
    TSheet Sheet; // the sheet's settings without its boxes (the defaults of missing keys); then the file's
    TSheetFileContext Context;
    QString Problem; // why the file is no sheet, in the program's words; empty when it was read
};

// Reads Read.FileName into Read.Sheet on one reading (LoadCheckedSheet), the text
// sizes unmeasured. Any thread.
void ReadSheetFile(TSheetRead &Read);

// The window's reading: a thread for the file, a busy bar and the file's name in the
// status bar meanwhile.
class TSheetReading : public QObject
{
    Q_OBJECT
public:
    explicit TSheetReading(QStatusBar *Bar, QObject *parent = nullptr);

    // Reads in a thread of its own and returns when it is done. Meanwhile the event
    // loop runs (painting, timers, the picture service) without the user's input, which
    // waits for the sheet that the reading brings.
    TSheetRead Run(TSheetRead Read);
    bool Busy() const { return FBusy; }

    QProgressBar *Bar;
    QLabel *Label;

private:
    bool FBusy = false;
};
