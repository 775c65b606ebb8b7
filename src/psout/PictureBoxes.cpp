#include "psout/PictureBoxes.h"
#include "convert/PictureConversion.h"
#include "sheet/EPSBox.h"
#include "sheet/PictureKind.h"
#include "sheet/PictureProbe.h"

std::unique_ptr<TEPSBox> PrintedPictureBox(const TEPSBox &Box, const QString &CacheFolder, const TJobReporter &Report)
{
    auto printed = std::make_unique<TEPSBox>(Box.Size);
    printed->Assign(Box);
    const TPictureKind kind = ReadPictureKind(Box.PSBoxName);
    // EPS files, and what cannot be read at all, go the EPS way and its messages.
    if (kind == pkNone || IsEpsKind(kind))
        return printed;
    const TPictureConversion c = ConvertedPicture(Box.PSBoxName, kind, Box.Page, CacheFolder);
    if (c.EpsFile.isEmpty()) {
        if (Report)
            Report(PictureProblemMessage(Box.PSBoxName, c.Problem));
        return nullptr;
    }
    printed->PSBoxName = c.EpsFile;
    return printed;
}
