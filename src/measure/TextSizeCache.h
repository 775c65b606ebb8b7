#pragma once
#include "sheet/SheetFile.h"
#include <QHash>

class TPlot;

// Text sizes measured once per distinct text: a text in a font, size and style
// measured before is not measured again (a large sheet repeats its labels, and
// every measure asks the font engine for the whole string).
class TTextSizeCache
{
public:
    explicit TTextSizeCache(TPlot &plot) : FPlot(plot) {}
    TFPoint Measure(const QString &text, const TPSFont &font);
    // How many distinct texts have been measured.
    int Count() const { return int(FSizes.size()); }

private:
    struct TKey
    {
        QString Text;
        uint16_t Typ, Size, Style;
        bool operator==(const TKey &o) const
        {
            return Typ == o.Typ && Size == o.Size && Style == o.Style && Text == o.Text;
        }
    };
    friend size_t qHash(const TKey &k, size_t seed)
    {
        return qHashMulti(seed, k.Text, k.Typ, k.Size, k.Style);
    }
    TPlot &FPlot;
    QHash<TKey, TFPoint> FSizes;
};
