#pragma once
// Raster images made by the tests through Qt's image writers, beside the PDF
// and SVG fixtures.
#include <QImage>
#include <QPainter>
#include <QString>

#include "PictureFixtures.h"

// A photo-like image: smooth gradients and a few hard edges.
inline QImage PhotoImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, 128 + 127 * ((x / 16 + y / 16) % 2)));
    QPainter p(&img);
    p.fillRect(w / 4, h / 4, w / 2, h / 8, Qt::black);
    return img;
}

// Half transparent on the left, opaque red on the right, clear in a corner.
inline QImage AlphaImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, QColor(0, 0, 255, 128));
    p.fillRect(w / 2, 0, w / 2, h, QColor(255, 0, 0));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(0, 0, w / 4, h / 4, Qt::transparent);
    return img;
}

inline bool SaveImage(const QImage &Image, const QString &FileName, const char *Format, double Dpi = 0.0,
                      int Quality = -1)
{
    QImage img = Image;
    if (Dpi > 0) {
        img.setDotsPerMeterX(qRound(Dpi / 0.0254));
        img.setDotsPerMeterY(qRound(Dpi / 0.0254));
    }
    return img.save(FileName, Format, Quality);
}
