#pragma once
// Pictures compared as a reader would see them: on white paper, where the ink
// lies, how far two of them differ. QtGui.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdlib>

// The picture over white, its transparent parts white.
inline QImage OverWhite(const QImage &Image)
{
    QImage out(Image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, Image);
    return out;
}

// Where anything darker than near-white lies.
inline QRect Ink(const QImage &Image)
{
    QRect r;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb c = Image.pixel(x, y);
            if (qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

// Mean difference of the channels, 0..255, over the common size.
inline double MeanDifference(const QImage &A, const QImage &B)
{
    const int w = std::min(A.width(), B.width()), h = std::min(A.height(), B.height());
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = A.pixel(x, y), q = B.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * w * h);
}
