// A sheet made with the arranging and clipboard commands prints, through Ghostscript,
// with each box where the window shows it.
#include "GhostscriptRun.h"
#include "test_cmd_support.h"
#include "app/SheetCommands.h"
#include "psout/PsJob.h"
#include "sheet/BoxGeometry.h"
#include "view/SheetView.h"
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

// The window's undo history, the object it keeps it in.
QUndoStack &History(TMosaForm &form) { return form.findChild<TSheetUndo *>()->Stack; }

class ArrangedPrint : public TFormTest
{
protected:
    // An EPS file filled with one colour.
    QString ColourEps(const QString &name, int w, int h, const char *rgb)
    {
        const QByteArray size = QByteArray::number(w) + ' ' + QByteArray::number(h);
        return WriteFile(name, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + size + "\n" + rgb + " setrgbcolor 0 0 "
                                   + size + " rectfill\n%%EOF\n");
    }
    void Arrange(const QString &item) { MenuBarItem(*Form, QStringLiteral("An&ordnen"), item)->trigger(); }
    void Edit(const QString &item) { MenuBarItem(*Form, QStringLiteral("&Bearbeiten"), item)->trigger(); }
};

// The rectangle (cm from the paper's lower left corner) that pixels of Colour cover.
TFRect ColourExtent(const TGsPage &page, int dpi, uint32_t colour)
{
    int x0 = page.Width, y0 = page.Height, x1 = -1, y1 = -1;
    for (int y = 0; y < page.Height; ++y)
        for (int x = 0; x < page.Width; ++x)
            if (page.Pixel(x, y) == colour) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const double cm = 2.54 / dpi;
    return TFRect{x0 * cm, (page.Height - y0) * cm, (x1 + 1) * cm, (page.Height - 1 - y1) * cm};
}

TEST_F(ArrangedPrint, BoxesPrintWhereTheWindowShowsThem)
{
    Form->HochItemClick();
    Form->resize(1400, 1000);
    QApplication::processEvents();
    Form->SheetView()->SetPictures(true);
    const QString red = ColourEps(QStringLiteral("rot.eps"), 113, 57, "1 0 0");
    const QString green = ColourEps(QStringLiteral("gruen.eps"), 57, 142, "0 1 0");
    const QString blue = ColourEps(QStringLiteral("blau.eps"), 85, 85, "0 0 1");

    // Pasted from a file manager, then arranged under one top edge across the sheet.
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(red), QUrl::fromLocalFile(green), QUrl::fromLocalFile(blue)});
    QGuiApplication::clipboard()->setMimeData(data);
    Edit(QStringLiteral("&Einfügen"));
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
    Form->SheetView()->SetSelection({0, 1, 2});
    Arrange(QStringLiteral("&Obere Kanten ausrichten"));
    Form->SheetView()->SetSelection({2});
    Arrange(QStringLiteral("Am &rechten Blattrand ausrichten"));
    Form->SheetView()->SetSelection({0, 1, 2});
    Arrange(QStringLiteral("Horizontal ver&teilen"));
    // The blue one copied, as wide as the red one, centred at the top of the sheet.
    Form->SheetView()->SetSelection({2});
    Edit(QStringLiteral("Dupli&zieren"));
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 4);
    Form->SheetView()->SetSelection({0, 3});
    Arrange(QStringLiteral("Gleiche &Breite"));
    Form->SheetView()->SetSelection({3});
    Arrange(QStringLiteral("Auf dem Blatt &horizontal zentrieren"));
    Arrange(QStringLiteral("Am &oberen Blattrand ausrichten"));
    // The green one first in the print order.
    Form->SheetView()->SetSelection({1});
    Arrange(QStringLiteral("In den Hi&ntergrund"));
    ASSERT_EQ(History(*Form).count(), 10);

    const QString job = Path(QStringLiteral("blatt.ps"));
    TJobSettings settings;
    QStringList told;
    ASSERT_TRUE(PrintSheetJob(job, Form->CurrentSheet(), settings, [&told](const QString &m) { told << m; }).Complete())
        << told.join('\n').toStdString();
    const int dpi = 144;
    const QList<TGsPage> pages = RenderPages(job, dpi);
    ASSERT_EQ(pages.size(), 1);

    // The window as it shows the sheet: where each picture is drawn.
    Form->SheetView()->Image();
    const QList<QPair<QString, uint32_t>> colours{{red, 0xff0000}, {green, 0x00ff00}, {blue, 0x0000ff}};
    for (const auto &[file, colour] : colours) {
        SCOPED_TRACE(file.toStdString());
        const TFRect printed = ColourExtent(pages[0], dpi, colour);
        // The blue picture twice: its extent covers both, as the region does.
        TFRect model{1e9, -1e9, -1e9, 1e9};
        for (int i = 0; i < Form->CurrentSheet().EPSList.Count(); ++i) {
            const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(i);
            if (box.PSBoxName != file)
                continue;
            const TFRect f = BoxFrame(box);
            model = TFRect{std::min(model.Left, f.Left), std::max(model.Top, f.Top), std::max(model.Right, f.Right),
                           std::min(model.Bottom, f.Bottom)};
        }
        const double pt = 1.0 / 28.35;
        EXPECT_NEAR(printed.Left, model.Left, pt);
        EXPECT_NEAR(printed.Right, model.Right, pt);
        EXPECT_NEAR(printed.Bottom, model.Bottom, pt);
        EXPECT_NEAR(printed.Top, model.Top, pt);

        const QRect shown = Form->SheetView()->BoxPictures().RegionOf(file).boundingRect();
        ASSERT_FALSE(shown.isEmpty());
        double left = 0, top = 0, right = 0, bottom = 0;
        Form->SheetView()->ScreenToSheet(shown.topLeft(), left, top);
        Form->SheetView()->ScreenToSheet(shown.bottomRight() + QPoint(1, 1), right, bottom);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Form->SheetView()->ScreenToSheet(QPoint(0, 0), x1, y1);
        Form->SheetView()->ScreenToSheet(QPoint(3, 3), x2, y2);
        // The window rounds a picture's corners to its pixels, outwards.
        const double threePixels = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        EXPECT_NEAR(left, printed.Left, threePixels);
        EXPECT_NEAR(right, printed.Right, threePixels);
        EXPECT_NEAR(top, printed.Top, threePixels);
        EXPECT_NEAR(bottom, printed.Bottom, threePixels);
    }
}

} // namespace
