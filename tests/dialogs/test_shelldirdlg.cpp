/*
 * Covers folder deletion and the folder chooser built around it, working on real trees inside
 * temporary directories. DeleteDirTree is tested by itself, with a replaceable remover that can
 * refuse a file. The chooser is tested through its tree, buttons, context menu and input box, and
 * Execute hands the folder back with a trailing delimiter. Nested modal windows are handled by
 * registering each action before the step that opens its window, while MessageCloser dismisses
 * plain message boxes. Tests that redirect environment variables restore them at the end.
 */
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QInputDialog>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "WhenShown.h"

#include "controls/HListBox.h"
#include "util/PathUtils.h"
#include "dialogs/SelectDlg.h"
#include "dialogs/ShellDirDlg.h"

namespace {

// Closes every message box that opens while it lives, keeping its text.
struct MessageCloser
{
    QStringList Seen;
    QTimer Timer;
    MessageCloser()
    {
        Timer.setInterval(5);
        // A modal box runs its own event loop, in which this timer goes on firing, so the box is
        // found and closed although the code that opened it is still waiting.
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            auto *d = qobject_cast<QDialog *>(w);
            // The dialogs under test are modal as well and must stay open for their own actions.
            if (!d || qobject_cast<TShellDirDialog *>(d) || qobject_cast<TSelectDialog *>(d))
                return;
            QStringList texts;
            for (QLabel *l : d->findChildren<QLabel *>())
                texts << l->text();
            Seen << texts.join('\n');
            // The label texts are stored first; done then ends the box's loop as if it had been
            // confirmed.
            d->done(QDialog::Accepted);
        });
        Timer.start();
    }
};

// ASSERT_TRUE returns from the function at once and therefore needs a void one. MakeTree returns a
// path and has to use EXPECT_TRUE.
void WriteFile(const QString &path, const QByteArray &data = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// base/ with a/ and a/b/, five files, one of them read-only.
QString MakeTree(const QString &root)
{
    const QString base = root + "/base";
    EXPECT_TRUE(QDir().mkpath(base + "/a/b"));
    WriteFile(base + "/1.eps");
    // The leading dot makes the file hidden on Unix; a listing that leaves out hidden files would
    // miss it and the folder could not be removed.
    WriteFile(base + "/.versteckt");
    WriteFile(base + "/a/2.eps");
    WriteFile(base + "/a/b/3.eps");
    WriteFile(base + "/a/b/schreibgeschützt.eps");
    QFile::setPermissions(base + "/a/b/schreibgeschützt.eps", QFile::ReadOwner | QFile::ReadUser);
    return base;
}

} // namespace

TEST(DeleteDirTree, CountsAndKeepsWhatCouldNotGo)
{
    struct Case {
        const char *name;
        bool deleteBase;
        QString failing; // file name the remover refuses, empty for none
        int errors, files, dirs;
        QStringList remaining; // relative to base; "." is base itself
    };
    // With the base, a and b there are 3 folders, or 2 when the base stays. If "3.eps" is refused,
    // 4 files go but no folder does, since b, a and the base all still contain it.
    const std::vector<Case> cases = {
        {"everything, read-only file too", true, {}, 0, 5, 3, {}},
        {"keep the base", false, {}, 0, 5, 2, {"."}},
        {"a file that cannot go keeps its folders", true, "3.eps", 1, 4, 0,
         {".", "a", "a/b", "a/b/3.eps"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QString base = MakeTree(tmp.path());
        int errors = 0, files = 0, dirs = 0;
        // The last argument replaces the step that removes a file. Returning false makes the file
        // count as an error.
        DeleteDirTree(base, QString(), c.deleteBase, errors, files, dirs, [&](const QString &p) {
            if (!c.failing.isEmpty() && QFileInfo(p).fileName() == c.failing)
                return false;
            // Write permission is added before removal, so the read-only file counts as deleted
            // like the others.
            QFile::setPermissions(p, QFile::permissions(p) | QFile::WriteOwner);
            return QFile::remove(p);
        });
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(dirs, c.dirs);
        QStringList remaining;
        if (QFileInfo::exists(base))
            remaining << ".";
        // Hidden entries are included, so a leftover dot file would show up in the comparison.
        QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            remaining << QDir(base).relativeFilePath(it.next());
        // The iterator promises no particular order; sorting makes the lists comparable.
        remaining.sort();
        EXPECT_EQ(remaining, c.remaining);
    }
}

TEST(DeleteDirTree, LinkedFolderGoesWithoutItsTarget)
{
    QTemporaryDir tmp;
    const QString base = MakeTree(tmp.path());
    const QString outside = tmp.path() + "/draussen";
    ASSERT_TRUE(QDir().mkpath(outside));
    WriteFile(outside + "/bleibt.eps");
    // On Unix this creates a symbolic link. Walking through it would delete "bleibt.eps" outside
    // the tree, so the link itself has to be removed instead.
    ASSERT_TRUE(QFile::link(outside, base + "/a/verweis"));
    int errors = 0, files = 0, dirs = 0;
    DeleteDirTree(base, QString(), true, errors, files, dirs);
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(QFileInfo::exists(base));
    EXPECT_TRUE(QFileInfo::exists(outside + "/bleibt.eps"));
}

TEST(ShellDirDialog, DeleteForGoodAndToTheTrash)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    TShellDirDialog dlg;

    const QString base = MakeTree(tmp.path());
    // The second argument is the index of the chosen button: 0 deletes for good and 1 moves to the
    // trash.
    TDeleteOutcome out = dlg.DeleteDir(base, 0);
    EXPECT_TRUE(out.Ok);
    EXPECT_EQ(out.Message, "3 Verzeichnisse mit 5 Dateien gelöscht!");
    EXPECT_FALSE(QFileInfo::exists(base));

    // A folder that does not exist is no success for the trash.
    out = dlg.DeleteDir(tmp.path() + "/fehlt", 1);
    EXPECT_FALSE(out.Ok);
    EXPECT_EQ(out.Message, "Fehler beim Löschen des Verzeichnisses:\r\n" + tmp.path() + "/fehlt!");

    // The trash lives in the temporary folder: home and data folder point there.
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(tmp.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + "/data"));
    const QString again = MakeTree(tmp.path());
    // The delete command may report its result in a message box; the closer keeps that from
    // blocking the test.
    MessageCloser closer;
    ASSERT_TRUE(dlg.SetTreePath(again));
    dlg.show();
    WhenShown<TSelectDialog>([](TSelectDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Verzeichnis löschen");
        EXPECT_TRUE(d->lbCaption->text().startsWith("Lösche \""));
        EXPECT_TRUE(d->lbCaption->font().bold());
        ASSERT_EQ(d->Buttons.size(), 3);
        EXPECT_EQ(d->Buttons[0]->text(), "Endgültig");
        EXPECT_EQ(d->Buttons[1]->text(), "In Papierkorb");
        EXPECT_EQ(d->Buttons[2]->text(), "Abbrechen");
        // The focus starts on the closing button, so pressing Enter without thought deletes
        // nothing.
        EXPECT_EQ(d->focusWidget(), d->Buttons[2]);
        d->Buttons[1]->click();
    });
    dlg.itmDeleteClick();
    qputenv("HOME", oldHome);
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed again instead of being written back.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
    EXPECT_FALSE(QFileInfo::exists(again));
    // The desktop trash keeps the moved folder under its own name in Trash/files, with its content
    // intact.
    EXPECT_TRUE(QFileInfo::exists(tmp.path() + "/data/Trash/files/base/a/b/3.eps"));
    // The up command ran first: the tree shows the folder above.
    EXPECT_EQ(dlg.TreePath(), tmp.path());
}

TEST(ShellDirDialog, NewFolderOfTwoLevels)
{
    QTemporaryDir tmp;
    TShellDirDialog dlg;
    ASSERT_TRUE(dlg.SetTreePath(tmp.path()));
    // An empty string means success; otherwise the message for the user comes back. Both levels
    // are created in one call, and the tree then moves to the new folder.
    EXPECT_EQ(dlg.CreateSubDir("eins/zwei"), QString());
    EXPECT_TRUE(QFileInfo(tmp.path() + "/eins/zwei").isDir());
    EXPECT_EQ(dlg.TreePath(), tmp.path() + "/eins/zwei");

    // A name that cannot be a folder: a file of that name is in the way.
    WriteFile(tmp.path() + "/eins/zwei/datei");
    EXPECT_EQ(dlg.CreateSubDir("datei/drei"),
              "Verzeichnis:\r\n" + tmp.path() + "/eins/zwei/datei/drei\r\nkonnte nicht erstellt werden!");

    // Through the input box.
    WhenShown<QInputDialog>([&](QInputDialog *d) {
        // The box's title shows the parent folder, which is the one the previous step selected.
        // The failed attempt has not moved the tree.
        EXPECT_EQ(d->windowTitle(), tmp.path() + "/eins/zwei");
        EXPECT_EQ(d->labelText(), "Neues Unterverzeichnis:");
        d->setTextValue("drei");
        d->accept();
    });
    dlg.spbNewClick();
    EXPECT_EQ(dlg.TreePath(), tmp.path() + "/eins/zwei/drei");
    EXPECT_TRUE(QFileInfo(tmp.path() + "/eins/zwei/drei").isDir());
}

TEST(ShellDirDialog, EnterInTheContextMenuRunsTheCommandNotOk)
{
    QTemporaryDir tmp;
    TShellDirDialog dlg;
    bool menuWasOpen = false, stillOpenAfterMenu = false;
    // Three windows open inside one another: the chooser, its menu and the input box. Each inner
    // action is registered before the signal or key that opens its window.
    WhenShown<TShellDirDialog>([&](TShellDirDialog *d) {
        WhenShown<QMenu>([&](QMenu *menu) {
            menuWasOpen = true;
            WhenShown<QInputDialog>([](QInputDialog *input) {
                input->setTextValue("aus dem Menü");
                input->accept();
            });
            QTest::keyClick(menu, Qt::Key_Down);
            // The first Down key selects the create command, so Return must trigger that and not
            // the chooser's OK button.
            EXPECT_EQ(menu->activeAction(), d->itmCreate);
            QTest::keyClick(menu, Qt::Key_Return);
            EXPECT_FALSE(menu->isVisible());
            if (menu->isVisible())
                menu->close(); // so that a fault fails instead of hanging
        });
        // A right click on the selected folder opens the menu.
        const QRect r = d->ShellTreeView->visualRect(d->ShellTreeView->currentIndex());
        emit d->ShellTreeView->customContextMenuRequested(r.center());
        // Had Return reached the chooser, it would be closed by now.
        stillOpenAfterMenu = d->isVisible();
        d->btbCancel->click();
    });
    QString dir = tmp.path();
    EXPECT_FALSE(dlg.Execute("Verzeichnis mit EPS-Dateien", false, true, false, {}, dir));
    EXPECT_TRUE(menuWasOpen);
    EXPECT_TRUE(stillOpenAfterMenu);
    // Cancel leaves the caller's folder alone, even though the menu command has already created a
    // new one on disk.
    EXPECT_EQ(dir, tmp.path());
    EXPECT_TRUE(QFileInfo(tmp.path() + "/aus dem Menü").isDir());
}

TEST(ShellDirDialog, ExecuteReturnsTheFolderWithATrailingDelimiter)
{
    QTemporaryDir tmp;
    const QString start = tmp.path() + "/eps";
    ASSERT_TRUE(QDir().mkpath(start));
    struct Case {
        const char *name;
        // Without a home folder the home button is hidden; with one, its tooltip names the folder.
        QString dir, home;
        std::function<void(TShellDirDialog *)> act;
        bool ok;
        QString result;
    };
    const std::vector<Case> cases = {
        {"OK", start, {}, [](TShellDirDialog *d) { d->btbOK->click(); }, true, start + "/"},
        {"Enter from the tree", start, {}, [](TShellDirDialog *d) { QTest::keyClick(d->ShellTreeView, Qt::Key_Return); },
         true, start + "/"},
        {"root", "/", {}, [](TShellDirDialog *d) { d->btbOK->click(); }, true, "/"},
        {"typed folder", start, {},
         [&](TShellDirDialog *d) {
             // The text in the box wins over the folder selected in the tree.
             d->cbxSelectedDir->setEditText(tmp.path());
             d->btbOK->click();
         },
         true, tmp.path() + "/"},
        {"up", start, {}, [](TShellDirDialog *d) { d->spbUp->click(); d->btbOK->click(); }, true, tmp.path() + "/"},
        {"network path starts at home", "//server/freigabe", start, [](TShellDirDialog *d) { d->btbOK->click(); },
         true, start + "/"},
        {"missing folder starts at the documents", tmp.path() + "/fehlt", start,
         [](TShellDirDialog *d) { d->btbOK->click(); }, true, GetKnownFolder(csidlPersonal) + "/"},
        {"cancel", start, {}, [](TShellDirDialog *d) { d->btbCancel->click(); }, false, "unverändert"},
    };
    // One dialog serves all cases, because the history has to build up across them. The start
    // folder is confirmed three times and the temporary folder twice, yet both may appear once,
    // and without the added delimiter.
    TShellDirDialog dlg;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new closer per case starts with an empty list, so the network case can demand exactly
        // one message.
        MessageCloser closer;
        QString dir = c.ok ? c.dir : "unverändert";
        if (!c.ok)
            dir = "unverändert";
        WhenShown<TShellDirDialog>([&](TShellDirDialog *d) {
            EXPECT_EQ(d->windowTitle(), "Verzeichnis mit EPS-Dateien");
            EXPECT_EQ(d->spbHome->isVisible(), !c.home.isEmpty());
            if (!c.home.isEmpty()) {
                EXPECT_EQ(d->spbHome->toolTip(), "Standard: " + c.home);
            }
            // No network neighbourhood is offered.
            for (const QToolButton *b : d->findChildren<QToolButton *>()) {
                EXPECT_FALSE(b->isVisible() && b->text() == "Netzwerk");
            }
            c.act(d);
        });
        const QString in = c.ok ? c.dir : c.dir;
        dir = in;
        const bool ok = dlg.Execute("Verzeichnis mit EPS-Dateien", false, true, false, c.home, dir);
        EXPECT_EQ(ok, c.ok);
        // The delimiter is added on confirmation; after Cancel the caller's string must be
        // unchanged.
        EXPECT_EQ(dir, c.ok ? c.result : in);
        if (QString(c.name).startsWith("network")) {
            EXPECT_EQ(closer.Seen.size(), 1);
        }
    }
    // Every confirmed folder is in the history once, in the order of choosing.
    EXPECT_EQ(dlg.History(), (QStringList{start, "/", tmp.path(), GetKnownFolder(csidlPersonal)}));
}

TEST(ShellDirDialog, FileViewWidensAndNarrows)
{
    QTemporaryDir tmp;
    WriteFile(tmp.path() + "/bild.eps");
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/unter"));
    TShellDirDialog dlg;
    dlg.Prepare("T", false, true, false, {}, tmp.path());
    dlg.show();
    const int narrow = dlg.width();
    dlg.cbxFiles->setChecked(true);
    const int wide = dlg.width();
    // Switching the file view on widens the window instead of taking the space from the tree.
    EXPECT_GT(wide, narrow + 300);
    EXPECT_TRUE(dlg.PanelRight->isVisible());
    dlg.cbxFiles->setChecked(false);
    EXPECT_NEAR(dlg.width(), narrow, 4);
    EXPECT_EQ(dlg.width(), dlg.PanelLeft->width());
    EXPECT_FALSE(dlg.PanelRight->isVisible());

    // Without file view the check box is not offered.
    dlg.hide();
    // The third argument decides whether a file view is offered; the box and the right panel both
    // depend on it.
    dlg.Prepare("T", false, false, false, {}, tmp.path());
    EXPECT_TRUE(dlg.cbxFiles->isHidden());
    EXPECT_TRUE(dlg.PanelRight->isHidden());
}

struct TColumnCase
{
    const char *Name;
    int Width, XWidth;
    std::array<int, 4> Expected; // all zero: only that the four fit
};

void PrintTo(const TColumnCase &c, std::ostream *os) { *os << c.Name; }

class FileListColumns : public ::testing::TestWithParam<TColumnCase>
{
};

TEST_P(FileListColumns, FitThePanel)
{
    const TColumnCase &c = GetParam();
    const std::array<int, 4> w = FileListColumnWidths(c.Width, c.XWidth);
    // The "NoPanel" case skips this comparison too, because its expected widths are all zero. The
    // checks below still force the result: no width may be negative and their sum may not exceed
    // 0.
    if (c.Expected != std::array<int, 4>{}) {
        EXPECT_EQ(w, c.Expected);
    }
    EXPECT_LE(w[0] + w[1] + w[2] + w[3], std::max(0, c.Width));
    // Each column keeps a share wherever there is room for a few letters.
    for (int col = 0; col < 4; ++col) {
        EXPECT_GE(w[col], 0);
        // Below 60 units a column may shrink to nothing; from there on all four must stay visible.
        if (c.Width >= 60 * c.XWidth) {
            EXPECT_GT(w[col], 0);
        }
    }
}

// For the wide panel, 800 / 8 gives 100 units; less 12, 15, 17 and 4 that leaves 52 for the name.
// At 64 units the same sum leaves 16.
const TColumnCase ColumnTable[] = {
    // Wide: the name takes what the three others (12, 15, 17 X) and 4 X leave.
    {"WidePanel", 800, 8, {52 * 8, 12 * 8, 15 * 8, 17 * 8}},
    {"JustWideEnough", 64 * 10, 10, {16 * 10, 12 * 10, 15 * 10, 17 * 10}},
    // The panel's default width in a large font: all four shrink to fit.
    {"DefaultPanelLargeFont", 390, 11, {}},
    {"DefaultPanelSmallFont", 390, 7, {}},
    {"TinyPanel", 30, 9, {}},
    {"NoPanel", 0, 9, {0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(ShellDirDialog, FileListColumns, ::testing::ValuesIn(ColumnTable),
                         [](const ::testing::TestParamInfo<TColumnCase> &info) { return std::string(info.param.Name); });

TEST(ShellDirDialog, FileListColumnsFitTheShownPanel)
{
    QTemporaryDir tmp;
    WriteFile(tmp.path() + "/bild.eps");
    TShellDirDialog dlg;
    // The larger font is set before Prepare, so the column widths are worked out with it and not
    // with the default one.
    QFont big = dlg.font();
    big.setPointSize(14);
    dlg.setFont(big);
    dlg.cbxFiles->setChecked(true);
    dlg.Prepare("T", false, true, false, {}, tmp.path());
    dlg.show();
    ASSERT_TRUE(dlg.PanelRight->isVisible());
    QHeaderView *header = dlg.ShellListView->header();
    // Position plus size gives the right edge of the fourth column. It must lie within the
    // viewport, or the list would need scrolling sideways.
    const int last = header->sectionPosition(3) + header->sectionSize(3);
    EXPECT_LE(last, dlg.ShellListView->viewport()->width());
    EXPECT_GT(header->sectionSize(3), 0);
    EXPECT_LT(header->sectionPosition(3), dlg.ShellListView->viewport()->width());
}

TEST(ShellDirDialog, StartFolderStaysInViewWhileTheTreeLoads)
{
    // Many folders that sort before the start folder, read after it was chosen.
    QTemporaryDir tmp;
    // The numbers are padded to three digits, a000 to a299, so all 300 names sort before "zzz" and
    // push it down as they arrive.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(QDir(tmp.path()).mkdir(QString("a%1").arg(i, 3, 10, QChar('0'))));
    const QString start = tmp.path() + "/zzz";
    ASSERT_TRUE(QDir().mkpath(start + "/unten"));
    TShellDirDialog dlg;
    dlg.resize(500, 400);
    auto *model = dlg.ShellTreeView->model();
    // The tree shows a proxy model; the signal for a finished folder comes from the file system
    // model beneath it.
    auto *files = qobject_cast<QFileSystemModel *>(qobject_cast<QAbstractProxyModel *>(model)->sourceModel());
    ASSERT_NE(files, nullptr);
    // The spy is set up before Execute, so folders read while the dialog opens are counted as
    // well.
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    bool inView = false;
    QString shown;
    WhenShown<TShellDirDialog>([&](TShellDirDialog *d) {
        // Wait until every folder on the way down to the start folder has been read.
        QStringList waiting;
        // The path of "/" is "/" again, so the climb has to stop there; the root is added
        // separately.
        for (QString p = tmp.path(); !p.isEmpty() && p != "/"; p = QFileInfo(p).path())
            waiting << p;
        waiting << "/";
        // Takes the folders reported so far off the waiting list and empties the spy, so that the
        // next wait deals with new reports.
        const auto seen = [&] {
            for (const QList<QVariant> &args : loaded)
                waiting.removeAll(args.at(0).toString());
            loaded.clear();
            return waiting.isEmpty();
        };
        // wait returns false when no signal arrives in time. That ends the loop, and the check
        // below fails instead of the test hanging.
        while (!seen() && loaded.wait())
            ;
        EXPECT_EQ(waiting, QStringList());
        // The last rows arrive in batches after the folder was read, and the dialog
        // answers each with a queued scroll: on a busy machine that takes a while.
        const auto settled = [&] {
            // Both conditions must hold together: all 301 rows, that is 300 plus the start folder,
            // are present and the selected one is in view. Checking too early would pass before
            // the late rows push it away.
            const QModelIndex cur = d->ShellTreeView->currentIndex();
            shown = cur.data().toString();
            inView = d->ShellTreeView->viewport()->rect().intersects(d->ShellTreeView->visualRect(cur));
            return model->rowCount(cur.parent()) >= 301 && inView;
        };
        EXPECT_TRUE(QTest::qWaitFor(settled, 10000)) << "the start folder is out of view once the tree has loaded";
        EXPECT_GE(model->rowCount(d->ShellTreeView->currentIndex().parent()), 301);
        d->btbCancel->click();
    });
    QString dir = start;
    EXPECT_FALSE(dlg.Execute("T", false, false, false, {}, dir));
    EXPECT_EQ(shown, "zzz");
    EXPECT_TRUE(inView);
}

TEST(ShellDirDialog, DesktopButtonOffWithoutADesktopFolder)
{
    QTemporaryDir home;
    // Both variables influence where Qt looks for the desktop folder. They point into an empty
    // directory, so that the real user's desktop is not found.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    const QString start = home.path() + "/eps";
    ASSERT_TRUE(QDir().mkpath(start));
    TShellDirDialog dlg;
    dlg.Prepare("T", false, false, false, {}, start);
    dlg.show();
    EXPECT_FALSE(dlg.spbDesktop->isEnabled());
    // Even asked directly, a missing root leaves the tree as it was.
    dlg.spbDesktopClick();
    EXPECT_EQ(dlg.TreePath(), start);
    // The tree must still have rows under its root; an invalid root would leave it empty or show
    // another level.
    EXPECT_GT(dlg.ShellTreeView->model()->rowCount(dlg.ShellTreeView->rootIndex()), 0);
    dlg.hide();

    ASSERT_TRUE(QDir(home.path()).mkdir("Desktop"));
    // The folder was created while the dialog was hidden; showing it again has to bring the button
    // up to date.
    dlg.show();
    EXPECT_TRUE(dlg.spbDesktop->isEnabled());
    dlg.spbDesktop->click();
    EXPECT_EQ(dlg.RootPath(), home.path() + "/Desktop");
    dlg.hide();
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
