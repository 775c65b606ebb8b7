#include "app/FormatPanel.h"
#include "sheet/PaperFormat.h"
#include <QPainter>
#include <algorithm>

TFormatPanel::TFormatPanel(QWidget *parent) : QWidget(parent)
{
    // As wide as its widest text in the program's language: English says more
    // than "var." for the user's own paper.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (int format = piUser; format <= piA0; ++format)
        widest = std::max(widest, metrics.horizontalAdvance(tr("Format: %1").arg(PaperShortName(format))));
    setFixedWidth(std::max(90, widest + 10)); // the text's margins and some air
}

void TFormatPanel::setShortName(const QString &name)
{
    if (name == FShortName)
        return;
    FShortName = name;
    update();
}

QString TFormatPanel::text() const
{
    return tr("Format: %1").arg(FShortName);
}

void TFormatPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(rect().adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}
