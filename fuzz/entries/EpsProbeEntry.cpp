/*
 * Writes the input to a scratch file and probes it as an EPS file, starting from a known offset
 * and size so that a change to the box shows. The returned text names the first rule found broken
 * and is empty when they all hold.
 */
#include "FuzzEntries.h"
#include "FuzzFiles.h"

#include "sheet/EpsProbe.h"

#include <cmath>

std::string FuzzEpsProbe(const uint8_t *data, size_t size)
{
    const QString path = FuzzFile("probe.eps", data, size);
    // The four start values differ and none is zero, so swapped or cleared values do not compare
    // equal to them.
    const TFPoint startOffs{1.5, -2.5}, startSize{10.0, 7.0};
    TBoxTyp typ = btDefault;
    TFPoint offs = startOffs, boxSize = startSize;
    QString message;
    const bool ok = ProbeEpsFile(path, typ, offs, boxSize, message);
    if (!std::isfinite(offs.X) || !std::isfinite(offs.Y) || !std::isfinite(boxSize.X) || !std::isfinite(boxSize.Y))
        return "the probe gives a value that is not finite";
    if (typ != btDefault && typ != btBoundingBox)
        return "the probe gives a box kind other than the two it knows";
    if (!ok && (typ != btDefault || !(offs == startOffs) || !(boxSize == startSize)))
        return "a refused file changed the box";
    if (!ok && message.isEmpty())
        return "a refused file without a message";
    if (ok && typ == btDefault && (!(offs == startOffs) || !(boxSize == startSize)))
        return "no bounding box, but the box changed";
    return {};
}
