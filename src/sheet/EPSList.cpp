/*
 * Copies, extends and reorders the boxes the sheet owns; a copy or a new order is built aside and
 * moved in at the end.
 */
#include "sheet/EPSList.h"

TEPSList &TEPSList::operator=(const TEPSList &Other)
{
    if (this == &Other)
        return *this;
    std::vector<TItem> items;
    items.reserve(Other.FItems.size());
    for (const TItem &item : Other.FItems)
        items.push_back(TItem{item.Key, std::make_unique<TEPSBox>(*item.Box)});
    // The old boxes are destroyed here, so pointers obtained from Boxes before the assignment
    // dangle.
    FItems = std::move(items);
    return *this;
}

int TEPSList::Add(const QString &key, std::unique_ptr<TEPSBox> box)
{
    FItems.push_back(TItem{key, std::move(box)});
    return Count() - 1;
}

void TEPSList::Delete(int index)
{
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

void TEPSList::Reorder(const std::vector<int> &Order)
{
    if (Order.size() != FItems.size())
        return;
    std::vector<TItem> items;
    items.reserve(FItems.size());
    std::vector<bool> taken(FItems.size(), false);
    for (int index : Order) {
        // With the sizes equal, no index out of range and none repeated means each occurs once;
        // {0, 0, 2} is refused before a box has moved.
        if (index < 0 || index >= Count() || taken[static_cast<size_t>(index)])
            return;
        taken[static_cast<size_t>(index)] = true;
    }
    for (int index : Order)
        items.push_back(std::move(FItems[static_cast<size_t>(index)]));
    FItems = std::move(items);
}
