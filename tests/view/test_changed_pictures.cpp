// Pictures changed on disk while the sheet is shown: each way a program writes a
// file makes the box show the new picture without a click, and a picture beside it
// that did not change is left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "EpsFixtures.h"
#include "view/SheetView.h"

namespace {

// Three steps of 255 are allowed in each channel for rounding on the way to the screen: (252, 3,
// 0) still passes for red, (251, 0, 0) does not.
bool Near(const QColor &c, const QColor &want)
{
    return std::abs(c.red() - want.red()) <= 3 && std::abs(c.green() - want.green()) <= 3
        && std::abs(c.blue() - want.blue()) <= 3;
}

struct TChangeCase
{
    const char *Name;
    // Writes Data over File; Done is called once the file is whole.
    std::function<void(const QString &File, const QByteArray &Data, std::function<void()> Done)> Write;
};

void PrintTo(const TChangeCase &c, std::ostream *os) { *os << c.Name; }

class ChangedPictures : public ::testing::TestWithParam<TChangeCase>
{
};

TEST_P(ChangedPictures, AreShownAnew)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    // Set before the view is built, so that a cache under this directory starts empty and goes
    // with the test.
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    TSheet sheet;
    sheet.QuerFormat = false;
    TSheetView view(sheet, nullptr, nullptr);
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // An 85 pt square is 85 / 28.35, about 3.0 cm, so a box at (3, 10) reaches to about (6, 13).
    // The returned path is what the signals are compared with at the end.
    auto add = [&](const QString &name, TFPoint orig) {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(file, SquareEps(0, 0, 85, 85, Qt::red)));
        auto box = std::make_unique<TEPSBox>(TFPoint{3.0, 3.0});
        box->BoxTyp = btBoundingBox;
        box->PSBoxName = file;
        box->Orig = orig;
        box->Size = TFPoint{85 / 28.35, 85 / 28.35};
        sheet.EPSList.Add(file, std::move(box));
        return file;
    };
    const QString changed = add(QStringLiteral("plot.eps"), {3, 10});
    const QString other = add(QStringLiteral("other.eps"), {10, 10});
    auto colourAt = [&](TFPoint at) {
        QPoint p;
        view.SheetToScreen(p, at.X, at.Y);
        return view.Image().pixelColor(p);
    };
    const TFPoint inChanged{4.5, 11.5}, inOther{11.5, 11.5};
    view.Invalidate();
    // Both boxes must show red before the write; otherwise blue could come from the first load and
    // prove nothing about a change on disk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Near(colourAt(inChanged), Qt::red) && Near(colourAt(inOther), Qt::red); },
                                60000));

    QSignalSpy spy(&view.PictureWatcher(), &TPictureWatcher::pictureChanged);
    bool whole = false;
    GetParam().Write(changed, SquareEps(0, 0, 85, 85, Qt::blue), [&whole] { whole = true; });
    // The wait runs the event loop, which the slow writer's timer needs. Blue from a file still
    // being written does not count, hence whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return whole && Near(colourAt(inChanged), Qt::blue); }, 60000))
        << "the box still shows " << colourAt(inChanged).name().toStdString();
    QPoint p;
    view.SheetToScreen(p, inChanged.X, inChanged.Y);
    // A try at a half-written file must leave no message on the box once the whole picture is
    // shown.
    EXPECT_TRUE(view.BoxPictures().MessageAt(p).isEmpty()) << view.BoxPictures().MessageAt(p).toStdString();
    EXPECT_TRUE(Near(colourAt(inOther), Qt::red));
    // How many signals come is left open, but each must name the changed file.
    for (const QList<QVariant> &signal : spy)
        EXPECT_EQ(signal.value(0).toString(), changed);
    qunsetenv("XDG_CACHE_HOME");
}

void InPlace(const QString &file, const QByteArray &data, std::function<void()> done)
{
    ASSERT_TRUE(WriteBytes(file, data));
    done();
}

// As most programs save: a new file beside the old one, renamed over it.
void ByRename(const QString &file, const QByteArray &data, std::function<void()> done)
{
    const QString temp = file + QStringLiteral(".neu");
    ASSERT_TRUE(WriteBytes(temp, data));
    // The path now names another file, so a watch bound to the old one would learn of no later
    // write.
    ASSERT_EQ(std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()), 0);
    done();
}

// A slow writer: a few bytes at a time from the event loop, the file open all along.
void InPieces(const QString &file, const QByteArray &data, std::function<void()> done)
{
    // File and position are shared with the timer's lambda, which outlives this call.
    auto out = std::make_shared<QFile>(file);
    ASSERT_TRUE(out->open(QIODevice::WriteOnly | QIODevice::Truncate));
    auto timer = new QTimer;
    timer->setInterval(40);
    auto at = std::make_shared<int>(0);
    // A 300 byte file takes 13 ticks, about half a second; the last mid() returns the 12 bytes
    // left and the position passes the size.
    QObject::connect(timer, &QTimer::timeout, [out, data, at, timer, done] {
        const int piece = 24;
        out->write(data.mid(*at, piece));
        out->flush();
        *at += piece;
        if (*at >= data.size()) {
            out->close();
            timer->stop();
            // Not deleted outright, since this runs within the timer's own signal.
            timer->deleteLater();
            done();
        }
    });
    timer->start();
}

const TChangeCase ChangeTable[] = {
    {"OverwrittenInPlace", InPlace},
    {"ReplacedByRename", ByRename},
    {"WrittenSlowlyInPieces", InPieces},
};

INSTANTIATE_TEST_SUITE_P(Writes, ChangedPictures, ::testing::ValuesIn(ChangeTable),
                         [](const ::testing::TestParamInfo<TChangeCase> &info) { return std::string(info.param.Name); });

} // namespace
