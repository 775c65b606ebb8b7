#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

// Runs Act on the first visible top-level widget of type W once the modal loop runs.
template <class W, class F> void WhenShown(F Act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, Act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<W *>(w); d && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                Act(d);
                return;
            }
    });
    timer->start();
}
