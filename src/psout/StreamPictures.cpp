#include "psout/StreamPictures.h"
#include "sheet/EPSBox.h"
#include "sheet/Sheet.h"

void TStreamPictures::Read(const TSheet &sheet, qint64 KeptBytes)
{
    FSources.clear();
    FSources.resize(static_cast<size_t>(sheet.EPSList.Count()));
    FKinds = TByteKinds();
    FAllRead = false;
    qint64 kept = 0;
    for (int i = 0; i < sheet.EPSList.Count(); ++i) {
        const TEPSBox &box = *sheet.EPSList.Boxes(i);
        if (box.BoxTyp == btText)
            continue;
        auto source = std::make_unique<TEpsSource>();
        QString problem;
        // What fails here is told when the writer comes to it.
        if (!source->OpenFile(box.PSBoxName, problem))
            return;
        const TPictureKind kind = source->Kind();
        if ((kind != pkNone && !IsEpsKind(kind)) || !source->FindPostScript(box.PSBoxName, problem))
            return;
        // A large file stays open for the writer, which copies the rest of it
        // from there: no file is opened twice.
        const bool whole = source->KeepWholeFile();
        kept += source->Head().size();
        if (whole) {
            const auto *data = reinterpret_cast<const uint8_t *>(source->Head().constData()) + source->Offset();
            AddByteKinds(data, static_cast<size_t>(source->Length()), FKinds);
        }
        FSources[static_cast<size_t>(i)] = std::move(source);
        if (!whole || kept > KeptBytes)
            return;
    }
    FAllRead = true;
}

const TEpsSource *TStreamPictures::Source(int Index) const
{
    return Index >= 0 && static_cast<size_t>(Index) < FSources.size() ? FSources[static_cast<size_t>(Index)].get()
                                                                        : nullptr;
}
