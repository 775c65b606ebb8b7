/*
 * Draws two stacked arrow buttons and turns a completed left click, or a plus or minus key, into
 * one step of the bound number edit. A mouse press only marks a button as down; the release
 * decides whether UpStep or DownStep runs. Position and height come from the edit, and resizing
 * recomputes the two rectangles that painting and hit testing share. The binding becomes null when
 * the edit is destroyed, and a step then reaches only the click handler.
 */
#include "controls/NumUpDown.h"

#include "controls/NumberEd.h"
#include "controls/UserErrors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFocusRect>

TNumUpDown::TNumUpDown(QWidget *Parent) : QWidget(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(16, 21);
    // A hidden widget gets its resize event only when it is shown, so without this call UpRect and
    // DownRect would be empty until then.
    layoutButtons();
}

bool TNumUpDown::SetAssociate(QWidget *Edit)
{
    auto *edit = qobject_cast<TCustomNumEdit *>(Edit);
    // The cast also yields null for a null Edit: passing null unbinds and returns true, while a
    // wrong type or a foreign parent unbinds and returns false.
    if (!edit || edit->parentWidget() != parentWidget()) {
        FAssociate = nullptr;
        return Edit == nullptr;
    }
    // A refusal inside this loop leaves an earlier binding of this control untouched.
    if (parentWidget()) {
        const QList<TNumUpDown *> siblings = parentWidget()->findChildren<TNumUpDown *>(QString(), Qt::FindDirectChildrenOnly);
        for (TNumUpDown *other : siblings) {
            if (other != this && other->FAssociate == edit) {
                ShowUserError(tr("%1 ist bereits mit %2 verknüpft").arg(edit->objectName(), other->objectName()));
                return false;
            }
        }
    }
    FAssociate = edit;
    placeBesideEdit();
    return true;
}

void TNumUpDown::SetAlignButton(TUDAlignButton Value)
{
    FAlignButton = Value;
    placeBesideEdit();
}

void TNumUpDown::placeBesideEdit()
{
    if (!FAssociate)
        return;
    const QRect e = FAssociate->geometry();
    // For an edit at x = 100 with width 60, udRight gives 160 and udLeft gives 84.
    const int left = FAlignButton == udRight ? e.x() + e.width() : e.x() - 16;
    setGeometry(left, e.y(), 16, e.height());
}

// The rectangles overlap by one row. At height 21 the upper one covers rows 0 to 10 and the lower
// one rows 10 to 20; mousePressEvent tests rUp first, so row 10 counts as up.
void TNumUpDown::layoutButtons()
{
    const int h = height();
    rUp = QRect(0, 0, width(), h / 2 + 1);
    rDown = QRect(0, h / 2, width(), h - h / 2);
}

void TNumUpDown::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    layoutButtons();
    update();
}

// The edit is stepped first, so the handler already finds the new number in it.
void TNumUpDown::UpStep()
{
    if (FAssociate)
        FAssociate->IncrementValue(FIncrement);
    if (FOnUpClick)
        FOnUpClick();
}

void TNumUpDown::DownStep()
{
    if (FAssociate)
        FAssociate->IncrementValue(-FIncrement);
    if (FOnDownClick)
        FOnDownClick();
}

void TNumUpDown::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(Event);
        return;
    }
    if (rUp.contains(Event->position().toPoint()))
        FUpState = bsDown;
    else
        FDownState = bsDown;
    update();
}

void TNumUpDown::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(Event);
        return;
    }
    const QPoint p = Event->position().toPoint();
    // A step needs press and release on the same button; dragging off before letting go cancels
    // it.
    const bool up = FUpState == bsDown && rUp.contains(p);
    const bool down = !up && FDownState == bsDown && rDown.contains(p);
    // Both states are reset before stepping, so a handler that opens a dialog does not leave a
    // button drawn as pressed.
    FUpState = bsUp;
    FDownState = bsUp;
    update();
    if (up)
        UpStep();
    else if (down)
        DownStep();
}

void TNumUpDown::keyPressEvent(QKeyEvent *Event)
{
    switch (Event->key()) {
    case Qt::Key_Plus:
        UpStep();
        break;
    case Qt::Key_Minus:
        DownStep();
        break;
    default:
        QWidget::keyPressEvent(Event);
    }
}

void TNumUpDown::enterEvent(QEnterEvent *Event)
{
    FMouseInControl = true;
    QWidget::enterEvent(Event);
}

void TNumUpDown::leaveEvent(QEvent *Event)
{
    FMouseInControl = false;
    QWidget::leaveEvent(Event);
}

void TNumUpDown::changeEvent(QEvent *Event)
{
    if (Event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(Event);
}

void TNumUpDown::paintButton(QPainter &Painter, const QRect &Area, bool Pressed, bool Up)
{
    const QPalette &pal = palette();
    const bool enabled = isEnabled();
    // One pixel larger than its area, so that the two frames share a line.
    const QRect r = Area.adjusted(0, 0, 1, 1).intersected(rect());
    Painter.fillRect(r, Pressed ? pal.color(QPalette::Mid) : pal.color(QPalette::Button));
    Painter.setPen(enabled ? pal.color(QPalette::Dark) : pal.color(QPalette::Disabled, QPalette::WindowText));
    // A one pixel pen draws one pixel beyond the given width and height, hence the reduction to
    // stay inside r.
    Painter.drawRect(r.adjusted(0, 0, -1, -1));

    // An area of 16 x 12 gives min(5, 4) = 4, so the arrow's base runs from 4 pixels left to 4
    // pixels right of the centre.
    const int size = std::max(2, std::min(r.width() / 3, r.height() / 3));
    QPoint c = r.center();
    if (Pressed)
        c += QPoint(1, 1);
    QPolygon arrow;
    if (Up)
        arrow << QPoint(c.x() - size, c.y() + size / 2) << QPoint(c.x() + size, c.y() + size / 2)
              << QPoint(c.x(), c.y() - size / 2 - 1);
    else
        arrow << QPoint(c.x() - size, c.y() - size / 2) << QPoint(c.x() + size, c.y() - size / 2)
              << QPoint(c.x(), c.y() + size / 2 + 1);
    const QColor arrowColor = pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    Painter.setPen(arrowColor);
    Painter.setBrush(arrowColor);
    Painter.drawPolygon(arrow);
    Painter.setBrush(Qt::NoBrush);
}

void TNumUpDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintButton(painter, rUp, FUpState == bsDown, true);
    // Painted second, so its upper edge is the line seen between the buttons.
    paintButton(painter, rDown, FDownState == bsDown, false);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
