#pragma once
#include "sheet/EPSBox.h"
#include <QString>
#include <memory>
#include <vector>

// The boxes of the sheet in drawing and printing order. The list owns its boxes.
// Each box carries the key text it was added with (the EPS path current then).
class TEPSList
{
public:
    TEPSList() = default;
    // A copy holds copies of the boxes.
    TEPSList(const TEPSList &Other) { *this = Other; }
    TEPSList &operator=(const TEPSList &Other);
    TEPSList(TEPSList &&Other) noexcept = default;
    TEPSList &operator=(TEPSList &&Other) noexcept = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }

    TEPSBox *Boxes(int index) const { return FItems.at(static_cast<size_t>(index)).Box.get(); }
    const QString &Keys(int index) const { return FItems.at(static_cast<size_t>(index)).Key; }

    int Add(const QString &key, std::unique_ptr<TEPSBox> box);
    // Room for Count boxes, for adding many at once.
    void Reserve(int Count) { FItems.reserve(static_cast<size_t>(Count)); }
    void Delete(int index);
    // The boxes in a new order: Order lists every index once, the new first one first.
    void Reorder(const std::vector<int> &Order);
    void Clear() { FItems.clear(); }

private:
    struct TItem
    {
        QString Key;
        std::unique_ptr<TEPSBox> Box;
    };
    std::vector<TItem> FItems;
};
