#pragma once
// Ghostscript on a job the program wrote: the characters it printed and where
// (txtwrite), the ink it drew (bbox) and the page as pixels. Always -dSAFER, with
// an argument list; a missing or failing interpreter fails the test that asked.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

struct TGsRun
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// gs with the page fixed at Width x Height points.
inline TGsRun RunGhostscript(const QStringList &args, double Width, double Height)
{
    TGsRun r;
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()) {
        ADD_FAILURE() << "Ghostscript (gs) is needed for this test and was not found";
        return r;
    }
    QProcess p;
    QStringList all = {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                       QStringLiteral("-dSAFER"), QStringLiteral("-dFIXEDMEDIA"),
                       QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(Width),
                       QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(Height)};
    all += args;
    p.start(QStringLiteral("gs"), all);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "Ghostscript did not finish";
        return r;
    }
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString() << r.Out.left(2000).toStdString();
    return r;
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
    const TGsRun r = RunGhostscript({QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-r720"),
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
    const TGsRun r = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), job}, Width, Height);
    static const QRegularExpression hires(
        QStringLiteral("%%HiResBoundingBox: ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)"));
    const auto m = hires.match(QString::fromLatin1(r.Err + r.Out));
    TGsInk ink;
    if (m.hasMatch())
        ink = TGsInk{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()};
    return ink;
}

// The page rendered in grey at Dpi, antialiased as the screen draws.
inline QImage PrintedPage(const QString &job, double Width, double Height, double Dpi)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    RunGhostscript({QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r%1").arg(Dpi),
                    QStringLiteral("-dTextAlphaBits=4"), QStringLiteral("-dGraphicsAlphaBits=4"),
                    QStringLiteral("-sOutputFile=") + png, job},
                   Width, Height);
    return QImage(png);
}
