#pragma once
// Cut, copy, paste and duplicate of boxes through the desktop's clipboard, without a
// window. The clipboard holds the boxes as a sheet fragment (sheet/SheetFragment.h)
// under the program's own type and as plain text, so that they travel between
// windows and sheets; files copied in a file manager are pasted as pictures.
#include "sheet/Sheet.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include <QCoreApplication>

class QMimeData;
class TSheetUndo;
struct TMosaSettings;

class TClipboardCommands
{
    Q_DECLARE_TR_FUNCTIONS(TClipboardCommands)

public:
    TClipboardCommands(TSheet &Sheet, const TMosaSettings &Cfg, TSheetUndo &Undo);

    // The clipboard type of a sheet fragment.
    static const QString MimeType;

    // Where damaged clipboard data is told (the window shows a message box).
    std::function<void(const QString &Message)> Report;
    // Where pasted boxes go while the pointer is over the sheet: the lower left corner
    // (cm) for a group of boxes covering Size; false when the pointer is elsewhere.
    std::function<bool(const TFPoint &Size, TFPoint &Low)> PointerPlace;
    // Local files from a file manager, to be placed as the insert command places them.
    std::function<void(const QStringList &Files)> FilesPasted;
    // The pasted or duplicated boxes (or none after a cut), to be the selection.
    std::function<void(const std::vector<int> &Selection)> Selected;

    // The boxes of the selection onto the clipboard, in list order.
    void Copy(const std::vector<int> &Selection);
    // Copy, then the boxes leave the sheet (one undo step).
    void Cut(const std::vector<int> &Selection);
    // The clipboard's boxes onto the sheet (one undo step): at the pointer when it is
    // over the sheet, else one grid step to the right and down from where they were
    // copied, a step further with each paste of the same boxes. Damaged data is told
    // and changes nothing.
    void Paste();
    // Copies of the selection one grid step to the right and down (one undo step);
    // the clipboard stays as it is.
    void Duplicate(const std::vector<int> &Selection);

    // Whether the clipboard holds something Paste takes.
    static bool CanPaste();
    // The data a copy of Boxes puts on the clipboard.
    static QMimeData *BoxesData(const std::vector<TEPSBox> &Boxes);

private:
    std::vector<TEPSBox> SelectedBoxes(const std::vector<int> &Selection) const;
    // Puts Boxes onto the sheet shifted by Shift (cm) as one undo step named Text.
    void Add(std::vector<TEPSBox> Boxes, const TFPoint &Shift, const QString &Text);
    bool ReadData(const QMimeData &Data, std::vector<TEPSBox> &Boxes, QByteArray &Fragment) const;
    double GridStep() const;

    TSheet &FSheet;
    const TMosaSettings &FCfg;
    TSheetUndo &FUndo;
    // The fragment pasted last without the pointer, and how often in a row.
    QByteArray FLastPasted;
    int FPasteCount = 0;
};
