#include "app/FormatPanel.h"
#include <QPainter>

TFormatPanel::TFormatPanel(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(90);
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
