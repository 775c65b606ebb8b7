#include "test_cmd_support.h"
#include "app/SheetReading.h"
#include "controls/HListBox.h"
#include "measure/SheetTextMeasure.h"
#include "plot/Viviroz.h"
#include "sheet/SheetSnapshot.h"
#include "util/PathUtils.h"
#include <QProgressBar>
#include <QTimer>

// A sheet file is read in a thread of its own: the window goes on painting meanwhile,
// shows the sheet it had until the new one is whole, and ends with the sheet a direct
// load gives.

namespace {

using SheetReading = TFormTest;

// Many text boxes in a few fonts, sizes and styles, as a big sheet holds them.
QByteArray BigSheet(int Boxes)
{
    QByteArray text = "[Global]\nCount=" + QByteArray::number(Boxes) + "\nLandscape=1\nPaperSize=4\nGridWidth=5\n";
    text.reserve(Boxes * 130);
    for (int i = 1; i <= Boxes; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "[Frame" + (i < 10 ? "0" + n : n) + "]\nName=Messpunkt " + QByteArray::number(i % 97)
            + "\nBBox=2\nXOrigin=" + QByteArray::number(1.0 + (i % 50) * 1.5, 'f', 4)
            + "\nYOrigin=" + QByteArray::number(1.0 + (i / 50 % 60), 'f', 4) + "\nFontType=" + QByteArray::number(i % 3)
            + "\nFontSize=" + QByteArray::number(8 + i % 4 * 2) + "\nFontStyle=" + QByteArray::number(i % 2) + "\n";
    }
    return text;
}

class TLoadWatch : public QObject
{
public:
    explicit TLoadWatch(TMosaForm &Form) : FForm(Form)
    {
        FForm.SheetView()->installEventFilter(this);
        connect(&Timer, &QTimer::timeout, this, [this] {
            if (!FForm.Reading->Busy())
                return;
            ++Ticks;
            BarShown = BarShown || FForm.Reading->Bar->isVisible();
            OldSheetShown = OldSheetShown && FForm.CurrentSheet().EPSList.Count() == 1;
            FForm.SheetView()->update();
        });
        Timer.start(0);
    }

    QTimer Timer;
    int Ticks = 0;      // timer events while the file was read
    int Paints = 0;     // the view painted while the file was read
    bool BarShown = false;
    bool OldSheetShown = true;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint && FForm.Reading->Busy())
            ++Paints;
        return QObject::eventFilter(Watched, Event);
    }

private:
    TMosaForm &FForm;
};

TEST_F(SheetReading, ABigSheetLoadsWhileTheWindowGoesOn)
{
    const QString file = WriteFile(QStringLiteral("gross.mzb"), BigSheet(30000));
    AddBox(QStringLiteral("bisher"), btText, {2, 3}, {1, 1});
    // What a load on the spot makes of the file, from the same sheet.
    TSheet direct = Form->CurrentSheet();
    TSheetFileContext context{Form->JobFolder(), Form->Settings().TextFont, Form->Settings().ArbPfad};
    TPlot plot;
    ASSERT_EQ(LoadCheckedSheet(file, direct, context, PlotTextMeasure(plot)), QString());

    TLoadWatch watch(*Form);
    Form->LoadDataListClick(file);
    watch.Timer.stop();
    EXPECT_GT(watch.Ticks, 0) << "the event loop stood still while the file was read";
    EXPECT_GT(watch.Paints, 0) << "the view was not painted while the file was read";
    EXPECT_TRUE(watch.BarShown);
    EXPECT_TRUE(watch.OldSheetShown);
    EXPECT_FALSE(Form->Reading->Bar->isVisible());

    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 30000);
    direct.FootBox.PSBoxName = ShortenPath(file, 60);
    EXPECT_TRUE(TakeSnapshot(Form->CurrentSheet()) == TakeSnapshot(direct));
    EXPECT_EQ(Form->CurrentSheet().BName, file);
    EXPECT_FALSE(Form->CurrentSheet().chg);
    EXPECT_EQ(Form->JobFolder(), context.PrtPfad);
    EXPECT_TRUE(Form->windowTitle().endsWith(" [gross.mzb][*]"));
    EXPECT_EQ(Form->RecentFiles()->IndexOf(file), 0);
}

// The file is read before the save question; a save into the very file to be opened
// brings the sheet as saved, not as it was read before.
TEST_F(SheetReading, OpeningTheSheetJustSavedBringsItAsSaved)
{
    const QString file = WriteFile(QStringLiteral("blatt.mzb"),
                                   "[Global]\nCount=1\n[Frame01]\nName=alt\nBBox=2\nXOrigin=3.0\nYOrigin=4.0\n");
    Form->LoadDataListClick(file);
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    const QString eps = WriteEps(QStringLiteral("neu.eps"), 0, 0, 20, 20);
    Form->OpenFiles({}, {eps}); // a new box, not saved yet
    ASSERT_TRUE(Form->CurrentSheet().chg);
    TModalScript save;
    save.Answer(QStringLiteral("&Ja"));
    Form->LoadDataListClick(file);
    EXPECT_TRUE(save.Done());
    EXPECT_EQ(save.Messages, QStringList{"Blatt speichern?"});
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(1)->PSBoxName, eps);
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

} // namespace
