#include "sheet/EPSList.h"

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
