// The picture watcher and folders that come and go: a picture whose folder is not
// there yet is seen once a program makes the folder and writes it, however deep.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "preview/PictureWatcher.h"
#include "preview/PreviewService.h"

namespace {

void Write(const QString &file, const QByteArray &data)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(data);
}

struct TFolderCase
{
    const char *Name;
    const char *Picture; // below the test's folder; "a/..." does not exist at first
    // Makes the picture's folder and writes it, maybe in steps from the event loop.
    std::function<void(const QString &Root, const QString &File)> Make;
};

void PrintTo(const TFolderCase &c, std::ostream *os) { *os << c.Name; }

class WatchedFolders : public ::testing::TestWithParam<TFolderCase>
{
};

TEST_P(WatchedFolders, APictureInAFolderMadeLaterIsSeen)
{
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    TPreviewService service;
    TPictureWatcher watcher(service);
    const QString file = dir.filePath(QString::fromUtf8(GetParam().Picture));
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath()));
    watcher.Watch({file});
    QSignalSpy spy(&watcher, &TPictureWatcher::pictureChanged);

    GetParam().Make(dir.path(), file);
    ASSERT_TRUE(spy.wait(20000)) << "the new picture was not seen";
    EXPECT_EQ(spy.at(0).at(0).toString(), file);

    // Once it is there, its own folder is watched: a change is seen as for any picture.
    spy.clear();
    Write(file + QStringLiteral(".neu"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 20\n");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".neu"), file));
    ASSERT_TRUE(spy.wait(20000)) << "a change after the folder was made was not seen";
    EXPECT_EQ(spy.at(0).at(0).toString(), file);
    qunsetenv("XDG_CACHE_HOME");
}

const QByteArray Eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n";

void AtOnce(const QString &, const QString &file)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    Write(file, Eps);
}

// A folder at a time, each after the watcher had time to follow the one before.
void StepByStep(const QString &root, const QString &file)
{
    const QStringList parts = QDir(root).relativeFilePath(QFileInfo(file).absolutePath()).split(QLatin1Char('/'));
    auto step = std::make_shared<int>(0);
    auto timer = new QTimer;
    timer->setInterval(60);
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (*step < parts.size()) {
            QDir(root).mkpath(parts.mid(0, ++*step).join(QLatin1Char('/')));
            return;
        }
        timer->stop();
        timer->deleteLater();
        Write(file, Eps);
    });
    timer->start();
}

// The folder made and removed again before it is made for good.
void MadeTwice(const QString &root, const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    QTimer::singleShot(80, [=] {
        QDir(root + QStringLiteral("/a")).removeRecursively();
        QTimer::singleShot(80, [=] {
            QDir().mkpath(folder);
            Write(file, Eps);
        });
    });
}

const TFolderCase FolderTable[] = {
    {"MadeAtOnce", "a/b/c/plot.eps", AtOnce},
    {"MadeAFolderAtATime", "a/b/c/plot.eps", StepByStep},
    {"MadeRemovedAndMadeAgain", "a/plot.eps", MadeTwice},
};

INSTANTIATE_TEST_SUITE_P(Folders, WatchedFolders, ::testing::ValuesIn(FolderTable),
                         [](const ::testing::TestParamInfo<TFolderCase> &info) { return std::string(info.param.Name); });

} // namespace
