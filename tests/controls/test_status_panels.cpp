// Status bar panels and the first window: a long text is shortened with "…" and shown
// whole as the tooltip, in a bar as narrow as a first start makes it; the first window
// takes a good part of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

#include "controls/ElidedLabel.h"
#include "controls/FirstWindow.h"

namespace {

TEST(ElidedLabel, ALongTextIsShortenedWithAnEllipsisAndWholeInTheTooltip)
{
    QWidget bar;
    auto *row = new QHBoxLayout(&bar);
    auto *target = new TElidedLabel(&bar);
    auto *job = new TElidedLabel(&bar);
    row->addWidget(target, 1);
    row->addWidget(job, 2);
    bar.resize(420, 24);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const QString where = QStringLiteral(" Ausgabe nach /home/anwender/Zeichnungen/Projekt/plakat_v2.ps");
    const QString done = QStringLiteral("PostScript-Datei geschrieben: /home/anwender/Zeichnungen/Projekt/"
                                        "plakat_v2.ps (12 Boxen, 1,4 MB)");
    target->setText(where);
    job->setText(done);
    QApplication::processEvents();
    for (TElidedLabel *l : {target, job}) {
        EXPECT_TRUE(l->shownText().contains(QChar(0x2026))) << l->shownText().toStdString();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->shownText()), l->contentsRect().width());
        EXPECT_EQ(l->toolTip(), l->text());
    }
    EXPECT_EQ(target->text(), where);
    EXPECT_EQ(job->text(), done);
    // Neither runs into the other.
    EXPECT_LE(target->geometry().right(), job->geometry().left());

    // Wide enough, the whole text shows.
    bar.resize(1800, 24);
    QApplication::processEvents();
    EXPECT_EQ(job->shownText(), done);
    job->clear();
    EXPECT_EQ(job->text(), QString());
    EXPECT_EQ(job->shownText(), QString());
}

TEST(FirstWindow, AGoodPartOfTheScreenInItsMiddle)
{
    struct Case
    {
        const char *name;
        QRect available;
    };
    const Case cases[] = {{"full HD", QRect(0, 0, 1920, 1040)},
                          {"second screen", QRect(1920, 30, 2560, 1410)},
                          {"small", QRect(0, 0, 1024, 740)},
                          {"tiny", QRect(0, 0, 640, 460)}};
    for (const Case &c : cases) {
        const QRect g = FirstWindowGeometry(c.available);
        EXPECT_TRUE(c.available.contains(g)) << c.name;
        EXPECT_GE(g.width(), std::min(c.available.width(), 800)) << c.name;
        EXPECT_GE(g.height(), std::min(c.available.height(), 600)) << c.name;
        EXPECT_GE(g.width() * g.height(), c.available.width() * c.available.height() / 2) << c.name;
        EXPECT_LE(std::abs(g.center().x() - c.available.center().x()), 1) << c.name;
        EXPECT_LE(std::abs(g.center().y() - c.available.center().y()), 1) << c.name;
    }
}

} // namespace
