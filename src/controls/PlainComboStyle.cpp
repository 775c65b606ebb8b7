/*
 * Steps into two parts of combo box drawing, the geometry of the sub-controls and the painting of
 * the whole control, and leaves the rest to the proxied style. Both ask isPlain anew at each call,
 * so the look follows the predicate and no state is stored. Nothing here watches the predicate:
 * after its answer changes, RelayoutCombo has to be called to move the edit field and repaint the
 * combo.
 */
#include "controls/PlainComboStyle.h"

#include <QApplication>
#include <QResizeEvent>
#include <QStyleOptionFrame>

TPlainComboStyle::TPlainComboStyle(TIsPlain IsPlain) : FIsPlain(std::move(IsPlain)) {}

// False for a null widget or one that is not a combo box, as qobject_cast then gives null. The
// test of FIsPlain itself is needed because calling an empty std::function throws.
bool TPlainComboStyle::isPlain(const QWidget *Widget) const
{
    const auto *combo = qobject_cast<const QComboBox *>(Widget);
    return combo && FIsPlain && FIsPlain(combo);
}

QRect TPlainComboStyle::subControlRect(ComplexControl Control, const QStyleOptionComplex *Option, SubControl Sub,
                                       const QWidget *Widget) const
{
    if (Control == CC_ComboBox && isPlain(Widget)) {
        // An empty rectangle leaves the arrow no area to be drawn in or clicked.
        if (Sub == SC_ComboBoxArrow)
            return QRect();
        if (Sub == SC_ComboBoxEditField) {
            const int frame = pixelMetric(PM_DefaultFrameWidth, Option, Widget);
            // The field fills the combo inside its frame, with one more pixel free at the left and
            // right. With a frame width of 2, a combo of 100 x 24 gets a field of 94 x 20 at (3,
            // 2).
            return Option->rect.adjusted(frame + 1, frame, -frame - 1, -frame);
        }
    }
    return QProxyStyle::subControlRect(Control, Option, Sub, Widget);
}

void TPlainComboStyle::drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option,
                                          QPainter *Painter, const QWidget *Widget) const
{
    if (Control == CC_ComboBox && isPlain(Widget)) {
        QStyleOptionFrame frame;
        // Copies just the common base part, such as rectangle, state and palette. The frame's own
        // fields are not in the combo's option and are set below.
        frame.QStyleOption::operator=(*Option);
        frame.lineWidth = pixelMetric(PM_DefaultFrameWidth, Option, Widget);
        frame.midLineWidth = 0;
        frame.state |= State_Sunken;
        drawPrimitive(PE_PanelLineEdit, &frame, Painter, Widget);
        // Returning here skips the proxied style's combo drawing, and with it the arrow button.
        return;
    }
    QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
}

void SetPlainComboStyle(QComboBox *Combo, TPlainComboStyle::TIsPlain IsPlain)
{
    auto *style = new TPlainComboStyle(std::move(IsPlain));
    // QWidget::setStyle does not take ownership, so this parent link is what deletes the style
    // together with the combo.
    style->setParent(Combo);
    Combo->setStyle(style);
}

void RelayoutCombo(QComboBox *Combo)
{
    // The edit field takes the arrow's place, or gives it back.
    QResizeEvent relayout(Combo->size(), Combo->size());
    // Setting the same size again would cause no resize event, so one is sent by hand with equal
    // old and new sizes. sendEvent delivers it before it returns, which is why the event may live
    // on the stack and why the layout is done before the repaint is requested.
    QApplication::sendEvent(Combo, &relayout);
    Combo->update();
}
