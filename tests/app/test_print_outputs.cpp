// Where the window's jobs go: names confirmed with Enter, PDF, the viewer, the printer mapping.
#include "test_cmd_support.h"
#include "CupsServer.h"
#include "ChildProcesses.h"
#include "ToolRun.h"
#include "app/PdfProgress.h"
#include "util/IniFile.h"
#include "util/PathUtils.h"
#include "controls/HListBox.h"
#include "dialogs/PortMapDlg.h"
#include "dialogs/PsPrintDlg.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the output dialog through scripts and then looks at what is left: files, settings, status
// texts, the list of viewed files and the jobs at the CUPS server.
class PrintOutputs : public TFormTest
{
protected:
    // As the program does at the end and at the next start.
    void Restart(const std::vector<TSetting> &Settings = {}) { RestartWith(Settings); }
    // A file that is missing or cannot be opened reads as empty, so the comparisons on its content
    // fail instead of the test breaking off.
    QByteArray Read(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The window's PDF goes on in the background; its end is what the checks wait for.
    QStringList Captions; // the printer choice as the output dialog showed it
    // Returns at once if no job runs. Otherwise the spy is attached before the event loop gets its
    // next turn, so an end reported through that loop is not missed. A timeout leaves just this
    // helper; the calling test goes on to its own checks.
    void WaitForPdf()
    {
        if (!Form->PdfProgress->Job.Running())
            return;
        QSignalSpy finished(&Form->PdfProgress->Job, &TPdfJob::finished);
        ASSERT_TRUE(finished.wait(120000)) << "the PDF did not end";
    }
    void WriteIni(const QString &section, const QString &key, const QString &value)
    {
        // The settings folder may not exist yet in a fresh test folder, and it has to be there
        // when UpdateFile writes.
        QDir().mkpath(QFileInfo(Form->SettingsFile()).absolutePath());
        TIniFile ini(Form->SettingsFile());
        ini.WriteString(section, key, value);
        ASSERT_TRUE(ini.UpdateFile());
    }
};

TEST_F(PrintOutputs, EnterWritesTheProposedNameAndNoOtherFile)
{
    // The old names exist as files with the content "alt" and stand in the history as History0 to
    // History2. If Enter picked an entry of the list instead of the typed name, one of these files
    // would be overwritten.
    const QStringList history = {QStringLiteral("eins.ps"), QStringLiteral("zwei.ps"), QStringLiteral("drei.ps")};
    for (int i = 0; i < history.size(); ++i) {
        WriteFile(history.at(i), "alt");
        WriteIni(QStringLiteral("PrintFiles"), QStringLiteral("History%1").arg(i), history.at(i));
    }
    Restart({PrintMode(pmFile)});
    ASSERT_EQ(RunDialogs.PsPrintDialog->edtFilename->HistoryList()->Strings(), history);
    ASSERT_EQ(Form->Settings().PrintMode, pmFile);
    AddBox(QStringLiteral("Text"), btText, {2, 2}, {1, 1});

    // Several rounds, because each job puts its name at the head of the history and so changes the
    // list the next proposal meets.
    for (const QString &proposal : {QStringLiteral("blatt1.ps"), QStringLiteral("blatt2.ps"), QStringLiteral("kurve.ps")}) {
        Form->SetJobFile(proposal);
        TModalScript script;
        QString focused, afterEnter;
        script.On<TPsPrintDialog>([&](TPsPrintDialog *d) {
            (void)QTest::qWaitForWindowActive(d); // keys go where the shown dialog has its focus
            // The key goes to whatever control has the focus, as it would for a user. Sending it
            // straight to edtFilename would hide a focus set elsewhere.
            QWidget *field = d->focusWidget();
            focused = field == d->edtFilename ? d->edtFilename->currentText() : QStringLiteral("(other control)");
            QTest::keyClick(field, Qt::Key_Return);
            // A dialog still open after Enter must be closed here, or its modal loop would hold
            // the test. The text it then shows is kept for the message below.
            if (d->isVisible()) { // Enter did not confirm
                afterEnter = d->edtFilename->currentText();
                d->reject();
            }
        });
        Run(&TMosaForm::PrintBtnClick, script);
        EXPECT_EQ(focused, proposal);
        // afterEnter stays empty when the first Enter closed the dialog.
        ASSERT_EQ(afterEnter, QString()) << "the first Enter put " << afterEnter.toStdString() << " into the field";
        EXPECT_EQ(Form->JobFile(), proposal);
        EXPECT_TRUE(Read(Path(proposal)).startsWith("%!PS-Adobe-3.0")) << proposal.toStdString();
        for (const QString &other : history)
            EXPECT_EQ(Read(Path(other)), "alt") << other.toStdString() << " overwritten by " << proposal.toStdString();
        EXPECT_EQ(RunDialogs.PsPrintDialog->edtFilename->HistoryList()->Strings().value(0), proposal);
        // The size is written with German grouping: 12345 would read 12.345 Bytes.
        EXPECT_EQ(Form->JobPanel->text(), "PostScript-Datei geschrieben: " + Path(proposal) + " ("
                                              + QLocale(QLocale::German).toString(QFileInfo(Path(proposal)).size())
                                              + " Bytes)");
    }
}

TEST_F(PrintOutputs, AJobWithoutOneOfItsFilesSaysItIsIncomplete)
{
    Restart({PrintMode(pmFile)});
    AddBox(WriteEps(QStringLiteral("bild.eps"), 0, 0, 80, 60), btBoundingBox, {3, 3}, {80 / 28.35, 60 / 28.35});
    // Has the name of an EPS file but none of its header, so the box is on the sheet while its
    // picture cannot go into the job.
    AddBox(WriteFile(QStringLiteral("notiz.eps"), "Nur eine Notiz\n"), btBoundingBox, {8, 3}, {1, 1});
    Form->SetJobFile(QStringLiteral("blatt.ps"));
    TModalScript script;
    // Two steps in the order they come up: first the output dialog, then the message about the
    // unusable file. The job is written all the same.
    script.On<TPsPrintDialog>([](TPsPrintDialog *d) { d->OKBtn->click(); }).Answer(QStringLiteral("OK"));
    Run(&TMosaForm::PrintBtnClick, script);
    // One message for the one bad file, with the path shortened to 40 characters; bild.eps is not
    // mentioned.
    EXPECT_EQ(script.Messages, QStringList{"Keine EPS-Datei: " + ShortenPath(Path(QStringLiteral("notiz.eps")), 40)});
    const QString job = Path(QStringLiteral("blatt.ps"));
    // The status line must not read like that of a complete job, so it differs both at the start
    // and in the note at the end.
    EXPECT_EQ(Form->JobPanel->text(), "PostScript-Datei unvollständig geschrieben: " + job + " ("
                                          + QLocale(QLocale::German).toString(QFileInfo(job).size())
                                          + " Bytes, nicht alle EPS-Dateien)");
}

TEST_F(PrintOutputs, PdfChosenInTheDialogAndKeptForTheNextStart)
{
    Restart({PrintMode(pmFile)});
    AddBox(WriteEps(QStringLiteral("bild.eps"), 0, 0, 80, 60), btBoundingBox, {3, 3}, {80 / 28.35, 60 / 28.35});
    AddBox(QStringLiteral("Übersicht der Maße"), btText, {4, 12}, {5, 1});
    Form->SetJobFile(QStringLiteral("blatt.ps"));
    QString shownName, shownFolder;
    TModalScript script;
    script.On<TPsPrintDialog>([&](TPsPrintDialog *d) {
        // Ticking PDF changes the proposal at once, from blatt.ps to blatt.pdf. The texts are
        // therefore read after this click and before OK closes the dialog.
        d->cbPdf->click();
        shownName = d->edtFilename->currentText();
        shownFolder = d->lblPath->text();
        d->OKBtn->click();
    });
    Run(&TMosaForm::PrintBtnClick, script);
    // The click on print returns while Ghostscript may still be at work; file and final status
    // text can be checked only after the end of the job.
    WaitForPdf();
    EXPECT_EQ(shownName, "blatt.pdf");
    EXPECT_EQ(shownFolder, "in " + ShortenPath(Dir.path(), 40)) << "the folder the file goes to";
    const QString pdf = Path(QStringLiteral("blatt.pdf"));
    // The PostScript the PDF is made from must not stay behind under the job's name.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("blatt.ps"))));
    EXPECT_TRUE(Form->JobPanel->text().startsWith("PDF geschrieben: " + pdf + " (")) << Form->JobPanel->text().toStdString();
    EXPECT_EQ(Form->TargetPanel->text(), " Ausgabe nach " + pdf);
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo pads its columns with a varying number of blanks, hence the pattern.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 839 pts")))) << info.toStdString();
    // Finding the words with their umlauts shows that the text went into the PDF as characters
    // that can be read back, not just as shapes.
    EXPECT_TRUE(ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Übersicht der Maße")));
    Form->PreviewBtnClick();
    // The preview has to open the PDF, although the job file was given as blatt.ps.
    EXPECT_EQ(Viewed, QStringList{pdf});

    // The next start offers PDF again; switching it off gives PostScript again.
    Restart();
    EXPECT_TRUE(Form->Settings().PdfOutput);
    EXPECT_EQ(Form->Settings().PrintMode, pmFile) << "kept as well";
    AddBox(QStringLiteral("Text"), btText, {2, 2}, {1, 1});
    // The name is set with .ps again, yet the dialog must show blatt.pdf, because the kept
    // PdfOutput decides the ending. The click on cbPdf then takes PDF back for this job and in the
    // settings.
    Form->SetJobFile(QStringLiteral("blatt.ps"));
    TModalScript again;
    again.On<TPsPrintDialog>([&](TPsPrintDialog *d) {
        shownName = d->edtFilename->currentText();
        d->cbPdf->click();
        d->OKBtn->click();
    });
    Run(&TMosaForm::PrintBtnClick, again);
    EXPECT_EQ(shownName, "blatt.pdf");
    EXPECT_FALSE(Form->Settings().PdfOutput);
    EXPECT_TRUE(Read(Path(QStringLiteral("blatt.ps"))).startsWith("%!PS-Adobe-3.0"));
}

// A PDF whose EPS file loops does not hold the window: it answers while
// Ghostscript works, Esc stops the job, and no Ghostscript is left.
TEST_F(PrintOutputs, PdfRunsBehindTheWindowAndEscCancelsIt)
{
    QFile eps(Path(QStringLiteral("schleife.eps")));
    ASSERT_TRUE(eps.open(QIODevice::WriteOnly));
    // "{ } loop" runs forever in PostScript. Ghostscript cannot finish by itself, so the checks
    // made in between do not depend on how fast the machine is.
    eps.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n{ } loop\n%%EOF\n");
    eps.close();
    // PDF is switched on through the settings and the mode is the viewer's, so a job wrongly taken
    // as finished would show up in Viewed.
    Restart({PrintMode(pmView), {QStringLiteral("Mosaik"), QStringLiteral("PdfOutput"), QStringLiteral("1")}});
    AddBox(eps.fileName(), btBoundingBox, {3, 3}, {10 / 28.35, 10 / 28.35});
    Form->SetJobFile(QStringLiteral("blatt.ps"));
    // Both spies exist before the job is started. QSignalSpy::wait waits for the next signal, so
    // further down it is called only if the spy is still empty; otherwise a signal that had
    // already come would be waited for in vain.
    QSignalSpy started(&Form->PdfProgress->Job, &TPdfJob::started);
    QSignalSpy finished(&Form->PdfProgress->Job, &TPdfJob::finished);
    TModalScript script;
    script.On<TPsPrintDialog>([](TPsPrintDialog *d) { d->OKBtn->click(); });
    Run(&TMosaForm::PrintBtnClick, script);
    const QString pdf = Path(QStringLiteral("blatt.pdf"));
    // The print command has returned and the job is still running: the window did not wait for it.
    ASSERT_TRUE(Form->PdfProgress->Job.Running());
    if (started.isEmpty()) {
        ASSERT_TRUE(started.wait(60000)) << "Ghostscript did not start";
    }
    EXPECT_TRUE(Form->JobPanel->text().startsWith("PDF wird erzeugt: " + pdf)) << Form->JobPanel->text().toStdString();
    EXPECT_TRUE(Form->PdfProgress->Bar->isVisible());

    // The window answers: a command runs while Ghostscript loops.
    const bool landscape = Form->CurrentSheet().QuerFormat;
    (landscape ? Form->HochBtn : Form->QuerBtn)->click();
    // Lets the events of the click be handled. The orientation must have changed while the job
    // goes on undisturbed.
    QApplication::processEvents();
    EXPECT_NE(Form->CurrentSheet().QuerFormat, landscape);
    EXPECT_TRUE(Form->PdfProgress->Job.Running());
    // Exactly one Ghostscript belongs to the job. The same count is 0 at the end, so cancelling
    // has to end the process and not just forget it.
    EXPECT_EQ(ChildProcesses("gs", "-sDEVICE=pdfwrite"), 1);

    QTest::keyClick(Form.get(), Qt::Key_Escape);
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(60000)) << "Esc did not stop the PDF";
    }
    EXPECT_TRUE(Form->PdfProgress->Job.Result().Cancelled);
    EXPECT_EQ(Form->JobPanel->text(), "PDF abgebrochen: " + pdf);
    EXPECT_FALSE(Form->PdfProgress->Bar->isVisible());
    // A half-made PDF must not stay under the final name, and with no result there is nothing for
    // the preview button to open.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(Form->PreviewBtn->isEnabled());
    EXPECT_TRUE(Viewed.isEmpty());
    EXPECT_EQ(ChildProcesses("gs", "-sDEVICE=pdfwrite"), 0);
}

TEST_F(PrintOutputs, NoProgramToShowTheFileIsSaid)
{
    // Without a viewer both ways to show a file have to say so: the preview command, and a print
    // job with the viewer box ticked.
    SetViewer(false);
    AddBox(QStringLiteral("Text"), btText, {2, 2}, {1, 1});
    Form->SetJobFile(QStringLiteral("ansicht.ps"));
    const QString none = "Kein Programm zum Anzeigen von " + Path(QStringLiteral("ansicht.ps")) + " gefunden";
    TModalScript preview;
    preview.Answer(QStringLiteral("OK"));
    Run(&TMosaForm::PreviewBtnClick, preview);
    EXPECT_EQ(preview.Messages, QStringList{none});

    TModalScript print;
    print.On<TPsPrintDialog>([](TPsPrintDialog *d) {
        d->rbtFile->click();
        d->cbPsView->setChecked(true);
        d->OKBtn->click();
    });
    print.Answer(QStringLiteral("OK"));
    Run(&TMosaForm::PrintBtnClick, print);
    EXPECT_EQ(print.Messages, QStringList{none});
    // The missing viewer does not spoil the job; the file has been written before the attempt to
    // show it.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("ansicht.ps"))));
    EXPECT_TRUE(Viewed.isEmpty());
}

TEST_F(PrintOutputs, PortsMappedInTheDialogPrintWhereTheyPoint)
{
    TCupsServer cups;
    ASSERT_TRUE(cups.Started());
    QString error;
    // A second queue beside the server's default Test, so that a job sent to the mapped port can
    // be told from one that fell back to the default.
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Zweiter"), error)) << error.toStdString();
    ASSERT_EQ(Form->PortMapItem->text(), "&Zuordnung ..");
    const QString device = Path(QStringLiteral("drucker"));
    QStringList offered;
    QString lpt3;
    TModalScript script;
    // cbPort[0] to cbPort[3] stand for LPT1 to LPT4. LPT1 is set to nothing, LPT2 to a queue and
    // LPT4 to a device path. LPT3 is read but left alone, to show what an unmapped port offers and
    // that no entry is written for it.
    script.On<TPortMapDialog>([&](TPortMapDialog *d) {
        for (int i = 0; i < d->cbPort[0]->count(); ++i)
            offered << d->cbPort[0]->itemText(i);
        lpt3 = d->cbPort[2]->currentText();
        d->cbPort[0]->setCurrentIndex(d->cbPort[0]->findText(QStringLiteral("nicht belegt")));
        d->cbPort[1]->setCurrentIndex(d->cbPort[1]->findText(QStringLiteral("Zweiter")));
        d->cbPort[3]->setCurrentIndex(d->cbPort[3]->findText(QStringLiteral("Gerät …")));
        d->edtDevice[3]->setText(device);
        d->OKBtn->click();
    });
    Form->PortMapItem->trigger();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(offered.contains(QStringLiteral("Test (Standard)"))) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Zweiter")));
    // The queues of the server come first and may vary in number; the device and "nicht belegt"
    // close the list.
    EXPECT_EQ(offered.mid(offered.size() - 2), (QStringList{QStringLiteral("Gerät …"), QStringLiteral("nicht belegt")}));
    EXPECT_EQ(lpt3, "Test (Standard)") << "a port without mapping prints on the default destination";
    {
        const TIniFile ini(Form->SettingsFile());
        // An empty value and a missing key mean different things. LPT1 has its key with nothing in
        // it and prints nowhere, LPT3 has no key and prints on the default destination. ReadString
        // alone could not show this, so ValueExists is asked too.
        EXPECT_TRUE(ini.ValueExists(QStringLiteral("Ports"), QStringLiteral("LPT1")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Ports"), QStringLiteral("LPT1"), QStringLiteral("?")), "");
        EXPECT_EQ(ini.ReadString(QStringLiteral("Ports"), QStringLiteral("LPT2"), QString()), "Zweiter");
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("Ports"), QStringLiteral("LPT3")));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Ports"), QStringLiteral("LPT4"), QString()), device);
    }

    AddBox(QStringLiteral("Text"), btText, {2, 2}, {1, 1});
    // Selects the port, prints through the dialog and returns the messages that came up. The
    // answer OK is ready for a refusal and stays unused when the job is accepted. LptItems counts
    // from 0, so port 4 is entry 3.
    auto print = [this](int port) {
        Form->LptItems[static_cast<size_t>(port - 1)]->trigger();
        TModalScript s;
        s.On<TPsPrintDialog>([this](TPsPrintDialog *d) {
            Captions << d->rbtPrinter->text();
            d->rbtPrinter->click();
            d->OKBtn->click();
        });
        s.Answer(QStringLiteral("OK"));
        Form->PrintBtnClick();
        return s.Messages;
    };
    EXPECT_TRUE(print(2).isEmpty());
    EXPECT_TRUE(Form->JobPanel->text().startsWith(QStringLiteral("An Drucker Zweiter übergeben (Auftrag ")));
    // The port set to "nicht belegt" is refused with a hint where to choose a printer; it does not
    // fall back to the default destination.
    EXPECT_EQ(print(1), QStringList{"Kein Drucker für LPT1 eingerichtet: der Anschluss ist nicht belegt.\n"
                                    "Einen Drucker wählen Sie unter Einstellungen → Drucker → Zuordnung .."});
    // The words up to the path take 46 characters, so 60 cover the first 14 of the device path and
    // leave out the reason that follows. value(0) gives an empty text if no message came, which
    // fails the check.
    EXPECT_EQ(print(4).value(0).left(60), ("Kein Drucker für LPT4 eingerichtet: das Gerät " + device).left(60));
    // Printing to a device that does not exist must not create an ordinary file under its name.
    EXPECT_FALSE(QFile::exists(device));
    // The dialog names what each port stands for.
    EXPECT_EQ(Captions, (QStringList{"auf Drucker LPT2 (Zweiter)", "auf Drucker LPT1 (nicht belegt)",
                                     "auf Drucker LPT4 (" + device + ")"}));
    // Of the three attempts only the one on LPT2 reaches the server.
    const QList<QByteArray> jobs = cups.WaitForJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    // The job carries the sheet's name, not the port's or the queue's.
    const QByteArray title = Form->CurrentSheet().BName.isEmpty() ? QByteArray("neu")
                                                         : QFileInfo(Form->CurrentSheet().BName).fileName().toUtf8();
    EXPECT_TRUE(jobs.at(0).contains("%%Title: " + title + "\r\n")) << jobs.at(0).left(200).toStdString();
    EXPECT_FALSE(jobs.at(0).contains("LPT2"));
}

} // namespace
