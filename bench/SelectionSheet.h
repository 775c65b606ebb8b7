#pragma once
// The sheet the selection benchmarks work on: A0 upright, Count boxes of 0.6 cm in
// rows of 100, every fifth a text, the others pictures whose files are not there.
#include "sheet/Sheet.h"
#include <memory>

inline void FillSelectionSheet(TSheet &Sheet, int Count)
{
    Sheet.QuerFormat = false;
    Sheet.SetPaperFormat(piA0);
    Sheet.InitSheetGeometry(Sheet.PapSize);
    for (int i = 0; i < Count; ++i) {
        auto box = std::make_unique<TEPSBox>(TFPoint{0.6, 0.6});
        box->Orig = TFPoint{1.0 + (i % 100) * 0.8, 1.0 + (i / 100) * 1.1};
        if (i % 5 == 3) {
            box->BoxTyp = btText;
            box->PSBoxName = QStringLiteral("T%1").arg(i);
            box->Size = TFPoint{0.6, 0.3};
        } else {
            box->BoxTyp = btBoundingBox;
            box->PSBoxName = QStringLiteral("/home/anwender/Zeichnungen/teil_%1.eps").arg(i);
        }
        const QString key = box->PSBoxName;
        Sheet.EPSList.Add(key, std::move(box));
    }
}
