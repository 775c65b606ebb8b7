#pragma once
#include <QString>
#include <QTest>
#include <QWidget>

// Types Text key by key into W, as a keyboard (or an input method) delivers it:
// one key event per character, a pair of surrogates as one. QTest::keyClicks
// knows only ASCII keys.
inline void TypeText(QWidget *W, const QString &Text)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        qsizetype n = Text.at(i).isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
        const QString ch = Text.mid(i, n);
        i += n - 1;
        const char16_t u = ch.at(0).unicode();
        if (n == 1 && u > 0x20 && u < 0x7F) {
            QTest::keyClick(W, char(u));
            continue;
        }
        const Qt::Key key = u == 0x20 ? Qt::Key_Space : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, W, key, ch, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, W, key, ch, Qt::NoModifier);
    }
}
