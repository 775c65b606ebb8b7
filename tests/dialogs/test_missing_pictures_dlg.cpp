// The list of missing pictures: what it lists and what each choice hands on.
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "WhenShown.h"
#include "dialogs/MissingPicturesDlg.h"

namespace {

// Chooses Path in the next file dialog of that object name.
void ChooseInFileDialog(const QString &ObjectName, const QString &Path, QStringList &Seen)
{
    // Each dialog adds three entries to Seen: object name, title and starting folder. A dialog
    // with another name is rejected, so that the click that opened it returns and the test can
    // fail instead of hanging.
    WhenShown<QFileDialog>([ObjectName, Path, &Seen](QFileDialog *d) {
        Seen << d->objectName() << d->windowTitle() << d->directory().absolutePath();
        if (d->objectName() != ObjectName) {
            d->reject();
            return;
        }
        d->selectFile(Path);
        // accept is protected in QFileDialog, so it is reached through the meta-object. Queued, it
        // runs after this callback has returned to the event loop.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
}

TEST(MissingPicturesDialog, HandsOnTheFolderOrTheFileChosen)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("neu"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/plot-v2.eps");
    QFile(file).open(QIODevice::WriteOnly);

    TMissingPicturesDialog d;
    const QStringList names{QStringLiteral("/alt/a.eps"), QStringLiteral("/alt/figures/plot.eps")};
    d.ShowMissing(names, dir.path(), QStringLiteral("EPS (*.eps)"));
    d.show();
    ASSERT_EQ(d.lbMissing->count(), 2);
    EXPECT_EQ(d.lbMissing->item(1)->text(), names.at(1));
    EXPECT_TRUE(d.SearchBtn->isEnabled());

    // The spy has to exist before the click, as it records just the signals sent after its
    // construction.
    QSignalSpy folders(&d, &TMissingPicturesDialog::folderChosen);
    QStringList seen;
    ChooseInFileDialog(QStringLiteral("RelinkFolderDialog"), folder, seen);
    d.SearchBtn->click();
    ASSERT_EQ(folders.count(), 1);
    EXPECT_EQ(folders.at(0).at(0).toString(), folder);
    EXPECT_EQ(seen.value(2), dir.path()) << "the folder dialog starts where it was told";

    QSignalSpy files(&d, &TMissingPicturesDialog::fileChosen);
    // The signal carries the selected entry first and its replacement second, so row 1 must come
    // back as names.at(1).
    d.lbMissing->setCurrentRow(1);
    ChooseInFileDialog(QStringLiteral("RelinkFileDialog"), file, seen);
    d.FileBtn->click();
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.at(0).at(0).toString(), names.at(1));
    EXPECT_EQ(files.at(0).at(1).toString(), file);
    // The second dialog's entries start at index 3, which puts its title at 4. The title shows the
    // bare file name, not the whole path.
    EXPECT_EQ(seen.value(4), QStringLiteral("Datei für plot.eps"));

    // A cancelled dialog chooses nothing.
    WhenShown<QFileDialog>([](QFileDialog *f) { f->reject(); });
    d.SearchBtn->click();
    EXPECT_EQ(folders.count(), 1);

    d.ShowOutcome(QStringLiteral("Alle 2 fehlenden Bilder wurden gefunden."));
    // An empty list disables both buttons but must not wipe the outcome text set just before.
    d.ShowMissing({}, dir.path(), QString());
    EXPECT_EQ(d.lbMissing->count(), 0);
    EXPECT_FALSE(d.SearchBtn->isEnabled());
    EXPECT_FALSE(d.FileBtn->isEnabled());
    EXPECT_EQ(d.lblOutcome->text(), QStringLiteral("Alle 2 fehlenden Bilder wurden gefunden."));
}

} // namespace
