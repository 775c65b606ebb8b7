// A sheet of drawings as users make them (a plot with axes and labels, a photograph, a
// page of text, a coloured rosette) in the window: every picture arrives, is rendered
// for the size it is shown at, at fit and four zoom steps in, and the frames and labels
// stay on top of it. With KARTAVO_VIEW_SHOTS set to a folder the window is kept there
// as PNG files to be looked at.
#include "test_cmd_support.h"

#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "EpsFixtures.h"
#include "preview/EpsBBox.h"
#include "sheet/EpsProbe.h"

namespace {

QByteArray PlotEps()
{
    QByteArray ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 340 230\n%%EndComments\n"
                    "/Helvetica findfont 9 scalefont setfont\n"
                    "0.6 setlinewidth 40 30 moveto 330 30 lineto stroke 40 30 moveto 40 220 lineto stroke\n";
    for (int i = 0; i <= 10; ++i) {
        // Ticks stand 29 points apart, from 40 for i = 0 to 330 for i = 10, which is where the x
        // axis ends.
        const QByteArray x = QByteArray::number(40 + i * 29);
        ps += x + " 30 moveto 0 -4 rlineto stroke " + x + " 16 moveto (" + QByteArray::number(i) + ") show\n";
        // The pale grid line is followed by 0 setgray. Without that, the number and tick of the
        // next round would come out pale too.
        ps += "0.85 setgray " + x + " 30 moveto 0 190 rlineto stroke 0 setgray\n";
    }
    ps += "1.5 setlinewidth 0.8 0.1 0.1 setrgbcolor 40 125 moveto\n";
    // One line segment per point of width, 290 in all. The sine is at most 1 and the damping
    // factor below 1, so the curve stays between 45 and 205 and inside the bounding box of height
    // 230. At i = 36 it is near its first peak, about 192.
    for (int i = 1; i <= 290; ++i)
        ps += QByteArray::number(40 + i) + ' ' + QByteArray::number(125 + 80 * std::sin(i / 23.0) * std::exp(-i / 200.0), 'f', 2)
            + " lineto\n";
    ps += "stroke 0 0 0.7 setrgbcolor /Helvetica-Bold findfont 11 scalefont setfont "
          "120 205 moveto (Abklingende Schwingung) show\nshowpage\n%%EOF\n";
    return ps;
}

// The header gives the 240 x 180 point box, the image matrix and a string of 160 * 3 = 480 bytes,
// which readhexstring fills once per row. The matrix has a negative height, so the first row
// written is the top of the picture. Width, height and the string length must change together with
// the rows below.
QByteArray PhotoEps()
{
    const int w = 160, h = 120;
    QByteArray ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 240 180\n%%EndComments\n/line "
        + QByteArray::number(w * 3) + " string def 240 180 scale " + QByteArray::number(w) + ' ' + QByteArray::number(h)
        + " 8 [" + QByteArray::number(w) + " 0 0 -" + QByteArray::number(h) + " 0 " + QByteArray::number(h)
        + "] {currentfile line readhexstring pop} false 3 colorimage\n";
    for (int y = 0; y < h; ++y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            const double sky = y < 60 ? 1.0 : 0.0;
            // The skyline swings between rows 42 and 78, and rows above it are sky. Red reaches at
            // most 90 + 77 = 167 in the sky and 99 on the ground. That matters to the test below,
            // which counts pixels with red above 200 as frame or label: the photograph itself can
            // never add to that count.
            const double hill = 60 + 18 * std::sin(x / 17.0);
            const uchar r = uchar(y < hill ? 90 + y : 40 + (x * 3) % 60), g = uchar(y < hill ? 150 + y / 2 : 120 + (y % 40)),
                        b = uchar(y < hill ? 230 - sky * y : 50);
            const uchar px[3] = {r, g, b};
            row += QByteArray(reinterpret_cast<const char *>(px), 3).toHex();
        }
        ps += row + '\n';
    }
    return ps + "showpage\n%%EOF\n";
}

QByteArray TextEps()
{
    QByteArray ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 250 160\n%%EndComments\n"
                    "/Times-Bold findfont 14 scalefont setfont 10 140 moveto (Versuchsbericht) show\n"
                    "/Times-Roman findfont 9 scalefont setfont\n";
    const char *lines[] = {"Die Proben wurden bei 20 Grad gelagert und nach",
                           "drei, sieben und vierzehn Tagen gemessen. Die",
                           "Streuung der Werte bleibt unter zwei Prozent,",
                           "nur die Reihe B weicht am siebten Tag ab.",
                           "Abbildung 2 zeigt den Verlauf der Mittelwerte."};
    // Baselines go down by 13 points for the 9 point type: 118, 105, 92, 79, 66.
    for (int i = 0; i < 5; ++i)
        ps += "10 " + QByteArray::number(118 - i * 13) + " moveto (" + lines[i] + ") show\n";
    return ps + "showpage\n%%EOF\n";
}

QByteArray RosetteEps()
{
    QByteArray ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n%%EndComments\n100 100 translate 0.8 setlinewidth\n";
    // Each stroke turns the axes 5 degrees further, and the turns add up: 72 * 5 = 360 closes the
    // circle while the hue runs from 0 to 0.986. The curve reaches 95 points from the centre at
    // 100, 100, so it stays inside the 200 point box.
    for (int i = 0; i < 72; ++i)
        ps += QByteArray::number(i / 72.0, 'f', 3) + " 0.8 0.9 sethsbcolor 0 0 moveto 60 40 90 -20 95 0 curveto stroke 5 rotate\n";
    return ps + "showpage\n%%EOF\n";
}

class PictureShots : public TFormTest
{
protected:
    // The picture's box as probed, on the sheet as saved; returns its place in the list.
    int Place(const QString &name, const QByteArray &data, TFPoint orig)
    {
        const QString file = WriteFile(name, data);
        // The probe fills in type, offset and size, so the box is made the way the file describes
        // itself. AddBox takes no offset, which is why the callback sets it.
        TEPSBox probed(TFPoint{10.0, 10.0});
        QString message;
        EXPECT_TRUE(ProbeEpsFile(file, probed.BoxTyp, probed.Offs, probed.Size, message)) << message.toStdString();
        return AddBox(file, probed.BoxTyp, orig, probed.Size, [&probed](TEPSBox &b) { b.Offs = probed.Offs; });
    }
    bool Settled()
    {
        // Pending events, such as a resize, are handled first so that the view has its final size.
        // repaint() paints at once instead of queuing, so work started by painting is under way
        // before Idle() is asked. The last repaint draws what has arrived since. Returns false if
        // the service is still busy after 30 seconds.
        QApplication::processEvents();
        Form->SheetView()->Invalidate();
        Form->SheetView()->repaint();
        const bool idle = QTest::qWaitFor([this] { return Form->SheetView()->PictureService().Idle(); }, 30000);
        QApplication::processEvents();
        Form->SheetView()->repaint();
        return idle;
    }
    // Sheet heights grow upwards and screen rows downwards, so the top left corner on the screen
    // is Orig.Y plus the height.
    QRect Frame(const TEPSBox &b)
    {
        QPoint p1, p2;
        Form->SheetView()->SheetToScreen(p1, b.Orig.X, b.Orig.Y + b.Size.Y);
        Form->SheetView()->SheetToScreen(p2, b.Orig.X + b.Size.X, b.Orig.Y);
        return QRect(p1, p2);
    }
    void Keep(const char *name)
    {
        const QString dir = qEnvironmentVariable("KARTAVO_VIEW_SHOTS");
        if (!dir.isEmpty())
            Form->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    // Every box in sight shows a picture made for its size on the screen (or as large as
    // pictures get). Returns how many were in sight.
    int ExpectSharpPictures()
    {
        int shown = 0;
        for (int i = 0; i < Form->CurrentSheet().EPSList.Count(); ++i) {
            const TEPSBox &b = *Form->CurrentSheet().EPSList.Boxes(i);
            const QRect f = Frame(b);
            if (!f.intersects(Form->SheetView()->rect()))
                continue;
            ++shown;
            // QRect counts both corner pixels: corners at 100 and 300 give a width of 201, but the
            // box is 200 pixels wide. The size asked for must be the one the view used, or the
            // ready picture would not be the one compared.
            const QSize device(f.width() - 1, f.height() - 1);
            const auto p = Form->SheetView()->PictureService().Picture(b.PSBoxName, BoxBBox(b), device);
            EXPECT_EQ(p.State, TPreviewService::psReady) << p.Message.toStdString();
            EXPECT_EQ(p.Image.size(), PictureSize(device)) << "box " << i;
        }
        return shown;
    }
};

TEST_F(PictureShots, RealDrawingsAtFitAndFourStepsInWithFramesAndLabelsOnTop)
{
    REQUIRE_GHOSTSCRIPT();
    Form->resize(1280, 860);
    Form->QuerItemClick();
    // The four boxes lie clear of each other on the 29.6 x 21 cm landscape sheet, so no picture
    // hides another. The plot, for example, is 340 points or about 12 cm wide and ends near 13.5,
    // before the photograph at 15.
    Place(QStringLiteral("schwingung.eps"), PlotEps(), TFPoint{1.5, 10.5});
    const int photo = Place(QStringLiteral("landschaft.eps"), PhotoEps(), TFPoint{15.0, 11.5});
    Place(QStringLiteral("bericht.eps"), TextEps(), TFPoint{2.0, 2.0});
    Place(QStringLiteral("rosette.eps"), RosetteEps(), TFPoint{17.0, 1.5});
    ASSERT_TRUE(Settled());
    Keep("pictures_fit");
    EXPECT_EQ(ExpectSharpPictures(), 4);
    // One Ghostscript run for each picture; the repaints in Settled and the queries above must not
    // start more.
    EXPECT_EQ(Form->SheetView()->PictureService().StartedProcesses(), 4);

    // The photograph covers its box: its dashed red frame and red labels are drawn over it.
    const QImage img = Form->SheetView()->Image();
    const QRect f = Frame(Box(photo));
    auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    int redOnTop = 0, redLabel = 0;
    for (int x = f.left(); x <= f.right(); ++x)
        redOnTop += isRed(img.pixelColor(x, f.top())) ? 1 : 0;
    // Starts two pixels inside the box so that the frame line is not counted as label.
    const QRect label(f.left() + 2, f.top() + 2, f.width() / 2, f.height() / 6);
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            redLabel += isRed(img.pixelColor(x, y)) ? 1 : 0;
    // The line is dashed, so only part of the top edge can be red; a third is enough to tell it
    // from a hidden frame.
    EXPECT_GT(redOnTop, f.width() / 3);
    EXPECT_GT(redLabel, 10);

    for (int i = 0; i < 4; ++i)
        Form->LargerItemClick();
    // Onto the photograph.
    for (QScrollBar *bar : {Form->HorzScrollBar, Form->VertScrollBar})
        bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) * (bar == Form->HorzScrollBar ? 62 : 12) / 100);
    ASSERT_TRUE(Settled());
    Keep("pictures_zoom4");
    // Zoomed in, some boxes may lie outside the view and are skipped, so only one is required.
    EXPECT_GE(ExpectSharpPictures(), 1);
    EXPECT_GT(Form->SheetView()->PictureService().StartedProcesses(), 4);
}

} // namespace
