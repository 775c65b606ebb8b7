#pragma once
#include "sheet/EPSList.h"
#include <cstddef>
#include <vector>

// The selected boxes of a sheet, as indices into its box list, in the order they
// were selected (the first selected is the measure of "same size as the first").
// The list itself does not know it: whoever deletes or reorders boxes tells the
// selection (Forget, ClampTo, Set).
class TBoxSelection
{
public:
    // In selection order, first selected first.
    const std::vector<int> &Indices() const { return FItems; }
    // Ascending, as the boxes lie in the list (print and pick order).
    std::vector<int> InListOrder() const;

    bool Contains(int Index) const
    {
        return Index >= 0 && static_cast<std::size_t>(Index) < FMember.size() && FMember[static_cast<std::size_t>(Index)];
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    // The first selected box, -1 when none is.
    int First() const { return FItems.empty() ? -1 : FItems.front(); }

    // Each returns whether the selection changed.
    bool Add(int Index);    // at the end; a negative index or one already held is ignored
    bool Remove(int Index);
    bool Toggle(int Index); // adds or removes
    bool Clear();
    // Replaces it by these, in their order (negatives and repeats dropped).
    bool Set(const std::vector<int> &Indices);

    // Box Removed left the list: it leaves the selection, higher indices move down one.
    bool Forget(int Removed);
    // The list holds Count boxes now: indices at or past it leave the selection.
    bool ClampTo(int Count);

    bool operator==(const TBoxSelection &Other) const { return FItems == Other.FItems; }
    bool operator!=(const TBoxSelection &Other) const { return FItems != Other.FItems; }

private:
    void Rebuild(); // FMember from FItems

    std::vector<int> FItems;
    std::vector<bool> FMember; // by index: the painting asks once per box

};

// The common frame of the boxes Indices on the paper (cm): the smallest rectangle
// holding each one's BoxFrame; all zero without a box.
TFRect SelectionFrame(const TEPSList &List, const std::vector<int> &Indices);
