/*
 * Builds sheets through the window's own commands, prints them, and compares what Ghostscript
 * draws and what a CUPS server receives with the boxes on the sheet. The fixture's helpers script
 * the dialogs: a box is inserted and dropped with the mouse, a job is sent through the output
 * dialog, and the job is then run with a changed fill operator to get the drawn rectangles. Other
 * tests cover refused and failed output, a cancelled dialog, the target in the status bar and the
 * preview. Port mappings are written to the settings file before the job that uses them.
 */
#include "test_cmd_support.h"
#include "GhostscriptRun.h"
#include "CupsServer.h"
#include "util/IniFile.h"
#include "dialogs/PlotTextDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "controls/HListBox.h"
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

class PrintFromWindow : public TFormTest
{
protected:
    // The pointer moves to at (the frame follows), then the left button drops the box.
    void DropAt(QPoint at)
    {
        // No button is pressed during the move: the new box hangs on the pointer by itself until
        // the click.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(Form->SheetView()->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form->SheetView(), &move);
        QTest::mouseClick(Form->SheetView(), Qt::LeftButton, Qt::NoModifier, at);
        // -1 means no box is being moved any more. If the click had missed, the next insertion
        // would meet a box still in hand.
        ASSERT_EQ(Form->SheetView()->MovingBox(), -1);
    }
    void InsertEps(const QString &file, QPoint at)
    {
        // The command ends with the box still on the pointer, so each insertion needs its DropAt
        // before the next command.
        TModalScript script;
        script.ChooseFile(file);
        Run(&TMosaForm::InsertBtnClick, script);
        DropAt(at);
    }
    // Output dialog: "in Datei:" with name and the viewer box, or the printer.
    void Print(bool toFile, const QString &name = QString(), bool view = false, QStringList *messages = nullptr)
    {
        TModalScript script;
        // Name and viewer box are set only for a file job; for the printer they keep what the
        // dialog shows.
        script.On<TPsPrintDialog>([toFile, name, view](TPsPrintDialog *d) {
            (toFile ? d->rbtFile : d->rbtPrinter)->click();
            if (toFile) {
                d->edtFilename->setEditText(name);
                d->cbPsView->setChecked(view);
            }
            d->OKBtn->click();
        });
        // Passing messages tells that a message box is expected: it gets its OK, and its text is
        // handed back. Without it no answer is prepared.
        if (messages)
            script.Answer(QStringLiteral("OK"));
        Run(&TMosaForm::PrintBtnClick, script);
        if (messages)
            *messages = script.Messages;
    }
    // Ghostscript runs the job and reports the default-space box of every fill.
    QList<QRectF> GhostscriptFills(const QString &job, QString *errors)
    {
        // The code after -c runs before the job and puts a new fill in front of the built-in one.
        // It prints the path's box and then calls the original from systemdict, so the drawing
        // stays as it was. The default matrix is set so that the numbers are points of the page
        // whatever scaling the EPS uses; gsave and grestore confine that change, while the four
        // numbers stay on the operand stack.
        const TGsRun gs = RunGhostscript(
            {QStringLiteral("-sDEVICE=bbox"), QStringLiteral("-c"),
             QStringLiteral("/fill { gsave matrix defaultmatrix setmatrix pathbbox grestore "
                            "4 array astore (FILL) print { ( ) print =only } forall (\\n) print "
                            "systemdict /fill get exec } bind def"),
             QStringLiteral("-f"), job},
            60000);
        // The FILL lines come on standard output, the bounding box and error reports on the other
        // channel, which the caller gets in errors.
        const QString out = QString::fromLatin1(gs.Out);
        *errors = QString::fromLatin1(gs.Err);
        EXPECT_EQ(gs.ExitCode, 0) << errors->toStdString();
        QList<QRectF> fills;
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A line counts with the word and four numbers, as in "FILL 56.7 56.7 156.7 156.7";
            // whatever else Ghostscript prints is passed over.
            if (f.size() == 5 && f.at(0) == QLatin1String("FILL"))
                fills << QRectF(QPointF(f.at(1).toDouble(), f.at(2).toDouble()),
                                QPointF(f.at(3).toDouble(), f.at(4).toDouble()));
        }
        return fills;
    }
    static QByteArray WithoutVaryingLines(QByteArray job)
    {
        QList<QByteArray> lines = job.split('\n');
        // A stream says Binary for EPS files too large to be read before its
        // header, which a file job tells exactly.
        lines.removeIf([](const QByteArray &l) {
            // Title and date are dropped too, so that the remaining lines can be compared byte by
            // byte.
            return l.startsWith("%%Title: ") || l.startsWith("%%CreationDate: ") || l.startsWith("%%DocumentData: ");
        });
        return lines.join('\n');
    }
    static QByteArray Read(const QString &file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(PrintFromWindow, SheetBuiltSavedReloadedAndPrinted)
{
    const QString a = WriteEps(QStringLiteral("links.eps"), 0, 0, 100, 100);
    const QString b = WriteEps(QStringLiteral("rechts.eps"), 0, 0, 150, 80);
    Form->QuerItemClick();
    Form->PrintFootItem->trigger();
    ASSERT_TRUE(Form->CurrentSheet().PrintFoot);
    // The drop points are pixels of the view. Where they lie in centimetres does not matter, as
    // the checks below take the positions from the boxes.
    InsertEps(a, QPoint(150, 250));
    InsertEps(b, QPoint(400, 150));
    TModalScript text;
    text.On<TPlotTextDialog>([](TPlotTextDialog *d) {
        d->TextFeld->setText(QStringLiteral("Übersicht Größe"));
        d->OKBtn->click();
    });
    Run(&TMosaForm::InsertTextItemClick, text);
    // The text box waits on the pointer as the pictures do and needs its drop as well.
    DropAt(QPoint(200, 100));
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);

    const QString sheet = Path(QStringLiteral("gesamt.mzb"));
    TModalScript save;
    save.ChooseFile(sheet);
    Run(&TMosaForm::SaveAsBtnClick, save);
    ASSERT_FALSE(Form->CurrentSheet().chg);

    TModalScript clear;
    // Clearing asks first, even though the sheet has just been saved.
    clear.Answer(QStringLiteral("&Ja"));
    Run(&TMosaForm::ClearBtnClick, clear);
    ASSERT_TRUE(Form->CurrentSheet().EPSList.IsEmpty());

    // Back through the entry of the recent list in the menu.
    QAction *entry = nullptr;
    for (QAction *act : Form->DateiListe->actions())
        if (act->text().contains(QStringLiteral("gesamt.mzb")))
            entry = act;
    // Guards the trigger below; entry stays null if saving did not put the sheet on the recent
    // list.
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 3);
    // The sheet was cleared in between, so orientation, footnote and boxes seen here come from the
    // file.
    EXPECT_TRUE(Form->CurrentSheet().QuerFormat);
    EXPECT_TRUE(Form->PrintFootItem->isChecked());
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(2)->PSBoxName, "Übersicht Größe");

    // The name is typed without an ending; the file and the viewer get auftrag.ps.
    Print(true, QStringLiteral("auftrag"), true);
    const QString job = Path(QStringLiteral("auftrag.ps"));
    EXPECT_EQ(Viewed, QStringList{job});
    EXPECT_TRUE(Form->PreviewBtn->isEnabled());
    QString errors;
    const QList<QRectF> fills = GhostscriptFills(job, &errors);
    EXPECT_FALSE(errors.contains(QStringLiteral("Error"))) << errors.toStdString();
    // Two fills for three boxes: each EPS file fills one path, while the text box and the footnote
    // bring none. The check also guards the access to fills in the loop.
    ASSERT_EQ(fills.size(), 2) << errors.toStdString();
    const QSizeF drawn[2] = {{100, 100}, {150, 80}}; // the EPS files' own size in points
    for (int i = 0; i < 2; ++i) {
        // Landscape: sheet (x, y) lies at (21 cm - y, x) of the portrait page.
        const TEPSBox &box = *Form->CurrentSheet().EPSList.Boxes(i);
        const double pageW = 21.0 * 28.35;
        // The sheet is turned by 90 degrees, so a picture's height runs across the page and its
        // width up the page. A 100 by 100 picture at (3, 5) has its right edge at 595.35 - 5 *
        // 28.35 = 453.6 and its left at 353.6; vertically it goes from 85.05 to 185.05.
        const QRectF want(QPointF(pageW - box.Orig.Y * 28.35 - drawn[i].height(), box.Orig.X * 28.35),
                          QPointF(pageW - box.Orig.Y * 28.35, box.Orig.X * 28.35 + drawn[i].width()));
        EXPECT_NEAR(fills.at(i).left(), want.left(), 0.5) << i;
        // QRectF calls the smaller y top. In PostScript y grows upwards, so top is the lower edge
        // here and bottom the upper one.
        EXPECT_NEAR(fills.at(i).top(), want.top(), 0.5) << i;
        EXPECT_NEAR(fills.at(i).right(), want.right(), 0.5) << i;
        EXPECT_NEAR(fills.at(i).bottom(), want.bottom(), 0.5) << i;
    }
    // Every mark (texts and footnote included) on the page.
    const QRegularExpressionMatch bb =
        QRegularExpression(QStringLiteral("%%HiResBoundingBox: (\\S+) (\\S+) (\\S+) (\\S+)")).match(errors);
    ASSERT_TRUE(bb.hasMatch()) << errors.toStdString();
    // The bbox device measures all marks, so this also catches text or a footnote running off the
    // paper, which the fills above do not show.
    EXPECT_GE(bb.captured(1).toDouble(), 0.0);
    EXPECT_GE(bb.captured(2).toDouble(), 0.0);
    EXPECT_LE(bb.captured(3).toDouble(), 595.0);
    EXPECT_LE(bb.captured(4).toDouble(), 839.0);

    // The same job through the CUPS server of the test: LPT3 has no mapping and
    // prints on the default destination, LPT2 on the queue it is mapped to.
    TCupsServer cups;
    ASSERT_TRUE(cups.Started());
    QString error;
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("buero"), error)) << error.toStdString();
    {
        TIniFile ini(Form->SettingsFile());
        // Mapped in the settings file while the window is open; the job sent on LPT2 below has to
        // find the new entry without a restart.
        ini.WriteString(QStringLiteral("Ports"), QStringLiteral("LPT2"), QStringLiteral("buero"));
        QDir().mkpath(QFileInfo(Form->SettingsFile()).absolutePath());
        ASSERT_TRUE(ini.UpdateFile());
    }
    Print(false);
    // A printer job leaves no file to look at, so the preview button goes off and Viewed keeps its
    // single entry from the file job.
    EXPECT_FALSE(Form->PreviewBtn->isEnabled());
    EXPECT_EQ(Viewed.size(), 1);
    // The server gives out the job number, so any digits are accepted.
    const QRegularExpression taken(QStringLiteral("^An Drucker Test übergeben \\(Auftrag \\d+\\)$"));
    EXPECT_TRUE(taken.match(Form->JobPanel->text()).hasMatch()) << Form->JobPanel->text().toStdString();
    Form->LPT21Click();
    Print(false);
    EXPECT_TRUE(Form->JobPanel->text().startsWith(QStringLiteral("An Drucker buero übergeben (Auftrag ")))
        << Form->JobPanel->text().toStdString();
    const QList<QByteArray> jobs = cups.WaitForJobs(2);
    ASSERT_EQ(jobs.size(), 2) << cups.ErrorLog().toStdString();
    const QByteArray fileJob = Read(job);
    // Each job carries the sheet's name, not the port's.
    const QByteArray title = "%%Title: " + QFileInfo(Form->CurrentSheet().BName).fileName().toUtf8() + "\r\n";
    EXPECT_TRUE(jobs.at(0).contains(title)) << jobs.at(0).left(200).toStdString();
    EXPECT_TRUE(jobs.at(1).contains(title)) << jobs.at(1).left(200).toStdString();
    // File and printer must get the same PostScript from the same sheet. Both queues are compared
    // with the file job, so a difference made by the choice of port would show as well.
    for (const QByteArray &printed : jobs)
        EXPECT_EQ(WithoutVaryingLines(printed), WithoutVaryingLines(fileJob));
    // What the printer got draws what the file draws.
    const QString printedJob = WriteFile(QStringLiteral("gedruckt.ps"), jobs.at(0));
    QString printedErrors;
    // The lists are compared whole, so number, order and position of the fills must agree.
    EXPECT_EQ(GhostscriptFills(printedJob, &printedErrors), fills) << printedErrors.toStdString();
}

TEST_F(PrintFromWindow, FailuresAreReportedAndTheViewerStaysClosed)
{
    AddBox(QStringLiteral("Text"), btText, {2, 2}, {1, 1});
    // The folder is not created, so opening the output file fails before anything is written.
    Form->SetJobFolder(Path(QStringLiteral("gibt-es-nicht")));
    QStringList messages;
    Print(true, QStringLiteral("x.ps"), true, &messages);
    EXPECT_EQ(messages.value(0), "Fehler beim Öffnen von " + Path(QStringLiteral("gibt-es-nicht/x.ps")));
    EXPECT_TRUE(Viewed.isEmpty());

    // A port that takes no bytes: the write failure is reported.
    {
        TIniFile ini(Form->SettingsFile());
        // On Linux /dev/full can be opened, but every write fails for lack of space. That reaches
        // the error path after a successful open, which the missing folder above does not.
        ini.WriteString(QStringLiteral("Ports"), QStringLiteral("LPT4"), QStringLiteral("/dev/full"));
        // This test sets up no queue of that name. The check further down wants the unreachable
        // server named all the same, since without an answer nothing can be said about the queue.
        ini.WriteString(QStringLiteral("Ports"), QStringLiteral("LPT1"), QStringLiteral("buero"));
        QDir().mkpath(QFileInfo(Form->SettingsFile()).absolutePath());
        ASSERT_TRUE(ini.UpdateFile());
    }
    Form->LPT41Click();
    Print(false, QString(), false, &messages);
    EXPECT_EQ(messages.value(0), "Fehler beim Schreiben von /dev/full: Kein Platz mehr auf dem Datenträger");

    // Without a CUPS server the server is said to be out of reach, not the queue missing.
    Form->LPT11Click();
    // Kept to be put back later: the environment belongs to the whole process, and other tests in
    // it would otherwise look for the server at the dead socket.
    const QByteArray server = qgetenv("CUPS_SERVER");
    const QString socket = Path(QStringLiteral("kein-server.sock"));
    // libcups takes a value starting with a slash as the path of a local socket. Nothing listens
    // there, so the connection fails at once instead of reaching a printer of the machine.
    qputenv("CUPS_SERVER", socket.toUtf8());
    Print(false, QString(), false, &messages);
    EXPECT_TRUE(messages.value(0).startsWith("CUPS-Server nicht erreichbar: " + socket + ": "))
        << messages.value(0).toStdString();
    // The first-start port has no mapping and goes to the default destination of the
    // server; its parallel port device is not made into a file.
    Form->LPT31Click();
    // The machine running the test may have a real parallel port, so the state before and after is
    // compared instead of demanding that the device be absent.
    const bool hadDevice = QFileInfo::exists(QStringLiteral("/dev/lp2"));
    Print(false, QString(), false, &messages);
    if (server.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", server);
    EXPECT_TRUE(messages.value(0).startsWith("CUPS-Server nicht erreichbar: " + socket + ": "))
        << messages.value(0).toStdString();
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/dev/lp2")), hadDevice);
    // A failed job leaves no status text that could be read as success.
    EXPECT_TRUE(Form->JobPanel->text().isEmpty());
}

TEST_F(PrintFromWindow, CancelledDialogChangesNothing)
{
    RestartWith({PrintMode(pmFile)});
    Form->SetJobFile(QStringLiteral("a.ps"));
    // Switched off beforehand, so that a cancelled dialog which enables the preview would be
    // noticed.
    Form->PreviewBtn->setEnabled(false);
    TModalScript script;
    script.On<TPsPrintDialog>([](TPsPrintDialog *d) {
        // Target and name are both changed before Cancel, so the checks below can tell kept
        // settings from ones taken over too early.
        d->rbtPrinter->click();
        d->edtFilename->setEditText(QStringLiteral("b.ps"));
        d->CancelBtn->click();
    });
    Run(&TMosaForm::PrintBtnClick, script);
    EXPECT_EQ(Form->Settings().PrintMode, pmFile);
    EXPECT_EQ(Form->JobFile(), "a.ps");
    EXPECT_FALSE(Form->PreviewBtn->isEnabled());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.ps"))));
}

struct TTargetCase
{
    const char *Name;
    TPrintMode Mode;
    // An empty folder stands for the folder of the EPS files; the test then puts that path before
    // Text.
    const char *PrtPfad;
    const char *PrtFile;
    const char *Text; // after the folder of the EPS files, or whole
    // Whether the menu entry for an output folder of one's own is expected to be ticked.
    bool OutDir;
};

// GoogleTest finds this function by its name and argument type and uses it in messages; otherwise
// it would print the bytes of the struct.
void PrintTo(const TTargetCase &c, std::ostream *os) { *os << c.Name; }

// Takes the window and its helpers from PrintFromWindow and adds the parameter, since
// TestWithParam would bring a second test base class.
class OutputTarget : public PrintFromWindow, public ::testing::WithParamInterface<TTargetCase>
{
};

TEST_P(OutputTarget, InTheStatusBar)
{
    const TTargetCase &c = GetParam();
    RestartWith({PrintMode(c.Mode)});
    Form->SetJobFolder(QString::fromUtf8(c.PrtPfad));
    Form->SetJobFile(QString::fromUtf8(c.PrtFile));
    Form->OutEpsDirItemClick(); // back to the EPS folder, then the case's folder
    Form->SetJobFolder(QString::fromUtf8(c.PrtPfad));
    // Selects the port the printer case expects in its text; the file cases must not be affected
    // by it.
    Form->LPT31Click();
    const QString text = Form->TargetPanel->text();
    // For the printer the folder plays no part, and with a folder given the text is fixed. Only a
    // file job without a folder depends on the temporary folder of this run.
    if (*c.PrtPfad || c.Mode == pmPrinter)
        EXPECT_EQ(text, c.Text);
    else
        EXPECT_EQ(text, " Ausgabe nach " + Dir.path() + c.Text);
    EXPECT_EQ(Form->OutDirItem->isChecked(), c.OutDir) << c.Text;
}

// The third case has two folders in play: the file name's own /tmp wins over /srv/aus. In the
// printer case the folder is not used for the text, yet the menu entry stays ticked.
const TTargetCase TargetTable[] = {
    {"FileInTheEpsFolder", pmFile, "", "bericht", "/bericht.PS", false},
    {"ViewerInItsFolder", pmView, "/srv/aus", "job.ps", " Ausgabe nach /srv/aus/job.ps", true},
    {"FileWithItsOwnFolder", pmFile, "/srv/aus", "/tmp/anders.ps", " Ausgabe nach /tmp/anders.ps", true},
    {"Printer", pmPrinter, "/srv/aus", "job.ps", " Ausgabe nach LPT3", true},
};

INSTANTIATE_TEST_SUITE_P(Modes, OutputTarget, ::testing::ValuesIn(TargetTable),
                         [](const ::testing::TestParamInfo<TTargetCase> &info) { return std::string(info.param.Name); });

TEST_F(PrintFromWindow, PreviewOpensTheNamedJob)
{
    // The preview opens what the settings name, whether or not it exists.
    RestartWith({PrintMode(pmPrinter)});
    Form->SetJobFolder(QString());
    Form->SetJobFile(QStringLiteral("bericht"));
    Form->PreviewBtnClick();
    EXPECT_EQ(Viewed, QStringList{Path(QStringLiteral("bericht.ps"))});
}

} // namespace

// A job written over one of its own pictures would destroy that picture while it is still to be
// read, so it must be refused before the file is opened for writing.
TEST_F(PrintFromWindow, TargetThatIsAnEpsOfTheSheetIsRefusedInAnErrorBox)
{
    // The picture has the ending .ps, so the name typed into the dialog, taken in the EPS folder,
    // leads to this very file.
    const QString kurve = WriteEps(QStringLiteral("kurve.ps"), 0, 0, 100, 100);
    const QByteArray before = Read(kurve);
    AddBox(kurve, btBoundingBox, {2, 2}, {3.5, 3.5});
    Form->SetJobFolder(QString()); // the EPS folder
    QStringList messages;
    Print(true, QStringLiteral("kurve.ps"), true, &messages);
    EXPECT_EQ(messages.value(0), "Ausgabedatei ist zugleich Eingabe: " + kurve);
    // The same bytes as before show that the file was not even emptied.
    EXPECT_EQ(Read(kurve), before);
    EXPECT_TRUE(Viewed.isEmpty());
}
