/*
 * Keeps pictures in a list ordered by last use, with a hash from each key to the list iterators of
 * its sizes. Insert and Best put an entry at the front, Evict takes from the back until the byte
 * count is within the limit. List, hash and byte count describe the same set, so adding or
 * removing an entry has to update all three.
 */
#include "preview/PictureCache.h"

#include <algorithm>

namespace {

int LongSide(QSize s) { return std::max(s.width(), s.height()); }

} // namespace

void TPictureCache::SetLimit(qint64 LimitBytes)
{
    FLimit = LimitBytes;
    Evict();
}

void TPictureCache::Insert(const QString &Key, const QImage &Picture)
{
    if (Picture.isNull())
        return;
    std::vector<TIter> &list = FByKey[Key];
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->Picture.size() == Picture.size()) {
            FBytes -= BytesOf((*it)->Picture);
            FItems.erase(*it);
            list.erase(it);
            break;
        }
    // Tested after the old picture of this size is gone, so an oversized replacement leaves
    // neither.
    if (BytesOf(Picture) > FLimit) {
        // The lookup by Key above may have made an empty entry.
        if (list.empty())
            FByKey.remove(Key);
        return;
    }
    FItems.push_front(TItem{Key, Picture});
    list.push_back(FItems.begin());
    FBytes += BytesOf(Picture);
    Evict();
}

QImage TPictureCache::Best(const QString &Key, QSize Wanted)
{
    auto found = FByKey.find(Key);
    if (found == FByKey.end() || found->empty())
        return QImage();
    const int wanted = LongSide(Wanted);
    TIter best = found->front();
    for (TIter it : *found) {
        const int have = LongSide(it->Picture.size()), top = LongSide(best->Picture.size());
        // Wanted 500 with 300, 800 and 600 stored: 800 beats 300 because it reaches 500, then 600
        // beats 800 because it is the smaller.
        const bool better = have >= wanted ? (top < wanted || have < top) : (top < wanted && have > top);
        if (better)
            best = it;
    }
    // Used now: to the front, the iterators stay valid.
    FItems.splice(FItems.begin(), FItems, best);
    return best->Picture;
}

bool TPictureCache::Contains(const QString &Key, QSize Size) const
{
    auto found = FByKey.constFind(Key);
    if (found == FByKey.constEnd())
        return false;
    return std::any_of(found->begin(), found->end(), [Size](TIter it) { return it->Picture.size() == Size; });
}

void TPictureCache::Remove(const QString &Key)
{
    auto found = FByKey.find(Key);
    if (found == FByKey.end())
        return;
    for (TIter it : *found) {
        FBytes -= BytesOf(it->Picture);
        FItems.erase(it);
    }
    FByKey.erase(found);
}

void TPictureCache::Clear()
{
    FItems.clear();
    FByKey.clear();
    FBytes = 0;
}

void TPictureCache::Evict()
{
    while (FBytes > FLimit && !FItems.empty()) {
        // Once Insert has accepted a picture it is at the front and fits the limit alone, so it
        // survives.
        const TIter last = std::prev(FItems.end());
        std::vector<TIter> &list = FByKey[last->Key];
        list.erase(std::find(list.begin(), list.end(), last));
        if (list.empty())
            FByKey.remove(last->Key);
        FBytes -= BytesOf(last->Picture);
        FItems.erase(last);
    }
}
