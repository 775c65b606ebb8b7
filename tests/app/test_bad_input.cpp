// Bad files and failing targets, driven through the window's commands: each
// is told in a message box, nothing crashes and the sheet the window held stays.
#include "test_cmd_support.h"
#include "controls/HListBox.h"
#include "util/IniFile.h"
#include "util/PathUtils.h"
#include "dialogs/PsPrintDlg.h"
#include "sheet/EpsProbe.h"
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>

// Readable failures: texts as text.

namespace {

// The answer the scripts give to message boxes. It is queued before the command runs, because a
// modal box holds up the call that opened it.
const QString Ok = QStringLiteral("OK");

// The tests share one course: KeepSheet gives the window a known sheet, a script with its answers
// is set up, a command of the window runs, and the texts the script collected are compared with
// the expected ones. ExpectSheetKept then shows whether the failure left the sheet alone.
class BadInput : public TFormTest
{
protected:
    // The sheet that must survive: one text box, saved as alt.mzb, unchanged.
    void KeepSheet()
    {
        // The file name is set first and the box added afterwards. ExpectSheetKept wants both and
        // chg still false, so adding the box this way must not count as a change.
        OpenSaved(Form->CurrentSheet(), Path(QStringLiteral("alt.mzb")));
        AddBox(QStringLiteral("bleibt"), btText, {2, 3}, {1, 1});
    }
    void ExpectSheetKept()
    {
        // Stops before Boxes(0) is read from an empty list. An ASSERT leaves just this helper; the
        // test that called it goes on.
        ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
        EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, "bleibt");
        EXPECT_EQ(Form->CurrentSheet().BName, Path(QStringLiteral("alt.mzb")));
        EXPECT_FALSE(Form->CurrentSheet().chg);
    }
    // Loads through the entry of the recent list in the menu, as the user does.
    QStringList LoadFromMenu(const QString &file)
    {
        Form->RecentFiles()->AddString(file);
        QAction *entry = nullptr;
        // Looks for the file name inside the entry's text, so the entry may hold more than the
        // name. If several match, the last one is taken.
        for (QAction *act : Form->DateiListe->actions())
            if (act->text().contains(QFileInfo(file).fileName()))
                entry = act;
        // EXPECT and the check below instead of ASSERT, which cannot be used in a function that
        // returns a value.
        EXPECT_NE(entry, nullptr) << file.toStdString();
        TModalScript script;
        // One answer is ready in case of a message. A file that loads without one leaves it
        // unused, and the returned list is empty.
        script.Answer(Ok);
        if (entry)
            entry->trigger();
        QApplication::processEvents();
        return script.Messages;
    }
    // The output dialog: "in Datei:" with a name (and the viewer box), or the printer.
    QStringList Print(bool toFile, const QString &name, bool view)
    {
        TModalScript script;
        // Set up before PrintBtnClick, which opens the dialog. The arguments are captured by
        // value, so the handler keeps its own copies until then.
        script.On<TPsPrintDialog>([toFile, name, view](TPsPrintDialog *d) {
            (toFile ? d->rbtFile : d->rbtPrinter)->click();
            if (toFile) {
                d->edtFilename->setEditText(name);
                d->cbPsView->setChecked(view);
            }
            d->OKBtn->click();
        });
        // Enough for two messages; fewer leave answers over, which is not checked here.
        script.Answer(Ok).Answer(Ok);
        Form->PrintBtnClick();
        QApplication::processEvents();
        return script.Messages;
    }
    // Points a printer port at a path by writing to the window's settings file. The printing test
    // maps LPT3 a second time without choosing the port again and expects the new path to be used.
    void MapPort(const QString &key, const QString &value)
    {
        TIniFile ini(Form->SettingsFile());
        ini.WriteString(QStringLiteral("Ports"), key, value);
        // The folder of the settings file may not exist yet and has to be there before UpdateFile
        // writes.
        QDir().mkpath(QFileInfo(Form->SettingsFile()).absolutePath());
        ASSERT_TRUE(ini.UpdateFile());
    }
};

// ---------------------------------------------------------------- sheet files

struct TLoadCase
{
    const char *Name;
    // Null and empty differ: QByteArray() makes a folder, "" writes a file of no bytes.
    QByteArray Data;     // written as the sheet file; null: the path is a folder
    // nullptr means that the file loads without a message, and then Boxes counts. The text may be
    // just the beginning of the message.
    const char *Refused; // the message that refuses it (%1: the file), the window keeps its sheet
    int Boxes;           // boxes after loading when not refused
    const char *LinkTo = nullptr; // the sheet file is a link to this file instead
};

void PrintTo(const TLoadCase &c, std::ostream *os) { *os << c.Name; }

class LoadCases : public BadInput, public ::testing::WithParamInterface<TLoadCase>
{
};

TEST_P(LoadCases, FromTheRecentList)
{
    const TLoadCase &c = GetParam();
    KeepSheet();
    const QString file = Path(QStringLiteral("kaputt.mzb"));
    // Asked before the null data, because the row with a link has null data too and would
    // otherwise become a folder.
    if (c.LinkTo)
        ASSERT_TRUE(QFile::link(QString::fromUtf8(c.LinkTo), file));
    else if (c.Data.isNull())
        ASSERT_TRUE(QDir().mkpath(file));
    else
        WriteFile(QStringLiteral("kaputt.mzb"), c.Data);
    const QStringList messages = LoadFromMenu(file);
    if (c.Refused) {
        ASSERT_EQ(messages.size(), 1);
        // Compares the beginning, since some messages go on with details, such as the system's
        // reason after "Fehler beim Lesen von ...: ". A text without %1 is left as it is by arg().
        EXPECT_TRUE(messages.at(0).startsWith(QString::fromUtf8(c.Refused).arg(file))) << messages.at(0).toStdString();
        ExpectSheetKept();
        EXPECT_FALSE(Form->windowTitle().contains(QStringLiteral("kaputt")));
        // The path that is a folder must also be gone from the recent list. For the other refused
        // files the list is not looked at here.
        if (c.Data.isNull() && !c.LinkTo) {
            EXPECT_EQ(Form->RecentFiles()->IndexOf(file), -1);
        }
        return;
    }
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), c.Boxes);
    EXPECT_EQ(Form->CurrentSheet().BName, file);
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

// One good frame, put behind different counts, so that in those rows the Count line alone decides
// between loading and refusing. It stands above LoadTable because the objects of a file are
// initialised from top to bottom and the table is built from it.
const QByteArray Frame = "[Frame01]\nName=Titel\nBBox=2\nXOrigin=3.0\nYOrigin=4.0\n";
const char *const NoSheet = "Keine Blattdaten in %1";
// Cut off in the middle of the message, so the rows with different bad counts can share it.
const char *const BadCount = "Blattdatei beschädigt, die Anzahl der Rahmen (Count";

// Data with NUL bytes needs its length, or it would end at the first one. "\xdf" "e" is split
// because e would be read as another hex digit. /proc/self/mem can be opened but fails on reading
// at address 0, which gives a read error without a broken disk. A count above the frames present
// loads those there are: 2147483647 with one frame gives one box. A count of 0 wins over a frame
// that is there, and a count that is missing, negative, no number or too large is refused.
const TLoadCase LoadTable[] = {
    {"Garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe=\x01[\x02\n\0x=y\n", 26), NoSheet, 0},
    {"PostScriptPickedByMistake", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n", NoSheet, 0},
    {"Folder", QByteArray(), "Datei:%1 nicht gefunden!", 0},
    {"ReadError", QByteArray(), "Fehler beim Lesen von %1: ", 0, "/proc/self/mem"},
    {"EmptyFileIsAnEmptySheet", "", nullptr, 0},
    {"InvalidUtf8", "[Global]\nCount=1\n[Frame01]\nName=Gr\xf6\xdf" "e \xff\xfe\nBBox=2\n", nullptr, 1},
    {"HugeCount", "[Global]\nCount=2147483647\n" + Frame, nullptr, 1},
    {"CountZeroAfterDeletedBoxes", "[Global]\nCount=0\n" + Frame, nullptr, 0},
    {"CountBeyondAnInteger", "[Global]\nCount=99999999999999999999\n" + Frame, BadCount, 0},
    {"CountNoNumber", "[Global]\nCount=zwei\n" + Frame, BadCount, 0},
    {"NegativeCount", "[Global]\nCount=-3\n" + Frame, BadCount, 0},
    {"FramesWithoutGlobal", Frame, BadCount, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, LoadCases, ::testing::ValuesIn(LoadTable),
                         [](const ::testing::TestParamInfo<TLoadCase> &info) { return std::string(info.param.Name); });

TEST_F(BadInput, DamagedSheetThroughTheLoadDialogIsRefused)
{
    KeepSheet();
    // The length is given because the data begins with NUL bytes and would otherwise be empty.
    const QString file = WriteFile(QStringLiteral("bild.mzb"), QByteArray("\0\0\0\1garbage\xff", 12));
    TModalScript script;
    script.ChooseFile(file).Answer(Ok);
    Run(&TMosaForm::LoadBtnClick, script);
    EXPECT_EQ(script.Messages, QStringList{"Keine Blattdaten in " + file});
    ExpectSheetKept();
    EXPECT_EQ(Form->RecentFiles()->IndexOf(file), -1); // not offered again as a sheet

    // Saving afterwards writes the sheet's own file; the picked file stays as it was.
    MakeUnsavedChange();
    // With the old file gone, its being there after saving proves that SaveItemClick wrote to the
    // sheet's own name and not to the one picked last.
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("alt.mzb"))));
    Form->SaveItemClick();
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("alt.mzb"))));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\0\0\0\1garbage\xff", 12));
}

TEST_F(BadInput, SheetFileDeletedAfterItEnteredTheRecentList)
{
    KeepSheet();
    const QString file = WriteFile(QStringLiteral("weg.mzb"), "[Global]\nCount=0\n");
    // The file is entered while it still exists and deleted afterwards, so the entry is sound when
    // made and stale when used.
    Form->RecentFiles()->AddString(file);
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(LoadFromMenu(file), QStringList{"Datei:" + file + " nicht gefunden!"});
    // The failed load takes the entry out of the list, so the dead name is not offered again.
    EXPECT_EQ(Form->RecentFiles()->IndexOf(file), -1);
    ExpectSheetKept();
}

TEST_F(BadInput, FrameWhoseEpsIsGoneLoadsAndIsReportedWhenPrinted)
{
    const QString eps = WriteEps(QStringLiteral("da.eps"), 0, 0, 50, 50);
    const QString gone = Path(QStringLiteral("weg.eps"));
    // The sheet is written by hand, with the missing picture in the first frame, so printing has
    // to get past it to reach the second.
    const QString file = WriteFile(QStringLiteral("blatt.mzb"),
                                   "[Global]\nCount=2\n[Frame01]\nName=" + gone.toUtf8()
                                       + "\nBBox=1\nXSize=2.0\nYSize=2.0\n[Frame02]\nName=" + eps.toUtf8()
                                       + "\nBBox=1\nXOrigin=5.0\nXSize=1.8\nYSize=1.8\n");
    // Loading does not report the missing picture; the message comes with printing.
    EXPECT_EQ(LoadFromMenu(file), QStringList());
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);

    const QStringList messages = Print(true, QStringLiteral("auftrag"), true);
    EXPECT_EQ(messages, QStringList{EpsNotFoundMessage(gone)});
    // The dialog was given "auftrag" alone; the job lands in the test's folder with .ps added.
    QFile job(Path(QStringLiteral("auftrag.ps")));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    const QByteArray text = job.readAll();
    // 50 is the width of da.eps in its bounding box and not that of the frame, which at 1.8 cm is
    // about 51 points.
    EXPECT_TRUE(text.contains("moveto 50 0 rlineto")); // the other box is in the job
    EXPECT_TRUE(text.contains("showpage"));
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2); // the box stays for when the file is back
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

// ---------------------------------------------------------------- saving

TEST_F(BadInput, SavingWhereNothingCanBeWritten)
{
    // The sheet's file was saved, then its folders went, or a folder took its name.
    const QString gone = Path(QStringLiteral("fehlt/tief/blatt.mzb"));
    const QString folder = Path(QStringLiteral("ordner/blatt.mzb"));
    // Each target with the reason the system gives, which the message ends with. The target is
    // also compared with gone below to choose how it is spoilt.
    const std::pair<QString, QString> targets[] = {{gone, QStringLiteral("Ordner oder Datei nicht vorhanden")},
                                                   {folder, QStringLiteral("Ist ein Ordner")}};
    for (const auto &[target, reason] : targets) {
        // A new window for each target, so the second round does not start with the unsaved sheet
        // of the first.
        RestartWith({});
        // The folders have to exist at first, because OpenSaved saves the sheet there; they are
        // taken away afterwards.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        OpenSaved(Form->CurrentSheet(), target);
        AddBox(QStringLiteral("bleibt"), btText, {2, 3}, {1, 1});
        // Removing "fehlt" takes "tief" and the saved sheet along. In the other case a folder
        // takes the place of the file under the same name.
        if (target == gone)
            ASSERT_TRUE(QDir(Path(QStringLiteral("fehlt"))).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(target) && QDir().mkpath(target));
        MakeUnsavedChange();
        TModalScript script;
        script.Answer(Ok);
        Run(&TMosaForm::SaveItemClick, script);
        EXPECT_EQ(script.Messages, QStringList{"Fehler beim Schreiben von " + target + ": " + reason});
        // The sheet must still count as changed after the failed save; otherwise the window could
        // be closed without asking and the change lost.
        EXPECT_TRUE(Form->CurrentSheet().chg) << target.toStdString();
        EXPECT_EQ(Form->CurrentSheet().BName, target);
        EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// ---------------------------------------------------------------- EPS files

struct TInsertCase
{
    const char *Name;
    QByteArray Data;
    // An empty string and not nullptr for no message, since the test reads its first character.
    const char *Message; // followed by the shortened name; empty: no message
    // Apart from Message: a file without a bounding box is reported and inserted all the same, in
    // a standard size.
    bool Added;
};

void PrintTo(const TInsertCase &c, std::ostream *os) { *os << c.Name; }

class InsertCases : public BadInput, public ::testing::WithParamInterface<TInsertCase>
{
};

TEST_P(InsertCases, AsEps)
{
    const TInsertCase &c = GetParam();
    KeepSheet();
    const QString file = WriteFile(QStringLiteral("bild.eps"), c.Data);
    TModalScript script;
    // The Ok is queued for rows without a message as well and is left over there, which is why
    // Done() is asked for just where a message is expected.
    script.ChooseFile(file).Answer(Ok);
    (Form.get()->*(&TMosaForm::InsertBtnClick))();
    QApplication::processEvents();
    // The messages name the file shortened to 40 characters, so the expected text must be
    // shortened in the same way.
    const QString shortName = ShortenPath(file, 40);
    if (*c.Message) {
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(script.Messages.size(), 1);
        EXPECT_EQ(script.Messages.value(0), QString::fromUtf8(c.Message).arg(shortName));
    } else {
        EXPECT_EQ(script.Messages, QStringList());
    }
    if (!c.Added) {
        ExpectSheetKept();
        // -1 means that no box is being moved. An inserted box would be on the move at once, as
        // index 1 is below.
        EXPECT_EQ(Form->SheetView()->MovingBox(), -1);
        return;
    }
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, "bleibt");
    EXPECT_EQ(Form->SheetView()->MovingBox(), 1);
    Form->SheetView()->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
}

// In BinaryWithNul "%!PS" is there but not at the start, so it does not count. In BoundingBoxAtEnd
// the first comment just points to the one at the end. BoundingBoxOverflow spans 4294967295 points
// across, more than a 32-bit int holds, and 1e9999 is beyond a double; it still has to be inserted
// without a message.
const TInsertCase InsertTable[] = {
    {"Empty", "", "Kein Postscript in \n%1", false},
    {"DamagedPdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n",
     "Bild nicht verwendbar: \n%1\nBeschädigte PDF-Datei", false},
    {"BinaryWithNul", QByteArray("\0\0\x01\x02%!PS\n\0%%BoundingBox: 0 0 1 1\n", 32), "Kein Postscript in \n%1", false},
    {"NoBoundingBox", "%!PS-Adobe-3.0\n0 0 moveto 10 10 lineto stroke\n",
     "Keine Bounding Box in \n%1\nVerwende Standardgröße", true},
    {"BoundingBoxAtEnd", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\nshowpage\n%%BoundingBox: 0 0 9 9\n", "", true},
    {"BoundingBoxOverflow", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: -2147483648 0 2147483647 1e9999\n", "", true},
};

INSTANTIATE_TEST_SUITE_P(Files, InsertCases, ::testing::ValuesIn(InsertTable),
                         [](const ::testing::TestParamInfo<TInsertCase> &info) { return std::string(info.param.Name); });

TEST_F(BadInput, FolderIsNotTakenAsEps)
{
    KeepSheet();
    const QString folder = Path(QStringLiteral("ordner.eps"));
    ASSERT_TRUE(QDir().mkpath(folder));
    TModalScript script;
    // The dialog opens the folder instead of returning it; the user then cancels.
    script.Then([folder](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        // Turns down a widget that is not a file dialog, since the steps below make sense for that
        // one alone.
        if (!dialog)
            return false;
        dialog->selectFile(folder);
        // Both calls are queued, so they run after this handler has returned and in this order:
        // first the attempt to take the folder, then the cancel that ends the dialog.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        return true;
    });
    Run(&TMosaForm::InsertBtnClick, script);
    ExpectSheetKept();
    EXPECT_EQ(Form->SheetView()->MovingBox(), -1);
}

TEST_F(BadInput, UpdatingWhenEpsFilesWentMissingOrBad)
{
    const QString good = WriteEps(QStringLiteral("gut.eps"), 0, 0, 100, 50);
    const QString gone = WriteEps(QStringLiteral("weg.eps"), 0, 0, 10, 10);
    const QString spoilt = WriteEps(QStringLiteral("kaputt.eps"), 0, 0, 10, 10);
    // A text box has no file behind its name, so the update must neither look for "Titel" nor drop
    // the box.
    AddBox(QStringLiteral("Titel"), btText, {1, 1}, {1, 1});
    for (const QString &f : {good, gone, spoilt})
        AddBox(f, btBoundingBox, {2, 2}, {1, 1});
    ASSERT_TRUE(QFile::remove(gone));
    // Overwrites a picture that was good when its box was added; the length again carries the NUL
    // bytes.
    WriteFile(QStringLiteral("kaputt.eps"), QByteArray("\0\0garbage", 9));
    TModalScript script;
    script.Answer(Ok).Answer(Ok);
    Run(&TMosaForm::UpdateBtnClick, script);
    // From the last box to the first, one message each.
    EXPECT_EQ(script.Messages,
              (QStringList{"Kein Postscript in \n" + ShortenPath(spoilt, 40), EpsNotFoundMessage(gone)}));
    // The boxes of the missing and the spoilt file are gone, which leaves the text at index 0 and
    // the good picture at 1.
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, "Titel");
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(1)->PSBoxName, good);
    // The box was added as 1 x 1 cm. The file is 100 points wide, and at 28.35 points to the
    // centimetre that makes about 3.53 cm.
    EXPECT_NEAR(Form->CurrentSheet().EPSList.Boxes(1)->Size.X, 100 / 28.35, 1e-3); // measured anew
}

// ---------------------------------------------------------------- printing

TEST_F(BadInput, PrintingToTargetsThatFail)
{
    // A second box follows, so the end of the test compares the count with 2 itself;
    // ExpectSheetKept would want one.
    KeepSheet();
    const QString eps = WriteEps(QStringLiteral("bild.eps"), 0, 0, 40, 40);
    AddBox(eps, btBoundingBox, {4, 4}, {40 / 28.35, 40 / 28.35});

    const QString missing = Path(QStringLiteral("fehlt/auftrag.ps"));
    EXPECT_EQ(Print(true, missing, true), QStringList{"Fehler beim Öffnen von " + missing});
    // The failed print must not create the missing folder either.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("fehlt"))));

    // A full disk: nothing of the job could be kept, and the viewer is not started.
    const QString full = Path(QStringLiteral("voll.ps"));
    // /dev/full opens like a normal file but fails each write for lack of space, so the error
    // comes while writing and not on opening. The link gives it the name that "voll" becomes in
    // the dialog.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    EXPECT_EQ(Print(true, QStringLiteral("voll"), true), QStringList{"Fehler beim Schreiben von " + full + ": Kein Platz mehr auf dem Datenträger"});
    EXPECT_FALSE(Form->PreviewBtn->isEnabled()); // no later preview of the broken job either

    MapPort(QStringLiteral("LPT3"), QStringLiteral("/dev/full"));
    Form->LPT31Click();
    // Printing to the port ignores the name and the viewer box; Print sets them for a file alone.
    EXPECT_EQ(Print(false, QString(), false), QStringList{"Fehler beim Schreiben von /dev/full: Kein Platz mehr auf dem Datenträger"});

    // A device that is not there is never created.
    MapPort(QStringLiteral("LPT3"), Path(QStringLiteral("fehlt/port")));
    const QStringList messages = Print(false, QString(), false);
    ASSERT_EQ(messages.size(), 1);
    // Just the first line is compared; the message goes on after it.
    EXPECT_TRUE(messages.at(0).startsWith("Kein Drucker für LPT3 eingerichtet: das Gerät " + Path(QStringLiteral("fehlt/port"))
                                          + " gibt es nicht.\n"))
        << messages.at(0).toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("fehlt"))));

    // No viewer was started in any of the four prints, although the two to a file asked for it.
    EXPECT_EQ(Viewed, QStringList());
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    EXPECT_FALSE(Form->CurrentSheet().chg);
}

} // namespace
