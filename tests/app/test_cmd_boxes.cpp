/*
 * Drives the form's box commands as a user would: a TModalScript is loaded with the answers to the
 * coming dialogs, then Run starts the command, and the test looks at the sheet, the view and the
 * messages. A command for an existing box acts on the context box, so the test sets that first. An
 * inserted picture or text hangs on the pointer until it is placed with a click or Return, or
 * taken away with Esc. Two tables run through the outcomes of inserting and deleting.
 */
#include "test_cmd_support.h"
#include "dialogs/PSFontDlg.h"
#include "psout/OutputNames.h"
#include "dialogs/PlotTextDlg.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using BoxCommands = TFormTest;

TEST_F(BoxCommands, InsertedEpsFollowsThePointerFromTheQuarterPoint)
{
    const QString eps = WriteEps(QStringLiteral("kurve.eps"), 0, 0, 283, 283);
    RestartWith({PrintMode(pmFile)});
    // Filled by ChooseFile from the file dialog: its title at 0, the directory it opens in at 1
    // and the filters at 2.
    QStringList seen;
    TModalScript script;
    script.ChooseFile(eps, &seen);
    Run(&TMosaForm::InsertBtnClick, script);

    EXPECT_EQ(seen.value(0), "Bild auswählen");
    EXPECT_EQ(seen.value(1), Dir.path());
    EXPECT_EQ(seen.value(2), "Bilder (*.eps *.pdf *.svg *.png *.jpg *.jpeg *.tif *.tiff *.gif *.webp);;EPS-Dateien (*.eps);;alle (*)");
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(0);
    EXPECT_EQ(box.PSBoxName, eps);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Keys(0), eps);
    EXPECT_EQ(box.BoxTyp, btBoundingBox);
    // 283 / 28.35 = 9.98 cm.
    EXPECT_NEAR(box.Size.X, 9.98, 0.005);
    EXPECT_FALSE(Form->CurrentSheet().chg); // on the sheet once it is placed
    EXPECT_EQ(Form->LastPictureFile(), eps);
    // The sheet has no name yet, so the output is named after the picture: kurve.eps gives
    // kurve.ps.
    EXPECT_EQ(Form->JobFile(), "kurve.ps");
    EXPECT_TRUE(Form->TargetPanel->text().endsWith("/kurve.ps")) << Form->TargetPanel->text().toStdString();

    // The frame starts a quarter of the plot field from its lower-left corner.
    TSheetView &view = *Form->SheetView();
    EXPECT_EQ(view.MovingBox(), 0);
    EXPECT_TRUE(view.MovingNewBox());
    const TRect frame = view.MoveFrame();
    // The frame is in the view's coordinates, where its lower left corner is Left and Bottom, and
    // has to be turned into sheet centimetres for the comparison.
    const TFPoint corner = view.LogicalToSheet(TPoint{frame.Left, frame.Bottom});
    // The plot field is the paper with its margins; sheet centimetres start at the paper's corner.
    const TFPoint shown = Form->CurrentSheet().ShownSize();
    const TFRect &margin = Form->CurrentSheet().URand;
    // Adding the margin counts the corner from the edge of the plot field instead of the paper.
    // With a paper 20 cm wide and margins of 1 cm, the field is 22 wide and its quarter 5.5, so
    // the corner would be at 4.5 on the sheet.
    EXPECT_NEAR(corner.X + margin.Left, (shown.X + margin.Left + margin.Right) / 4, 0.02);
    EXPECT_NEAR(corner.Y + margin.Bottom, (shown.Y + margin.Bottom + margin.Top) / 4, 0.02);

    // Esc on a new box takes it away again.
    QTest::keyClick(Form.get(), Qt::Key_Escape);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 0);
    // -1 means that no box is being moved.
    EXPECT_EQ(view.MovingBox(), -1);
}

// One picture file and what inserting it must lead to. An empty string in SheetName or Message
// switches that part of the test off. Typ is compared only when a box is expected.
struct TInsertCase
{
    const char *Name;
    QByteArray Content;
    const char *Suffix;
    const char *SheetName; // the sheet saved under this name before inserting, or none
    int Boxes;
    TBoxTyp Typ;
    const char *Message; // beginning of the message shown, or empty
    const char *PrtFile;
};

void PrintTo(const TInsertCase &c, std::ostream *os) { *os << c.Name; }

class InsertCases : public TFormTest, public ::testing::WithParamInterface<TInsertCase>
{
};

TEST_P(InsertCases, ProbeDecidesTheBox)
{
    const TInsertCase &c = GetParam();
    const QString eps = WriteFile(QStringLiteral("poster.eps"), c.Content);
    // The suffix is a setting, so the form is started again with it before the file is inserted.
    RestartWith({{QStringLiteral("Config"), QStringLiteral("Suffix"), QString::fromUtf8(c.Suffix)}});
    if (*c.SheetName)
        OpenSaved(Form->CurrentSheet(), Path(QString::fromUtf8(c.SheetName)));
    TModalScript script;
    script.ChooseFile(eps);
    // An answer is prepared only where a message is expected, and after the file choice, in the
    // order in which the dialogs open.
    if (*c.Message)
        script.Answer(QStringLiteral("OK"));
    Run(&TMosaForm::InsertBtnClick, script);

    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), c.Boxes);
    EXPECT_FALSE(Form->CurrentSheet().chg);
    // Return ends the move. Until then the sheet counts as unchanged; afterwards it is changed if
    // there was a box to place, and stays unchanged if the file was refused.
    QTest::keyClick(Form->SheetView(), Qt::Key_Return); // placed
    EXPECT_EQ(Form->CurrentSheet().chg, c.Boxes > 0);
    if (c.Boxes) {
        const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(0);
        EXPECT_EQ(box.BoxTyp, c.Typ);
        // Without a bounding box the file gives no size, so the box takes the one the sheet keeps
        // for such cases.
        if (c.Typ == btDefault) {
            EXPECT_EQ(box.Size, Form->CurrentSheet().BoxSize);
        }
    }
    if (*c.Message) {
        ASSERT_EQ(script.Messages.size(), 1);
        EXPECT_TRUE(script.Messages.at(0).startsWith(QString::fromUtf8(c.Message)))
            << script.Messages.at(0).toStdString();
    }
    EXPECT_EQ(Form->JobFile(), c.PrtFile);
}

// The output name is the base name, the suffix and .ps: poster with _x gives poster_x.ps, and on a
// saved sheet blatt.mzb gives blatt_x.ps whatever the picture is called. The last row shows that
// even a refused file names the output.
const TInsertCase InsertTable[] = {
    {"BoundingBox", "%!PS\n%%BoundingBox: 10 20 110 70\n", "", "", 1, btBoundingBox, "", "poster.ps"},
    {"SuffixOnUnsavedSheet", "%!PS\n%%BoundingBox: 10 20 110 70\n", "_x", "", 1, btBoundingBox, "", "poster_x.ps"},
    {"SavedSheetKeepsOutputName", "%!PS\n%%BoundingBox: 10 20 110 70\n", "_x", "blatt.mzb", 1, btBoundingBox, "",
     "blatt_x.ps"},
    {"NoBoundingBox", "%!PS\nnewpath\n", "", "", 1, btDefault, "Keine Bounding Box in", "poster.ps"},
    {"NotPostScript", "Nur Text....", "", "", 0, btDefault, "Kein Postscript in", "poster.ps"},
};

INSTANTIATE_TEST_SUITE_P(Probe, InsertCases, ::testing::ValuesIn(InsertTable),
                         [](const ::testing::TestParamInfo<TInsertCase> &info) { return std::string(info.param.Name); });

TEST_F(BoxCommands, UpdateAllDropsBoxesWhoseFileWentAway)
{
    const QString a = WriteEps(QStringLiteral("a.eps"), 0, 0, 100, 100);
    const QString b = WriteEps(QStringLiteral("b.eps"), 0, 0, 100, 100);
    // The sizes of 1 by 1 are wrong on purpose for files of 100 points. After the update b must
    // measure 100 / 28.35 = 3.53 cm, which shows that its file was read again.
    AddBox(a, btBoundingBox, {1, 1}, {1, 1});
    AddBox(QStringLiteral("/nirgends/c.eps"), btDefault, {2, 2}, {10, 10}); // untouched: no bounding box kind
    AddBox(b, btBoundingBox, {3, 3}, {1, 1});
    AddBox(QStringLiteral("Text"), btText, {4, 4}, {1, 1});
    QFile::remove(a);

    TModalScript script;
    // One answer for one message: the box of /nirgends/c.eps has no file either, but it is neither
    // reported nor dropped.
    script.Answer(QStringLiteral("OK"));
    Run(&TMosaForm::UpdateBtnClick, script);

    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, "/nirgends/c.eps");
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(1)->PSBoxName, b);
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(1)->Size.X, 100 / 28.35, 1e-9); // brought up to date
    EXPECT_TRUE(script.Messages.value(0).startsWith("EPS-Datei:"));
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

struct TMenuCase
{
    const char *Name;
    // A pointer to the form's slot, so that one test body can serve the picture menu and the text
    // menu.
    void (TMosaForm::*Command)();
    TBoxTyp Typ;
    const char *Answer; // button of the confirmation, empty when none is expected
    const char *Question;
    int BoxesLeft;
    bool Changed;
};

void PrintTo(const TMenuCase &c, std::ostream *os) { *os << c.Name; }

class DeleteCases : public TFormTest, public ::testing::WithParamInterface<TMenuCase>
{
};

TEST_P(DeleteCases, ConfirmedDeletion)
{
    const TMenuCase &c = GetParam();
    // Pictures whose files are missing: only the boxes count here.
    const bool text = c.Typ == btText;
    const QString first = text ? QStringLiteral("erste") : Path(QStringLiteral("erste.eps"));
    AddBox(first, c.Typ, {1, 1}, {2, 2});
    AddBox(text ? QStringLiteral("zweite") : Path(QStringLiteral("zweite.eps")), c.Typ, {5, 5}, {2, 2});
    // The second box is the one to delete, so the first must be left in every case. -1 stands for
    // no box under the menu; the command then has to return without a question.
    Form->SheetView()->SetContextBox(*c.Answer ? 1 : -1);
    TModalScript script;
    if (*c.Answer)
        script.Answer(QString::fromUtf8(c.Answer));
    Run(c.Command, script);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), c.BoxesLeft);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, first);
    EXPECT_EQ(Form->CurrentSheet().chg, c.Changed);
    // The context box is given up whatever the answer was, so a later command cannot act on an old
    // index.
    EXPECT_EQ(Form->SheetView()->ContextBox(), -1);
    if (*c.Answer) {
        EXPECT_EQ(script.Messages.value(0), QString::fromUtf8(c.Question));
    }
}

// Nein must leave both boxes and the sheet unchanged. The last row has no answer prepared, as no
// question may come.
const TMenuCase DeleteTable[] = {
    {"EpsYes", &TMosaForm::EpsDelItemClick, btBoundingBox, "&Ja", "Box löschen?", 1, true},
    {"EpsNo", &TMosaForm::EpsDelItemClick, btBoundingBox, "&Nein", "Box löschen?", 2, false},
    {"TextYes", &TMosaForm::DelTextItemClick, btText, "&Ja", "Text löschen?", 1, true},
    {"TextNo", &TMosaForm::DelTextItemClick, btText, "&Nein", "Text löschen?", 2, false},
    {"NoBoxNoQuestion", &TMosaForm::EpsDelItemClick, btBoundingBox, "", "", 2, false},
};

INSTANTIATE_TEST_SUITE_P(Menus, DeleteCases, ::testing::ValuesIn(DeleteTable),
                         [](const ::testing::TestParamInfo<TMenuCase> &info) { return std::string(info.param.Name); });

TEST_F(BoxCommands, ReplacingWithAFileThatIsNoPostScriptKeepsTheBox)
{
    const QString old = WriteEps(QStringLiteral("alt.eps"), 0, 0, 100, 100);
    // 210 - 10 = 200 points give a width of 7.05 cm, and the lower left corner at 10 points gives
    // an offset of 0.35 cm.
    const QString good = WriteEps(QStringLiteral("neu.eps"), 10, 10, 210, 110);
    // The start of a PNG file under an .eps name: the content decides, not the suffix.
    const QString bad = WriteFile(QStringLiteral("bild.eps"), "\x89PNG\r\n");
    const int box = AddBox(old, btBoundingBox, {3, 4}, {100 / 28.35, 100 / 28.35});

    QStringList seen;
    TModalScript script;
    script.ChooseFile(bad, &seen).Answer(QStringLiteral("OK"));
    Form->SheetView()->SetContextBox(0);
    Run(&TMosaForm::EpsReplItemClick, script);
    EXPECT_EQ(seen.value(1), Dir.path());
    EXPECT_EQ(Box(box).PSBoxName, old);
    EXPECT_FALSE(Form->CurrentSheet().chg);

    TModalScript again;
    again.ChooseFile(good);
    // Set again for the second run, which needs a context box of its own.
    Form->SheetView()->SetContextBox(0);
    Run(&TMosaForm::EpsReplItemClick, again);
    EXPECT_EQ(Box(box).PSBoxName, good);
    EXPECT_NEAR(Box(box).Size.X, 200 / 28.35, 1e-9);
    EXPECT_NEAR(Box(box).Offs.X, 10 / 28.35, 1e-9);
    EXPECT_EQ(Box(box).Orig, (TFPoint{3, 4}));
    EXPECT_EQ(Form->CurrentSheet().EPSList.Keys(0), old); // the key stays
    EXPECT_TRUE(Form->CurrentSheet().chg);
}

// Types text into the plot text dialog and confirms it.
TModalScript &TypeText(TModalScript &script, const QString &text, QString *title = nullptr)
{
    // The text is captured by value, but title is a pointer that is written when the dialog opens,
    // so the caller's string has to live until Run is done. The script is returned so that further
    // answers can be chained to it.
    return script.On<TPlotTextDialog>([text, title](TPlotTextDialog *d) {
        if (title)
            *title = d->windowTitle();
        d->TextFeld->setText(text);
        d->OKBtn->click();
    });
}

TEST_F(BoxCommands, TextsAreInsertedMeasuredEditedAndCopied)
{
    RestartWith({{QStringLiteral("Font"), QStringLiteral("FontSize"), QStringLiteral("24")},
                 {QStringLiteral("Font"), QStringLiteral("FontStyle"), QStringLiteral("2")}});
    QString title;
    TModalScript script;
    TypeText(script, QStringLiteral("Maßstab Ä"), &title);
    Run(&TMosaForm::InsertTextItemClick, script);
    EXPECT_EQ(title, "Text einfügen");
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    // This pointer is used on through the edit and the copy. That holds because no undo runs in
    // this test; an undo puts copies in the list.
    TEPSBox *text = Form->CurrentSheet().EPSList.Boxes(0);
    EXPECT_EQ(text->BoxTyp, btText);
    EXPECT_EQ(text->PSBoxName, "Maßstab Ä");
    EXPECT_EQ(text->BFont, Form->Settings().TextFont);
    EXPECT_EQ(Form->LastText(), "Maßstab Ä");
    EXPECT_TRUE(Form->SheetView()->MovingNewBox());
    EXPECT_EQ(Form->SheetView()->MovingBox(), 0);
    EXPECT_GT(text->Size.X, 1.0);
    // 24 points are 24 / 28.35 = 0.85 cm. The measured height depends on the font, hence the wide
    // tolerance.
    EXPECT_NEAR(text->Size.Y, 24 / 28.35, 0.3);

    // Placing it with a left click keeps it.
    QTest::mouseClick(Form->SheetView(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_EQ(Form->SheetView()->MovingBox(), -1);

    // A longer text is measured again.
    const double width = text->Size.X;
    TModalScript save;
    // Saving clears the mark for changes, so the check after the edit shows that the edit set it
    // again.
    save.ChooseFile(Path(QStringLiteral("texte.mzb")));
    Run(&TMosaForm::SaveItemClick, save);
    ASSERT_FALSE(Form->CurrentSheet().chg);
    Form->SheetView()->SetContextBox(0);
    TModalScript edit;
    TypeText(edit, QStringLiteral("Maßstab Ä, länger"), &title);
    Run(&TMosaForm::EditTextItemClick, edit);
    EXPECT_EQ(title, "Text ändern");
    EXPECT_EQ(text->PSBoxName, "Maßstab Ä, länger");
    EXPECT_GT(text->Size.X, width);
    EXPECT_EQ(text->BFont.PSAngle, 0);
    EXPECT_TRUE(Form->CurrentSheet().chg);

    // A copy lies on the original; cancelling removes only the copy.
    const TEPSBox before = *text;
    Form->SheetView()->SetContextBox(0);
    Form->CopyTextItemClick();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    EXPECT_EQ(*Form->CurrentSheet().EPSList.Boxes(1), before);
    EXPECT_EQ(Form->SheetView()->MovingBox(), 1);
    EXPECT_TRUE(Form->SheetView()->MovingTextCopy());
    QTest::keyClick(Form.get(), Qt::Key_Escape);
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_EQ(*Form->CurrentSheet().EPSList.Boxes(0), before);

    // An empty text adds nothing.
    TModalScript empty;
    TypeText(empty, QString());
    Run(&TMosaForm::InsertTextItemClick, empty);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
}

TEST_F(BoxCommands, TheFrameOfACopiedTextLeavesNoTrace)
{
    AddBox(QStringLiteral("Titel"), btText, {5, 5}, {3, 1});
    TSheetView &view = *Form->SheetView();
    // The right click on the text, and the view painted while its menu is open.
    QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, [&] {
        QPoint p;
        view.SheetToScreen(p, 5.5, 5.5);
        return p;
    }());
    ASSERT_EQ(view.ContextBox(), 0);
    view.Image();
    Form->CopyTextItemClick();
    ASSERT_EQ(view.MovingBox(), 1);

    // Two moves, because the second one also has to wipe out the frame that the first one drew.
    for (const QPoint at : {QPoint(150, 150), QPoint(220, 180)}) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(at), QPointF(view.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&view, &ev);
        // A deep copy, as the view paints its image anew after Invalidate. The picture built up
        // move by move must then equal the one painted in full.
        const QImage shown = view.Image().copy();
        view.Invalidate();
        EXPECT_EQ(shown, view.Image()) << "the image differs from a full paint after a move to " << at.x() << ","
                                       << at.y();
    }
}

TEST_F(BoxCommands, FontOfATextAndTheDefaultFont)
{
    // The size starts at zero, so a width above 0.5 after the dialog shows that the text was
    // measured with its new font.
    const int text = AddBox(QStringLiteral("Titel"), btText, {2, 2}, {0, 0});
    TModalScript script;
    script.On<TPSFontDialog>([](TPSFontDialog *d) {
        d->BoldCB->setChecked(true);
        d->OKBtn->click();
    });
    Form->SheetView()->SetContextBox(0);
    Run(&TMosaForm::TextFontItemClick, script);
    // The bit is masked, so the check does not depend on other style bits.
    EXPECT_EQ(Box(text).BFont.PSStyle & 2, 2);
    EXPECT_GT(Box(text).Size.X, 0.5);
    EXPECT_TRUE(Form->CurrentSheet().chg);

    TModalScript cancel;
    cancel.On<TPSFontDialog>([](TPSFontDialog *d) {
        d->ItalCB->setChecked(true);
        d->CancelBtn->click();
    });
    // Copied by value before the dialog runs; after Cancel the ticked box must not have reached
    // the settings.
    const TPSFont before = Form->Settings().TextFont;
    Run(&TMosaForm::PSFontItemClick, cancel);
    EXPECT_EQ(Form->Settings().TextFont, before);
}

} // namespace
