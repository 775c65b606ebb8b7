#pragma once
// Small EPS files made by the tests, and Ghostscript looked up for the tests that need it.
#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>
#include <utility>

// A fill colour of a test EPS: a Qt colour name, or anything with redF(), greenF()
// and blueF() (a QColor), without the Gui library for the tests that have none.
struct TEpsColour
{
    double R = 0, G = 0, B = 0;
    TEpsColour(double r, double g, double b) : R(r), G(g), B(b) {}
    TEpsColour(Qt::GlobalColor c)
    {
        switch (c) {
        case Qt::white: R = G = B = 1; break;
        case Qt::red: R = 1; break;
        case Qt::green: G = 1; break;
        case Qt::blue: B = 1; break;
        case Qt::yellow: R = G = 1; break;
        case Qt::black: break;
        default: ADD_FAILURE_AT(__FILE__, __LINE__) << "no EPS colour for Qt colour " << int(c); break;
        }
    }
    template <class C, class = decltype(std::declval<const C &>().redF())>
    TEpsColour(const C &c) : R(c.redF()), G(c.greenF()), B(c.blueF())
    {
    }
};

// An EPS whose bounding box is (llx, lly)-(urx, ury) and that fills Fill (EPS
// coordinates; the whole box when empty) with Colour.
inline QByteArray SquareEps(int llx, int lly, int urx, int ury, TEpsColour Colour, QRect Fill = QRect())
{
    if (Fill.isEmpty())
        Fill = QRect(llx, lly, urx - llx, ury - lly);
    auto n = [](double v) { return QByteArray::number(v, 'f', 4); };
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: " + QByteArray::number(llx) + ' ' + QByteArray::number(lly) + ' '
        + QByteArray::number(urx) + ' ' + QByteArray::number(ury) + "\n%%EndComments\n" + n(Colour.R) + ' '
        + n(Colour.G) + ' ' + n(Colour.B) + " setrgbcolor\n" + QByteArray::number(Fill.x()) + ' '
        + QByteArray::number(Fill.y()) + ' ' + QByteArray::number(Fill.width()) + ' '
        + QByteArray::number(Fill.height()) + " rectfill\nshowpage\n%%EOF\n";
}

// A file Ghostscript stops on with "Error: /undefined in ...".
inline QByteArray ErrorEps()
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n0 0 moveto kaputtesKommando\n%%EOF\n";
}

// A file Ghostscript never finishes.
inline QByteArray HangingEps()
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n{ 1 pop } loop\n%%EOF\n";
}

inline bool WriteBytes(const QString &FileName, const QByteArray &Data)
{
    QFile f(FileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Data) == Data.size();
}

// Tests that need Ghostscript fail with this message when it is missing.
inline bool GhostscriptInstalled() { return !QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty(); }
#define REQUIRE_GHOSTSCRIPT()                                                                                  \
    ASSERT_TRUE(GhostscriptInstalled()) << "Ghostscript (gs) is needed for this test: apt-get install ghostscript"
