// The window in English, as --lang en starts it: a sample of what it shows, each
// case one text and the English it must read (menus, a dialog, a question, the
// selection's count in the status bar, where a job goes and went, a few of the
// libraries' texts, --help).
#include "test_cmd_support.h"
#include "app/FormatPanel.h"
#include "controls/ElidedLabel.h"
#include "dialogs/PictureSizeDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "util/Translations.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <ostream>

namespace {

// Window fixture with English texts and two boxes on the sheet. The table's functions are not
// members and reach the window from outside, so the helpers are public and the using lines lift
// the inherited members they need.
class EnglishWindow : public TFormTest
{
protected:
    void SetUp() override
    {
        // The translations come before the base class sets up the window, so that texts fetched
        // while it is built are already English. TearDown goes the other way round and keeps them
        // until the window's own teardown is through.
        English = std::make_unique<TTranslations>(TLanguage::English);
        TFormTest::SetUp();
        const QString eps = WriteEps(QStringLiteral("bild.eps"), 0, 0, 72, 72);
        // The boxes cover 1 to 5 by 1 to 3 and 6 to 9 by 3 to 8. Together they span 8 by 7, the
        // size TwoBoxesSelected expects; changing them changes that text and the one for a single
        // box.
        AddBox(eps, btBoundingBox, {1, 1}, {4, 2});
        AddBox(eps, btBoundingBox, {6, 3}, {3, 5});
        Form->SheetView()->Invalidate();
    }
    void TearDown() override
    {
        TFormTest::TearDown();
        English.reset();
    }

public:
    using TFormTest::Dir;
    using TFormTest::Form;
    using TFormTest::MakeUnsavedChange;
    using TFormTest::OpenSavedWith;
    using TFormTest::Path;
    using TFormTest::WriteSetting;

    // The texts of a menu's items, separators left out, joined by "|".
    static QString Items(const QList<QAction *> &actions)
    {
        // The texts keep their "&", so a changed access key fails the test just as a changed word
        // does.
        QStringList texts;
        for (QAction *a : actions)
            if (!a->isSeparator())
                texts << a->text();
        return texts.join(QLatin1Char('|'));
    }
    // The title must match exactly, with its "&". A missing menu gives nullptr, which the callers
    // turn into an empty text, so the case fails on the comparison and does not crash.
    QMenu *MenuOf(const QString &title) const
    {
        for (QAction *a : Form->menuBar()->actions())
            if (a->menu() && a->text() == title)
                return a->menu();
        return nullptr;
    }
    // Reads the label right after the selection is set. The label is looked up by its object name,
    // which must stay "SelectionPanel" for this to work.
    QString SelectionShown(const std::vector<int> &selection) const
    {
        Form->SheetView()->SetSelection(selection);
        return Form->findChild<TElidedLabel *>(QStringLiteral("SelectionPanel"))->text();
    }
    // Prints through the output dialog, to the printer or into the file; the
    // dialog's choice and the messages shown, joined by "|".
    QString Print(bool ToFile) const
    {
        QStringList seen;
        TModalScript script;
        // The handler runs while PrintBtnClick waits in the dialog, so seen is still alive and may
        // be captured by reference. The printer button's text is noted before anything is clicked.
        script.On<TPsPrintDialog>([&seen, ToFile](TPsPrintDialog *d) {
            seen << d->rbtPrinter->text();
            (ToFile ? d->rbtFile : d->rbtPrinter)->click();
            d->OKBtn->click();
        });
        script.Answer(QStringLiteral("OK"));
        Form->PrintBtnClick();
        return (seen + script.Messages).join(QLatin1Char('|'));
    }
    std::unique_ptr<TTranslations> English;
};

// One row of the table: shown brings the window to the point where the text appears and returns
// it, and the test compares it with english. When a step fails on the way, shown returns a text
// that tells so, which then appears in the failed comparison.
struct TEnglishCase
{
    const char *name;
    std::function<QString(EnglishWindow &)> shown;
    const char *english;
};

// GoogleTest finds this by its argument type and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const TEnglishCase &c, std::ostream *os) { *os << c.name; }

class EnglishText : public EnglishWindow, public ::testing::WithParamInterface<TEnglishCase>
{
};

TEST_P(EnglishText, ReadsAsAnEnglishSpeakingUserExpects)
{
    const TEnglishCase &c = GetParam();
    // The table holds characters outside ASCII, such as "…" and "→", so its texts are read as
    // UTF-8.
    EXPECT_EQ(c.shown(*this), QString::fromUtf8(c.english));
}

const TEnglishCase EnglishTable[] = {
    {"MenuBar", [](EnglishWindow &w) { return w.Items(w.Form->menuBar()->actions()); },
     "&File|&Edit|&Arrange|&Text|&Print|&View|&Settings|A&bout"},
    {"FileMenu",
     [](EnglishWindow &w) {
         QMenu *file = w.MenuOf(QStringLiteral("&File"));
         return file ? w.Items(file->actions()) : QString();
     },
     "&New sheet|&Open sheet …|&Save sheet|Save sheet &as …|&Recent sheets|Insert &picture …|Re&fresh pictures|"
     "&Missing pictures …|E&xit"},
    {"ArrangeMenuForTwoBoxes",
     [](EnglishWindow &w) {
         w.Form->SheetView()->SetSelection({0, 1});
         QMenu *arrange = w.MenuOf(QStringLiteral("&Arrange"));
         return arrange ? w.Items(arrange->actions()) : QString();
     },
     "Align &left edges|Align &right edges|Align t&op edges|Align &bottom edges|Align &horizontal centers|"
     "Align &vertical centers|Distribute hori&zontally|Distribute vertic&ally|Same &width|Same h&eight|"
     "Bring to &front|Send to bac&k"},
    {"PictureSizeDialog",
     [](EnglishWindow &w) {
         QStringList seen;
         TModalScript script;
         // Registered before the command is called, since EpsSizeItemClick does not return until
         // the dialog is closed. Rejecting it closes it without applying a size.
         script.On<TPictureSizeDialog>([&seen](TPictureSizeDialog *d) {
             seen << d->windowTitle() << d->GroupBox->title() << d->LockBox->text();
             d->reject();
         });
         w.Form->SheetView()->SetContextBox(0);
         w.Form->EpsSizeItemClick();
         return seen.join(QLatin1Char('|'));
     },
     "Size|Size on the paper:|Keep &aspect ratio"},
    {"SaveQuestion",
     [](EnglishWindow &w) {
         w.MakeUnsavedChange();
         QStringList seen;
         TModalScript script;
         script.On<QMessageBox>([&seen](QMessageBox *box) {
             QStringList buttons;
             for (QAbstractButton *b : box->buttons())
                 buttons << b->text();
             // In this sort "&" comes before letters, which gives &No, &Yes, Cancel.
             buttons.sort(); // the style decides their order
             seen << box->text() << buttons;
             box->reject();
         });
         w.Form->ClearBtnClick();
         return seen.join(QLatin1Char('|'));
     },
     "Save sheet?|&No|&Yes|Cancel"},
    // The libraries' texts as the window shows them.
    {"DamagedSheetTold",
     [](EnglishWindow &w) {
         const QString file = w.Dir.filePath(QStringLiteral("kaputt.mzb"));
         QFile f(file);
         if (!f.open(QIODevice::WriteOnly) || f.write("[Frame01]\nName=/a.eps\nBBox=1\n") < 0)
             return QStringLiteral("cannot write ") + file;
         // Closed before loading, so that the buffered bytes are in the file when the window reads
         // it.
         f.close();
         QStringList seen;
         TModalScript script;
         script.On<QMessageBox>([&seen](QMessageBox *box) {
             seen << box->text();
             box->accept();
         });
         w.Form->LoadDataListClick(file);
         // The temporary folder has another name in each run, so the path is replaced by a fixed
         // word before comparing.
         return seen.join(QLatin1Char('|')).replace(file, QStringLiteral("FILE"));
     },
     "Damaged sheet file, the number of frames (Count) is missing: FILE"},
    {"CustomPaperInTheStatusBar",
     [](EnglishWindow &w) {
         w.OpenSavedWith([](TSheet &sheet) { sheet.PaperFormat = piUser; });
         // The panel is as wide as its text: none of it cut off.
         QFont bold = w.Form->FormatPanel->font();
         bold.setBold(true);
         // Measured in bold, the wider style, plus six pixels. A panel narrower than that yields
         // "cut off" and fails the case.
         const int needed = QFontMetrics(bold).horizontalAdvance(w.Form->FormatPanel->text()) + 6;
         return w.Form->FormatPanel->width() >= needed ? w.Form->FormatPanel->text() : QStringLiteral("cut off");
     },
     "Paper: custom"},
    {"VersionInTheTitle", [](EnglishWindow &w) { return w.Form->windowTitle().section(QStringLiteral(" ["), 0, 0); },
     "Kartavo (version 3.3.1)"},
    {"OneBoxSelected", [](EnglishWindow &w) { return w.SelectionShown({0}); }, "1 box selected, 4.00 x 2.00 cm"},
    {"TwoBoxesSelected", [](EnglishWindow &w) { return w.SelectionShown({1, 0}); }, "2 boxes selected, 8.00 x 7.00 cm"},
    {"OutputTarget", [](EnglishWindow &w) { return w.Form->TargetPanel->text(); }, " Output to LPT3"},
    {"PortNotAssigned",
     [](EnglishWindow &w) {
         // An empty value leaves LPT3 without a printer, which both the dialog's button and the
         // message then have to say.
         w.WriteSetting(QStringLiteral("Ports"), QStringLiteral("LPT3"), QString());
         return w.Print(false);
     },
     "to printer LPT3 (not assigned)|No printer set up for LPT3: the port is not assigned.\n"
     "Choose a printer under Settings → Printer → Port mapping …"},
    {"FileWritten",
     [](EnglishWindow &w) {
         w.Form->SetJobFile(QStringLiteral("blatt.ps"));
         w.Print(true);
         // The byte count grouped in English (a job is some thousand bytes).
         const QString job = w.Path(QStringLiteral("blatt.ps"));
         // Path and size differ between runs and are replaced by JOB and N. The size is looked up
         // in its English form, 12345 as "12,345", so a count grouped in another way stays in the
         // text and fails the comparison.
         return w.Form->JobPanel->text()
             .replace(job, QStringLiteral("JOB"))
             .replace(QLocale(QLocale::English).toString(QFileInfo(job).size()), QStringLiteral("N"));
     },
     "PostScript file written: JOB (N bytes)"},
    {"Help",
     [](EnglishWindow &w) {
         // The program runs as a process of its own, which the fixture's translations do not
         // reach, hence --lang en. Its settings folder is moved into the test's folder to keep the
         // user's own settings out of the result.
         QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
         env.insert(QStringLiteral("XDG_CONFIG_HOME"), w.Dir.filePath(QStringLiteral("config")));
         QProcess p;
         p.setProcessEnvironment(env);
         p.start(QStringLiteral(KARTAVO_BINARY_DIR "/src/app/montavo"), {QStringLiteral("--lang"), QStringLiteral("en"),
                                                                           QStringLiteral("--help")});
         // Also false when the program could not be started, so a missing binary ends up here too.
         if (!p.waitForFinished(30000))
             return QStringLiteral("montavo did not end");
         // Only the first line is compared; the option list below it may change freely.
         return QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
     },
     "Usage: montavo [OPTION] [FILE ...]"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, EnglishText, ::testing::ValuesIn(EnglishTable),
                         [](const ::testing::TestParamInfo<TEnglishCase> &info) { return info.param.name; });

} // namespace
