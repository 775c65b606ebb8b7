/*
 * Holds the selection in two forms that must agree: FItems lists the indices in the order they
 * were selected, and FMember flags them by index. Add and Remove update both directly, while Set,
 * Forget and ClampTo rewrite FItems and then call Rebuild. Indices enter only if they are not
 * negative and not yet present, which the use of FMember as an array relies on. SelectionFrame
 * stands apart and joins the frames of whichever indices it is given.
 */
#include "sheet/BoxSelection.h"
#include "sheet/BoxGeometry.h"
#include <algorithm>

std::vector<int> TBoxSelection::InListOrder() const
{
    std::vector<int> sorted = FItems;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void TBoxSelection::Rebuild()
{
    // One flag for each index up to the highest selected, so {5, 2} needs six.
    FMember.assign(FItems.empty() ? 0 : static_cast<size_t>(*std::max_element(FItems.begin(), FItems.end())) + 1, false);
    for (int i : FItems)
        FMember[static_cast<size_t>(i)] = true;
}

bool TBoxSelection::Add(int Index)
{
    if (Index < 0 || Contains(Index))
        return false;
    FItems.push_back(Index);
    if (static_cast<size_t>(Index) >= FMember.size())
        FMember.resize(static_cast<size_t>(Index) + 1, false);
    FMember[static_cast<size_t>(Index)] = true;
    return true;
}

bool TBoxSelection::Remove(int Index)
{
    if (!Contains(Index))
        return false;
    // Erasing at end() is undefined, so this relies on the membership test above agreeing with
    // FItems.
    FItems.erase(std::find(FItems.begin(), FItems.end(), Index));
    FMember[static_cast<size_t>(Index)] = false;
    return true;
}

bool TBoxSelection::Toggle(int Index)
{
    if (Index < 0)
        return false;
    if (!Remove(Index))
        Add(Index);
    return true;
}

bool TBoxSelection::Clear()
{
    if (FItems.empty())
        return false;
    FItems.clear();
    FMember.clear();
    return true;
}

bool TBoxSelection::Set(const std::vector<int> &Indices)
{
    // Select all of a large sheet must not search the list once per index: a list
    // without repeats or negatives is taken as it is.
    std::vector<int> sorted = Indices;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> next;
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end() && (sorted.empty() || sorted.front() >= 0))
        next = Indices;
    else
    {
        // The lower bound of 0 matters when all indices are negative, as in {-2, -2}: cast to
        // size_t, -2 would ask for an enormous vector. {3, 1, 3, -1} comes out as {3, 1}.
        std::vector<bool> seen(sorted.empty() ? 0 : static_cast<size_t>(std::max(0, sorted.back())) + 1);
        for (int i : Indices)
            if (i >= 0 && !seen[static_cast<size_t>(i)])
            {
                seen[static_cast<size_t>(i)] = true;
                next.push_back(i);
            }
    }
    // Order counts in this comparison, so the same boxes selected in another order are a change.
    if (next == FItems)
        return false;
    FItems = std::move(next);
    Rebuild();
    return true;
}

bool TBoxSelection::Forget(int Removed)
{
    if (Removed < 0)
        return false;
    // The removed index must go before the others shift: with 2 removed, {4, 2, 3} becomes {3, 2},
    // whereas shifting first would leave 2 in the list twice.
    bool changed = Remove(Removed);
    for (int &i : FItems)
        if (i > Removed)
        {
            --i;
            changed = true;
        }
    if (changed)
        Rebuild();
    return changed;
}

bool TBoxSelection::ClampTo(int Count)
{
    const auto end = std::remove_if(FItems.begin(), FItems.end(), [Count](int i) { return i >= Count; });
    if (end == FItems.end())
        return false;
    FItems.erase(end, FItems.end());
    Rebuild();
    return true;
}

TFRect SelectionFrame(const TEPSList &List, const std::vector<int> &Indices)
{
    // The first frame is taken whole; joining it to the initial rectangle would stretch the result
    // towards that one's corners. With no valid index the initial rectangle is returned.
    bool first = true;
    TFRect r;
    for (int i : Indices) {
        if (i < 0 || i >= List.Count())
            continue;
        const TFRect f = BoxFrame(*List.Boxes(i));
        if (first)
            r = f;
        else
            r = TFRect{std::min(r.Left, f.Left), std::max(r.Top, f.Top), std::max(r.Right, f.Right), std::min(r.Bottom, f.Bottom)};
        first = false;
    }
    return r;
}
