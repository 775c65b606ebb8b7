#pragma once
// Boxes on their way between sheets (the clipboard): a sheet fragment, the text of a
// sheet file that holds a "Global" section with the boxes' "Count" and their frame
// sections, written and read by the sheet file's own writer and reader, so that every
// key a box has travels with it. Picture names in it are absolute.

#include "sheet/EPSBox.h"
#include "sheet/SheetFile.h"
#include <QByteArray>
#include <QString>
#include <vector>

// The fragment of Boxes, in their order.
QByteArray SheetFragment(const std::vector<TEPSBox> &Boxes);

// Reads a fragment (untrusted: the sheet file's limits hold) into Boxes. Returns
// why it cannot be read, in the program's words, with Boxes left empty: too large,
// no boxes, a missing or damaged "Count", a frame section beyond it or one that
// names no file (a relative picture name among them); empty when it was read.
QString ReadSheetFragment(const QByteArray &Data, std::vector<TEPSBox> &Boxes, const TSheetFileContext &Context,
                          const TTextMeasure &Measure, const TFPoint &BoxSize);
