/*
 * Measures the sample in the edit's own font, adds the text margins and lets the edit's style turn
 * that content size into a full width, so the result follows the style in use.
 */
#include "controls/FieldWidth.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

int FieldWidthFor(const QLineEdit *Edit, const QString &Sample, int Minimum)
{
    QStyleOptionFrame option;
    option.initFrom(Edit);
    option.rect = Edit->rect();
    // An edit without a frame reports line width 0.
    option.lineWidth = Edit->hasFrame() ? Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Edit) : 0;
    const QFontMetrics metrics(Edit->font());
    const QMargins margins = Edit->textMargins();
    // 4: the edit's own space left and right of its text.
    const QSize text(metrics.horizontalAdvance(Sample) + margins.left() + margins.right() + 4,
                     metrics.height() + margins.top() + margins.bottom());
    const int width = Edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, Edit).width();
    return std::max(Minimum, width);
}
