#pragma once
// Ghostscript run on a job the program wrote: what it drew, as pixels, text,
// characters, ink and pages. Always an argument list, always -dSAFER; a missing,
// failing or hanging interpreter fails the test where it happens. QtCore only, so
// that the tests of the print path need no Gui library.
#include "ToolRun.h"

#include <QByteArray>
#include <QDir>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

struct TGsRun : TToolRun
{
    bool Ok() const { return ExitCode == 0 && !Err.contains("Error"); }
};

inline TGsRun RunGhostscript(const QStringList &args, int timeoutMs = 120000, const QByteArray &input = QByteArray())
{
    QStringList all = {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dNOPAUSE")};
    all << args;
    TGsRun run;
    static_cast<TToolRun &>(run) = RunTool(QStringLiteral("gs"), all, timeoutMs, input);
    return run;
}

// gs with the page fixed at Width x Height points; a failing run fails the test.
inline TGsRun RunGhostscriptOnPage(const QStringList &args, double Width, double Height)
{
    QStringList all = {QStringLiteral("-dFIXEDMEDIA"), QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(Width),
                       QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(Height)};
    all += args;
    const TGsRun r = RunGhostscript(all);
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString() << r.Out.left(2000).toStdString();
    return r;
}

// One rendered page: Width x Height pixels, three bytes (R, G, B) each, rows from the top.
struct TGsPage
{
    int Width = 0, Height = 0;
    QByteArray Rgb;

    bool IsNull() const { return Width <= 0 || Height <= 0; }
    // 0xRRGGBB
    uint32_t Pixel(int x, int y) const
    {
        const auto *p = reinterpret_cast<const unsigned char *>(Rgb.constData()) + (qsizetype(y) * Width + x) * 3;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }
    TGsPage Copy(int x, int y, int w, int h) const
    {
        TGsPage part;
        part.Width = w;
        part.Height = h;
        for (int row = y; row < y + h; ++row)
            part.Rgb += Rgb.mid((qsizetype(row) * Width + x) * 3, qsizetype(w) * 3);
        return part;
    }
    bool operator==(const TGsPage &o) const { return Width == o.Width && Height == o.Height && Rgb == o.Rgb; }
};

inline void PrintTo(const TGsPage &page, std::ostream *os) { *os << page.Width << 'x' << page.Height << " pixels"; }

// A binary PPM ("P6", maxval 255), as Ghostscript's ppmraw writes it; null when it is not one.
inline TGsPage ReadPpm(const QByteArray &data)
{
    TGsPage page;
    qsizetype at = 2;
    int fields[3] = {0, 0, 0};
    if (!data.startsWith("P6"))
        return page;
    for (int &field : fields) {
        while (at < data.size() && (QChar::isSpace(uchar(data[at])) || data[at] == '#')) {
            if (data[at] == '#')
                while (at < data.size() && data[at] != '\n')
                    ++at;
            else
                ++at;
        }
        while (at < data.size() && data[at] >= '0' && data[at] <= '9' && field < 100000)
            field = field * 10 + (data[at++] - '0');
    }
    const qsizetype bytes = qsizetype(fields[0]) * fields[1] * 3;
    if (fields[2] != 255 || ++at + bytes > data.size())
        return page;
    page.Width = fields[0];
    page.Height = fields[1];
    page.Rgb = data.mid(at, bytes);
    return page;
}

// The pages of a job rendered at dpi (the job's own page size); empty when
// Ghostscript failed, with its messages in errors.
inline QList<TGsPage> RenderPages(const QString &job, int dpi, QString *errors = nullptr)
{
    QTemporaryDir dir;
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=ppmraw"), QStringLiteral("-r%1").arg(dpi),
                                       QStringLiteral("-dTextAlphaBits=1"), QStringLiteral("-dGraphicsAlphaBits=1"),
                                       QStringLiteral("-sOutputFile=") + dir.filePath(QStringLiteral("p%03d.ppm")),
                                       job});
    if (errors)
        *errors = QString::fromLocal8Bit(run.Err + run.Out);
    QList<TGsPage> pages;
    if (run.ExitCode != 0)
        return pages;
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("p*.ppm")}, QDir::Files, QDir::Name);
    for (const QString &f : files) {
        QFile file(dir.filePath(f));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        pages << ReadPpm(file.readAll());
        EXPECT_FALSE(pages.last().IsNull()) << f.toStdString() << " is no page Ghostscript wrote";
    }
    return pages;
}

// The colour (0xRRGGBB) at a point of the page given in points from its lower
// left corner; 0x010203 outside the page.
inline uint32_t PixelAtPoints(const TGsPage &page, int dpi, double xPt, double yPt)
{
    const int x = static_cast<int>(xPt * dpi / 72.0);
    const int y = page.Height - 1 - static_cast<int>(yPt * dpi / 72.0);
    if (x < 0 || y < 0 || x >= page.Width || y >= page.Height)
        return 0x010203;
    return page.Pixel(x, y);
}

// The text Ghostscript finds on the pages.
inline QString GhostscriptText(const QString &job)
{
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-sOutputFile=-"), job});
    return QString::fromUtf8(run.Out);
}

// The bounding box of all marks in points, from the bbox device.
inline QRectF GhostscriptBoundingBox(const QString &job)
{
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), job});
    for (const QByteArray &line : run.Err.split('\n')) {
        if (!line.startsWith("%%HiResBoundingBox:"))
            continue;
        const QList<QByteArray> v = line.mid(19).simplified().split(' ');
        if (v.size() == 4)
            return QRectF(QPointF(v[0].toDouble(), v[1].toDouble()), QPointF(v[2].toDouble(), v[3].toDouble()));
    }
    return QRectF();
}

// Ghostscript's whole-point bounding box ("llx lly urx ury") of what a job,
// given as its bytes, draws; empty when it draws nothing or fails.
inline QString GhostscriptDrawnBox(const QByteArray &job)
{
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), QStringLiteral("-")}, 120000, job);
    for (const QByteArray &line : (run.Out + run.Err).split('\n'))
        if (line.startsWith("%%BoundingBox: "))
            return QString::fromLatin1(line.mid(15)).trimmed();
    return QString();
}

// One printed character: its advance from X0 to X1 and its baseline Y, in points
// from the page's lower-left corner, and the size of its font.
struct TGsGlyph
{
    QString C;
    double X0 = 0, X1 = 0, Y = 0;
    double Size = 0;
};

inline QString GsUnescape(QString s)
{
    static const QRegularExpression entity(QStringLiteral("&#x([0-9a-fA-F]+);"));
    QRegularExpressionMatch m;
    while ((m = entity.match(s)).hasMatch()) {
        const char32_t u = char32_t(m.captured(1).toUInt(nullptr, 16));
        s.replace(m.capturedStart(), m.capturedLength(), QString::fromUcs4(&u, 1));
    }
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// Every character the job printed, in the order it was shown.
inline std::vector<TGsGlyph> PrintedGlyphs(const QString &job, double Width, double Height)
{
    // At 720 dpi txtwrite reports tenths of a point, from the top of the page.
    const TGsRun r = RunGhostscriptOnPage({QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-r720"),
                                           QStringLiteral("-dTextFormat=0"), QStringLiteral("-sOutputFile=-"), job},
                                          Width, Height);
    static const QRegularExpression span(QStringLiteral("<span [^>]*size=\"([-\\d.]+)\""));
    static const QRegularExpression chr(
        QStringLiteral("<char bbox=\"([-\\d]+) ([-\\d]+) ([-\\d]+) ([-\\d]+)\" c=\"([^\"]*)\"/>"));
    std::vector<TGsGlyph> glyphs;
    double size = 0;
    for (const QString &line : QString::fromUtf8(r.Out).split(QLatin1Char('\n'))) {
        const auto s = span.match(line);
        if (s.hasMatch())
            size = s.captured(1).toDouble();
        const auto m = chr.match(line);
        if (!m.hasMatch())
            continue;
        TGsGlyph g;
        g.C = GsUnescape(m.captured(5));
        g.X0 = m.captured(1).toDouble() / 10.0;
        g.X1 = m.captured(3).toDouble() / 10.0;
        g.Y = Height - m.captured(2).toDouble() / 10.0;
        g.Size = size;
        glyphs.push_back(g);
    }
    return glyphs;
}

inline QString GlyphText(const std::vector<TGsGlyph> &glyphs)
{
    QString s;
    for (const TGsGlyph &g : glyphs)
        s += g.C;
    return s;
}

// The box around all ink of the page, in points; empty when nothing was drawn.
struct TGsInk
{
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
};

inline TGsInk PrintedInk(const QString &job, double Width, double Height)
{
    const TGsRun r = RunGhostscriptOnPage({QStringLiteral("-sDEVICE=bbox"), job}, Width, Height);
    static const QRegularExpression hires(
        QStringLiteral("%%HiResBoundingBox: ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)"));
    const auto m = hires.match(QString::fromLatin1(r.Err + r.Out));
    TGsInk ink;
    if (m.hasMatch())
        ink = TGsInk{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()};
    return ink;
}

// The page rendered in grey at Dpi, antialiased as the screen draws, as a PNG file in dir.
inline QString PrintedPagePng(const QString &job, double Width, double Height, double Dpi, const QTemporaryDir &dir)
{
    const QString png = dir.filePath(QStringLiteral("page.png"));
    RunGhostscriptOnPage({QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r%1").arg(Dpi),
                          QStringLiteral("-dTextAlphaBits=4"), QStringLiteral("-dGraphicsAlphaBits=4"),
                          QStringLiteral("-sOutputFile=") + png, job},
                         Width, Height);
    return png;
}
