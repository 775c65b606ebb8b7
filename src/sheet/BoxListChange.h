#pragma once
// What an edit did to the sheet's box list, kept as small as restores it: the boxes
// that left (with their places in the list before) and those that came (with their
// places after). A box changed in place left and came at the same place. An undo
// step on a few boxes of a large sheet holds those boxes, not two copies of the list.

#include "sheet/EPSBox.h"
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

class TEPSList;

class TBoxListChange
{
public:
    TBoxListChange() = default;

    // From the boxes Before (key and box, in list order, as a snapshot holds them) to
    // the list as it is now.
    static TBoxListChange Between(const std::vector<std::pair<QString, TEPSBox>> &Before, const TEPSList &After);

    bool IsEmpty() const { return FLeft.empty() && FCame.empty(); }
    // The list as it was before becomes the list after, and back. A list of another
    // length than the change left it (changed outside the history) is left alone
    // rather than read past.
    void Redo(TEPSList &List) const;
    void Undo(TEPSList &List) const;

    // The memory the change holds, an estimate: its boxes with their texts.
    size_t Bytes() const;
    // How many boxes it holds (those that left and those that came).
    size_t BoxCount() const { return FLeft.size() + FCame.size(); }

    struct TPlaced
    {
        int Index;
        QString Key;
        TEPSBox Box;
    };

private:
    int FCountBefore = 0;
    int FCountAfter = 0;
    std::vector<TPlaced> FLeft; // by index in the list before, ascending
    std::vector<TPlaced> FCame; // by index in the list after, ascending
};

// The memory a text holds beside the QString itself, an estimate (shared or not).
size_t TextBytes(const QString &Text);
