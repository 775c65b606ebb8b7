#pragma once
// One EPS file rendered by Ghostscript into a picture, in the calling thread.
//
// Ghostscript runs confined (util/ConfinedGhostscript.h): a process of its own with
// an argument list, a private temporary folder, CPU, memory and time limits, ended
// with the program; a crash or a hang of the interpreter on a bad file stops that
// process, never the program.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>

#include "preview/EpsBBox.h"

struct TRenderRequest
{
    QString Program = QStringLiteral("gs");
    QString FileName;   // the EPS file, absolute (of a DOS EPS its PostScript section is run)
    TEpsBBox BBox;      // becomes the page: its lower-left corner at the picture's
    QSize Pixels;       // the picture's size
    int TimeLimitMs = 20000; // wall clock, and as much CPU time
    std::atomic_int *StartCount = nullptr; // counted up as soon as the process runs
};

struct TRenderResult
{
    bool Ok = false;
    QImage Image;       // ARGB, transparent where the EPS draws nothing
    QByteArray Png;     // the picture as Ghostscript wrote it, for the disk cache
    QString Message;    // why there is no picture, one line
};

// Ghostscript's arguments after its safety options: the bounding box as the page, the operators that would
// emit or reset a page disabled and clippath redefined to the bounding box, as the
// job does around every EPS file, alpha and anti-aliased text and graphics.
// FileName (absolute) is run, or standard input when it is empty.
QStringList GhostscriptRenderArgs(const QString &FileName, const TEpsBBox &BBox, QSize Pixels);

// Runs Ghostscript. Cancel (may be null) stops the process when it becomes true.
// A FileName that is not absolute is refused unrun.
TRenderResult RenderEps(const TRenderRequest &Request, const std::atomic_bool *Cancel = nullptr);

