#pragma once
// Pictures in memory, bounded in bytes; the least recently used go first.
//
// A file may have pictures of several sizes at once (the zoom changes); they share
// its key and are found by size.

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <list>
#include <vector>

class TPictureCache
{
public:
    explicit TPictureCache(qint64 LimitBytes = 256ll * 1024 * 1024) : FLimit(LimitBytes) {}

    void SetLimit(qint64 LimitBytes);
    qint64 Limit() const { return FLimit; }
    qint64 Bytes() const { return FBytes; }
    int Count() const { return int(FItems.size()); }

    // Replaces a picture of the same key and size. A picture larger than the whole
    // limit is not kept.
    void Insert(const QString &Key, const QImage &Picture);
    // The picture of Key that best stands for Wanted pixels (the smallest not smaller
    // than wanted, else the largest), marked as used; null when Key has none.
    QImage Best(const QString &Key, QSize Wanted);
    bool Contains(const QString &Key, QSize Size) const;
    void Remove(const QString &Key);
    template <class F> void RemoveIf(F Pred)
    {
        QStringList keys;
        for (auto it = FByKey.cbegin(); it != FByKey.cend(); ++it)
            if (Pred(it.key()))
                keys << it.key();
        for (const QString &key : keys)
            Remove(key);
    }
    void Clear();

private:
    struct TItem
    {
        QString Key;
        QImage Picture;
    };
    using TIter = std::list<TItem>::iterator;
    void Evict();
    static qint64 BytesOf(const QImage &Picture) { return Picture.sizeInBytes(); }

    qint64 FLimit;
    qint64 FBytes = 0;
    std::list<TItem> FItems; // most recently used first
    QHash<QString, std::vector<TIter>> FByKey;
};
