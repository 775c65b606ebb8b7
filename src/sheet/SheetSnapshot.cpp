/*
 * Copies the document state of a sheet into a value and carries the difference between two such
 * values back into a sheet. TakeSnapshot adds the boxes to what TakePageSnapshot copies;
 * ApplySnapshotDifference compares the two snapshots with each other, not with the sheet, and
 * writes the parts that differ. The copy, the difference and the equality each list the page
 * fields by hand, so a new field has to be entered in all three.
 */
#include "sheet/SheetSnapshot.h"
#include "sheet/BoxListChange.h"
#include "sheet/Sheet.h"

static bool SameBoxes(const TSheetSnapshot &a, const TSheetSnapshot &b);

namespace {

bool SameRect(const TFRect &a, const TFRect &b)
{
    // Exact equality will do, since an untouched value reaches both snapshots as the same copy; a
    // tolerance would drop very small edits from undo.
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool SameLineal(const TLineal &a, const TLineal &b)
{
    return a.Schrift == b.Schrift && a.Abstand == b.Abstand && a.Grob == b.Grob && a.Fein == b.Fein
        && a.Skala == b.Skala;
}

// The field's present value plays no part in the decision. From 1 to 2 with the sheet meanwhile at
// 3 gives 2; from 1 to 1 leaves the 3.
template <class T, class Same> void Take(T &field, const T &from, const T &to, Same same)
{
    if (!same(from, to))
        field = to;
}

template <class T> void Take(T &field, const T &from, const T &to)
{
    Take(field, from, to, [](const T &a, const T &b) { return a == b; });
}

} // namespace

TSheetSnapshot TakeSnapshot(const TSheet &sheet)
{
    TSheetSnapshot s = TakePageSnapshot(sheet);
    s.Boxes.reserve(static_cast<size_t>(sheet.EPSList.Count()));
    for (int i = 0; i < sheet.EPSList.Count(); ++i)
        s.Boxes.emplace_back(sheet.EPSList.Keys(i), *sheet.EPSList.Boxes(i));
    return s;
}

TSheetSnapshot TakePageSnapshot(const TSheet &sheet)
{
    TSheetSnapshot s;
    s.FootBox = sheet.FootBox;
    s.FootNote = sheet.FootNote;
    s.PrintFoot = sheet.PrintFoot;
    s.FootPosX = sheet.FootPosX;
    s.FootPosY = sheet.FootPosY;
    s.PaperFormat = sheet.PaperFormat;
    s.QuerFormat = sheet.QuerFormat;
    s.UserSize = sheet.UserSize;
    s.PapSize = sheet.PapSize;
    s.URand = sheet.URand;
    s.Lineal = sheet.Lineal;
    s.Raster = sheet.Raster;
    s.BoxSize = sheet.BoxSize;
    return s;
}

void ApplySnapshotDifference(TSheet &sheet, const TSheetSnapshot &From, const TSheetSnapshot &To)
{
    // Boxes are not merged one by one: a single changed box, key or position rebuilds the whole
    // list with new objects, in To's order.
    if (!SameBoxes(From, To)) {
        sheet.EPSList.Clear();
        for (const auto &[key, box] : To.Boxes)
            sheet.EPSList.Add(key, std::make_unique<TEPSBox>(box));
    }
    // The footnote's box is merged part by part: an Offs changed outside the edit stays while Orig
    // goes back.
    TEPSBox &f = sheet.FootBox;
    Take(f.PSBoxName, From.FootBox.PSBoxName, To.FootBox.PSBoxName);
    Take(f.BoxTyp, From.FootBox.BoxTyp, To.FootBox.BoxTyp);
    Take(f.Orig, From.FootBox.Orig, To.FootBox.Orig);
    Take(f.Offs, From.FootBox.Offs, To.FootBox.Offs);
    Take(f.Size, From.FootBox.Size, To.FootBox.Size);
    Take(f.BFont, From.FootBox.BFont, To.FootBox.BFont);
    Take(sheet.FootNote, From.FootNote, To.FootNote);
    Take(sheet.PrintFoot, From.PrintFoot, To.PrintFoot);
    Take(sheet.FootPosX, From.FootPosX, To.FootPosX);
    Take(sheet.FootPosY, From.FootPosY, To.FootPosY);
    Take(sheet.PaperFormat, From.PaperFormat, To.PaperFormat);
    Take(sheet.QuerFormat, From.QuerFormat, To.QuerFormat);
    Take(sheet.UserSize, From.UserSize, To.UserSize);
    Take(sheet.PapSize, From.PapSize, To.PapSize);
    Take(sheet.URand, From.URand, To.URand, SameRect);
    Take(sheet.Lineal, From.Lineal, To.Lineal, SameLineal);
    Take(sheet.Raster, From.Raster, To.Raster);
    Take(sheet.BoxSize, From.BoxSize, To.BoxSize);
}

TSheetSnapshot PageOnly(const TSheetSnapshot &s)
{
    TSheetSnapshot page;
    // The assignment through the base copies the page fields without naming them; Boxes of the new
    // snapshot stays empty.
    static_cast<TPageSnapshot &>(page) = s;
    return page;
}

size_t SnapshotBytes(const TSheetSnapshot &s)
{
    // Capacity instead of size, as reserved slots take memory too. sizeof covers the string
    // objects alone, so the texts are added through TextBytes.
    size_t bytes = sizeof(s) + TextBytes(s.FootBox.PSBoxName) + s.Boxes.capacity() * sizeof(s.Boxes[0]);
    for (const auto &[key, box] : s.Boxes)
        bytes += TextBytes(key) + TextBytes(box.PSBoxName);
    return bytes;
}

static bool SameBoxes(const TSheetSnapshot &a, const TSheetSnapshot &b)
{
    // Compares the pairs in list order, so the same boxes in another order count as different.
    return a.Boxes == b.Boxes;
}

bool operator==(const TSheetSnapshot &a, const TSheetSnapshot &b)
{
    return SameBoxes(a, b) && a.FootBox == b.FootBox && a.FootNote == b.FootNote && a.PrintFoot == b.PrintFoot
        && a.FootPosX == b.FootPosX && a.FootPosY == b.FootPosY && a.PaperFormat == b.PaperFormat
        && a.QuerFormat == b.QuerFormat && a.UserSize == b.UserSize && a.PapSize == b.PapSize
        && SameRect(a.URand, b.URand) && SameLineal(a.Lineal, b.Lineal) && a.Raster == b.Raster
        && a.BoxSize == b.BoxSize;
}
