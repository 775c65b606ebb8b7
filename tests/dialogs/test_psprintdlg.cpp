/*
 * Checks the print dialog from loading to confirmation: the output mode, file name, PDF choice and
 * tile options go in, simulated user actions change the controls, and the values are read back.
 * Load and Take are called directly where no event loop is needed. Execute runs modally, so its
 * user actions are queued with a zero timer and start once the dialog's loop is running. A
 * cancelled run must leave the caller's variables alone, and refused tile values must keep the
 * dialog open. File name history is checked against a temporary ini file.
 */
#include "util/IniFile.h"
#include "dialogs/PsPrintDlg.h"
#include "controls/HListBox.h"
#include "controls/UserErrors.h"
#include <QComboBox>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One run of the dialog: load ModeIn with the name "Mosa.ps", let the user act, then compare what
// Take hands back. An empty User means that OK follows directly.
struct TDialogCase
{
    const char *Name;
    TPrintMode ModeIn;
    std::function<void(TPsPrintDialog &)> User; // what the user does before OK
    TPrintMode ModeOut;
    const char *FileOut;
};

void PrintTo(const TDialogCase &c, std::ostream *os) { *os << c.Name; }

void Type(TPsPrintDialog &d, const QString &text) { d.edtFilename->setEditText(text); }

class PsPrintDialogCase : public ::testing::TestWithParam<TDialogCase>
{
};

TEST_P(PsPrintDialogCase, ConfirmedChoice)
{
    const TDialogCase &c = GetParam();
    TPsPrintDialog d;
    d.Load(QStringLiteral("LPT2"), QString(), QStringLiteral("Mosa.ps"), c.ModeIn);
    EXPECT_EQ(d.rbtPrinter->text(), "auf Drucker LPT2");
    // Two controls carry three modes: pmFile and pmView both select the file button, and the view
    // box tells them apart.
    EXPECT_EQ(d.rbtFile->isChecked(), c.ModeIn != pmPrinter);
    EXPECT_EQ(d.edtFilename->isEnabled(), c.ModeIn != pmPrinter);
    EXPECT_EQ(d.cbPsView->isEnabled(), c.ModeIn != pmPrinter);
    // In printer mode the box is left out, because it keeps its earlier state there instead of
    // following the mode.
    if (c.ModeIn != pmPrinter) {
        EXPECT_EQ(d.cbPsView->isChecked(), c.ModeIn == pmView);
    }
    EXPECT_EQ(d.edtFilename->currentText(), "Mosa.ps");
    if (c.User)
        c.User(d);
    // Take gets the values the caller held before, so a name it leaves alone is still "Mosa.ps"
    // afterwards.
    QString file = QStringLiteral("Mosa.ps");
    TPrintMode mode = c.ModeIn;
    d.Take(file, mode);
    EXPECT_EQ(mode, c.ModeOut);
    EXPECT_EQ(file, c.FileOut);
}

const TDialogCase DialogCases[] = {
    {"PrinterStaysPrinter", pmPrinter, nullptr, pmPrinter, "Mosa.ps"},
    {"FileNameTakenAsTyped", pmFile, [](TPsPrintDialog &d) { Type(d, QStringLiteral(" bericht")); }, pmFile,
     " bericht"},
    {"ViewModeChecksTheBox", pmView, nullptr, pmView, "Mosa.ps"},
    {"PrinterToFileAndView", pmPrinter,
     [](TPsPrintDialog &d) {
         // Choosing the file button must enable the name field and the view box at once; with the
         // box then checked, the mode becomes pmView rather than pmFile.
         d.rbtFile->click();
         EXPECT_TRUE(d.edtFilename->isEnabled());
         EXPECT_TRUE(d.cbPsView->isEnabled());
         Type(d, QStringLiteral("x.ps"));
         d.cbPsView->click();
     },
     pmView, "x.ps"},
    {"BackToPrinterKeepsName", pmFile,
     [](TPsPrintDialog &d) {
         // A name typed before going back to the printer is dropped: Take leaves the caller's
         // "Mosa.ps" in place.
         Type(d, QStringLiteral("junk.ps"));
         d.rbtPrinter->click();
         EXPECT_FALSE(d.edtFilename->isEnabled());
         EXPECT_FALSE(d.cbPsView->isEnabled());
     },
     pmPrinter, "Mosa.ps"},
};

INSTANTIATE_TEST_SUITE_P(Modes, PsPrintDialogCase, ::testing::ValuesIn(DialogCases),
                         [](const ::testing::TestParamInfo<TDialogCase> &info) { return std::string(info.param.Name); });

TEST(PsPrintDialog, CaptionFolderLabelAndViewBoxMemory)
{
    TPsPrintDialog d;
    EXPECT_EQ(d.windowTitle(), "Postscript-Ausgabe");
    EXPECT_EQ(d.cbPsView->text(), "Sofort anzeigen");
    // An empty folder gives an empty label, without the "in ". This call also checks the view box,
    // which the printer mode load below relies on.
    d.Load(QStringLiteral("LPT1"), QString(), QStringLiteral("a.ps"), pmView);
    EXPECT_EQ(d.lblPath->text(), "");
    // Printer mode disables the check box but keeps its state for next time.
    const QString folder = QStringLiteral("/home/anwender/Dokumente/Projekte/2024/Plakate/Ausgabe");
    d.Load(QStringLiteral("LPT1"), folder, QStringLiteral("a.ps"), pmPrinter);
    EXPECT_TRUE(d.cbPsView->isChecked());
    EXPECT_FALSE(d.cbPsView->isEnabled());
    EXPECT_TRUE(d.lblPath->text().startsWith("in "));
    // The label is "in " plus at most 40 characters. The folder has 54, so it must be shortened,
    // and its last part has to stay readable.
    EXPECT_LE(d.lblPath->text().size(), 3 + 40);
    EXPECT_TRUE(d.lblPath->text().endsWith("Ausgabe"));
}

TEST(PsPrintDialog, CancelChangesNothing)
{
    TPsPrintDialog d;
    QString file = QStringLiteral("Mosa.ps");
    TPrintMode mode = pmFile;
    // Execute blocks until the dialog closes, so the timer is started first and fires inside its
    // event loop.
    QTimer::singleShot(0, &d, [&d] {
        d.edtFilename->setEditText(QStringLiteral("anders.ps"));
        d.rbtPrinter->click();
        d.CancelBtn->click();
    });
    EXPECT_FALSE(d.Execute(QStringLiteral("LPT3"), QString(), file, mode));
    EXPECT_EQ(file, "Mosa.ps");
    EXPECT_EQ(mode, pmFile);

    // The same dialog is used again: the printer button clicked in the cancelled run must give way
    // to pmFile, which Execute loads anew.
    QTimer::singleShot(0, &d, [&d] {
        d.edtFilename->setEditText(QStringLiteral("neu.ps"));
        d.OKBtn->click();
    });
    EXPECT_TRUE(d.Execute(QStringLiteral("LPT3"), QString(), file, mode));
    EXPECT_EQ(file, "neu.ps");
    EXPECT_EQ(mode, pmFile);
}

TEST(PsPrintDialog, FileNameHistoryComesBackAndKeepsTheSection)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("montavo.ini"));
    {
        // The block closes the file, so its content is on disk before the dialog reads it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Extra is a key the dialog has no use for; it must still be there after the history has
        // been written.
        f.write("[PrintFiles]\nHistory0=alt.ps\nExtra=bleibt\n");
    }
    {
        // The dialog is destroyed at the end of this block, before the ini file is read back.
        TPsPrintDialog d;
        d.LoadFromIni(ini, QStringLiteral("PrintFiles"));
        EXPECT_EQ(d.edtFilename->count(), 1);
        EXPECT_TRUE(d.edtFilename->HasDropDown());
        QString file = QStringLiteral("alt.ps");
        TPrintMode mode = pmFile;
        d.Load(QStringLiteral("LPT1"), QString(), file, mode);
        d.edtFilename->setEditText(QStringLiteral("neu.ps"));
        d.Take(file, mode);
    }
    const TIniFile read(ini);
    // The confirmed name moves to the front: "neu.ps" becomes History0 and pushes "alt.ps" to
    // History1.
    EXPECT_EQ(read.ReadString(QStringLiteral("PrintFiles"), QStringLiteral("History0"), QString()), "neu.ps");
    EXPECT_EQ(read.ReadString(QStringLiteral("PrintFiles"), QStringLiteral("History1"), QString()), "alt.ps");
    EXPECT_EQ(read.ReadString(QStringLiteral("PrintFiles"), QStringLiteral("Extra"), QString()), "bleibt");
}

// A fixed dialog border and the designed client area at least; shown in the
// middle of the screen, not over the window that opened it.
TEST(PsPrintDialog, FixedSizeCentredOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    // The owner sits near the top left corner, with its centre about 110 by 85 pixels into the
    // area. A dialog centred over it would miss the screen's centre by far.
    owner.setGeometry(area.left() + 10, area.top() + 10, 200, 150);
    owner.show();
    TPsPrintDialog d(&owner);
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_GE(d.width(), 306);
    EXPECT_GE(d.height(), 171);
    QString file = QStringLiteral("Mosa.ps");
    TPrintMode mode = pmFile;
    QPoint centre;
    QTimer::singleShot(0, &d, [&] {
        // The position is taken while the dialog is on screen, before Cancel closes it.
        centre = d.frameGeometry().center();
        d.CancelBtn->click();
    });
    d.Execute(QStringLiteral("LPT1"), QString(), file, mode);
    EXPECT_NEAR(centre.x(), area.center().x(), 2);
    EXPECT_NEAR(centre.y(), area.center().y(), 2);

    // A long folder label is shown whole.
    d.Load(QStringLiteral("LPT1"), QStringLiteral("/home/anwender/Dokumente/Projekte/2024/Plakate/Ausgabe"), file, mode);
    d.show();
    // Pending layout events have to run first, or the label's width could be the one from before
    // the long text.
    QApplication::processEvents();
    EXPECT_GE(d.lblPath->width(), d.lblPath->sizeHint().width());
    // Making room for the label must not leave the window resizable.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
}

} // namespace

TEST(PsPrintDialog, PdfChoiceSwapsTheExtensionAndTheFolderFollowsTheName)
{
    TPsPrintDialog d;
    EXPECT_EQ(d.cbPdf->text(), "als &PDF");
    // The last argument chooses PDF, so the name loaded as "blatt.ps" is already shown as
    // "blatt.pdf".
    d.Load(QStringLiteral("LPT1"), QStringLiteral("/srv/ausgabe"), QStringLiteral("blatt.ps"), pmFile, true);
    EXPECT_TRUE(d.cbPdf->isChecked());
    EXPECT_EQ(d.edtFilename->currentText(), "blatt.pdf");
    EXPECT_EQ(d.lblPath->text(), "in /srv/ausgabe");
    d.cbPdf->click();
    EXPECT_EQ(d.edtFilename->currentText(), "blatt.ps");
    d.edtFilename->setEditText(QStringLiteral("bericht"));
    d.cbPdf->click();
    EXPECT_EQ(d.edtFilename->currentText(), "bericht") << "a name without extension stays as typed";
    d.edtFilename->setEditText(QStringLiteral("/tmp/andere/job.PS"));
    // A folder typed with the name replaces the loaded one in the label, without a new Load.
    EXPECT_EQ(d.lblPath->text(), "in /tmp/andere");
    // The box is checked at this point, so two clicks switch PDF off and on again. The upper case
    // "PS" must be recognised as an extension for the name to end in ".pdf".
    d.cbPdf->click();
    d.cbPdf->click();
    EXPECT_EQ(d.edtFilename->currentText(), "/tmp/andere/job.pdf");
    d.rbtPrinter->click();
    EXPECT_FALSE(d.cbPdf->isEnabled());
}

namespace {

// The tile choice comes in and goes back out; a paper or overlap the job would
// refuse is said at once and keeps the dialog open.
TEST(PsPrintDialog, TileChoiceIsCheckedBeforeTheDialogCloses)
{
    QStringList messages;
    // The handler collects messages that would otherwise be shown to the user. It refers to the
    // local list, so the previous handler must be put back before the test ends.
    const TUserErrorHandler previous = SetUserErrorHandler([&](const QString &m, const QPoint &) { messages << m; });
    TPsPrintDialog d;
    TTileOptions in;
    in.On = true;
    in.Paper = QStringLiteral("A3");
    in.Orientation = toLandscape;
    in.Overlap = 1.5;
    d.SetTiles(in);
    EXPECT_TRUE(d.cbTiles->isChecked());
    EXPECT_EQ(d.cbTilePaper->currentText(), QStringLiteral("A3"));
    EXPECT_EQ(d.cbTileOrientation->currentText(), QStringLiteral("quer"));
    EXPECT_EQ(d.edtOverlap->text(), QStringLiteral("1.5"));

    QString file = QStringLiteral("plakat.ps");
    TPrintMode mode = pmFile;
    bool stayed = false;
    // Three OK clicks run in one go. A5 is refused while the overlap is still the valid 1.5; then
    // A4 is fine but 12 exceeds 9.9; the third click finds both valid and closes the dialog.
    QTimer::singleShot(0, &d, [&] {
        d.cbTilePaper->setEditText(QStringLiteral("A5"));
        d.OKBtn->click();
        d.cbTilePaper->setEditText(QStringLiteral("A4"));
        d.edtOverlap->setText(QStringLiteral("12"));
        d.OKBtn->click();
        // Read after both refusals and before the accepted click, so it shows that neither error
        // closed the dialog.
        stayed = d.isVisible();
        d.edtOverlap->setText(QStringLiteral("0.5"));
        d.cbTileOrientation->setCurrentIndex(0);
        d.OKBtn->click();
    });
    EXPECT_TRUE(d.Execute(QStringLiteral("LPT3"), QString(), file, mode));
    EXPECT_TRUE(stayed);
    // Comparing the whole list also proves that the third click reported nothing.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Unbekanntes Papier für Kacheln: A5 (A4, A3, Letter oder BREITExHÖHE in cm)"),
                                     QStringLiteral("Überlappung der Kacheln muss zwischen 0 und 9.9 cm liegen")}));
    const TTileOptions out = d.Tiles();
    EXPECT_TRUE(out.On);
    EXPECT_EQ(out.Paper, QStringLiteral("A4"));
    EXPECT_EQ(out.Orientation, toAuto);
    EXPECT_DOUBLE_EQ(out.Overlap, 0.5);

    // Switched off, the paper fields are not looked at.
    QTimer::singleShot(0, &d, [&] {
        d.cbTiles->setChecked(false);
        d.cbTilePaper->setEditText(QStringLiteral("Unsinn"));
        d.OKBtn->click();
    });
    EXPECT_TRUE(d.Execute(QStringLiteral("LPT3"), QString(), file, mode));
    EXPECT_FALSE(d.Tiles().On);
    // The unchecked "Unsinn" does not get into the options; the last accepted paper is kept.
    EXPECT_EQ(d.Tiles().Paper, QStringLiteral("A4"));
    SetUserErrorHandler(previous);
}

} // namespace
