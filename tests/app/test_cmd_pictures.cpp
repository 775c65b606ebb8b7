// Pictures of every kind in the window: placed from the command line or a
// drop by their natural size, another page of a PDF chosen from the box's menu.
#include "test_cmd_support.h"
#include "PictureFixtures.h"
#include "controls/NumberEd.h"
#include "dialogs/NumDlg.h"
#include "view/SheetView.h"
#include <QMenu>
#include <QPushButton>

namespace {

class Pictures : public TFormTest
{
};

TEST_F(Pictures, OpenedFilesOfEveryKindLieByTheirNaturalSize)
{
    TPdfPageSpec page;
    page.MediaBox = "0 0 283.5 141.75";
    const QString pdf = WriteFile(QStringLiteral("figur.pdf"), MakePdf(page));
    const QString svg = WriteFile(QStringLiteral("zeichnung.svg"), GradientSvg("width=\"4cm\" height=\"2cm\""));
    Form->OpenFiles({}, {pdf, svg});
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(i);
        EXPECT_EQ(box.BoxTyp, btBoundingBox);
        EXPECT_EQ(box.Offs, (TFPoint{0, 0}));
        EXPECT_EQ(box.Page, 1);
    }
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(0)->Size.X, 10.0, 1e-9);
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(0)->Size.Y, 5.0, 1e-9);
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(1)->Size.X, 4 * 72 / 2.54 / PointsPerCm, 1e-9);
}

// "Seite .." is offered for a PDF alone; the box takes the page and its size,
// and a page the file does not have is refused by name, the box as it was.
TEST_F(Pictures, AnotherPageOfAPdfFromTheBoxMenu)
{
    TPdfPageSpec second;
    second.MediaBox = "0 0 567 283.5";
    const QString pdf = WriteFile(QStringLiteral("zwei.pdf"), MakePdf({TPdfPageSpec(), second}));
    const QString eps = WriteEps(QStringLiteral("a.eps"), 0, 0, 50, 50);
    Form->OpenFiles({}, {pdf, eps});
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);

    auto *menu = Form->findChild<QMenu *>(QStringLiteral("EpsPopup"));
    ASSERT_TRUE(menu);
    QAction *pageItem = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("&Seite .."))
            pageItem = a;
    ASSERT_TRUE(pageItem);
    emit Form->SheetView()->contextMenuRequested(1, QPoint(10, 10));
    EXPECT_FALSE(pageItem->isVisible());
    menu->hide();
    emit Form->SheetView()->contextMenuRequested(0, QPoint(10, 10));
    EXPECT_TRUE(pageItem->isVisible());
    menu->hide();

    for (const int wanted : {2, 5}) {
        TModalScript script;
        script.On<TInputNumber>([wanted](TInputNumber *d) {
            d->reNum1->SetValue(wanted);
            d->OKBtn->click();
        });
        if (wanted == 5)
            script.Answer(QStringLiteral("OK"));
        Form->SheetView()->SetContextBox(0);
        Run(&TMosaForm::EpsPageItemClick, script);
        EXPECT_TRUE(script.Done()) << wanted;
        const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(0);
        EXPECT_EQ(box.Page, 2) << wanted;
        EXPECT_NEAR(box.Size.X, 20.0, 1e-9) << wanted;
        EXPECT_NEAR(box.Size.Y, 10.0, 1e-9) << wanted;
        if (wanted == 5) {
            EXPECT_TRUE(script.Messages.value(0).contains(QStringLiteral("zwei.pdf")));
            EXPECT_TRUE(script.Messages.value(0).contains(QStringLiteral("keine Seite 5")))
                << script.Messages.value(0).toStdString();
        }
    }
}

} // namespace
