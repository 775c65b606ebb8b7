#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class TCustomNumEdit;

enum TUDAlignButton { udLeft, udRight };

// Two small arrow buttons that step a number edit: one step per click, on
// release of the mouse button; "+" and "-" step while the control has the focus
// (it takes the focus only when TabStop is set). A new control is 16 x 21.
class TNumUpDown : public QWidget
{
    Q_OBJECT
public:
    enum TButtonState { bsUp, bsDown };
    using TClickHandler = std::function<void()>;

    explicit TNumUpDown(QWidget *Parent = nullptr);

    TCustomNumEdit *Associate() const { return FAssociate; }
    // Binds the control to Edit and moves it beside the edit. An edit that is
    // not a number edit or has another parent clears the binding. An edit that
    // already has an up/down control of the same parent is refused with
    // "<edit> ist bereits mit <other> verknüpft" (shown to the user); then the
    // result is false.
    bool SetAssociate(QWidget *Edit);
    void SetAlignButton(TUDAlignButton Value);
    qint32 Increment() const { return FIncrement; }
    void SetIncrement(qint32 Value) { FIncrement = Value; }
    void SetOnUpClick(TClickHandler Handler) { FOnUpClick = std::move(Handler); }
    void SetOnDownClick(TClickHandler Handler) { FOnDownClick = std::move(Handler); }

    void UpStep();
    void DownStep();

    QRect UpRect() const { return rUp; }
    QRect DownRect() const { return rDown; }
    QSize sizeHint() const override { return QSize(16, 21); }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void placeBesideEdit();
    void layoutButtons();
    void paintButton(class QPainter &Painter, const QRect &Area, bool Pressed, bool Up);

    QPointer<TCustomNumEdit> FAssociate;
    qint32 FIncrement = 1;
    TButtonState FUpState = bsUp;
    TButtonState FDownState = bsUp;
    QRect rUp;
    QRect rDown;
    bool FMouseInControl = false;
    TUDAlignButton FAlignButton = udRight;
    TClickHandler FOnUpClick;
    TClickHandler FOnDownClick;
};
