#include "controls/ElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

TElidedLabel::TElidedLabel(QWidget *Parent, Qt::TextElideMode Mode) : QLabel(Parent), FMode(Mode)
{
    // The panel takes the room the bar gives it, not the room its text asks for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::setText(const QString &Text)
{
    FText = Text;
    Elide();
}

QSize TElidedLabel::minimumSizeHint() const
{
    // Room for "…" at least, so that a panel is never squeezed to nothing.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * margin() + 4,
                 QLabel::minimumSizeHint().height());
}

QSize TElidedLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(FText) + 2 * margin() + 4, QLabel::sizeHint().height());
}

void TElidedLabel::resizeEvent(QResizeEvent *Event)
{
    QLabel::resizeEvent(Event);
    Elide();
}

void TElidedLabel::Elide()
{
    const int room = contentsRect().width() - 2 * margin();
    QLabel::setText(fontMetrics().elidedText(FText, FMode, qMax(room, 0)));
    setToolTip(FText);
}
