#pragma once
#include <QComboBox>
#include <QProxyStyle>
#include <functional>

// Draws an editable combo box as a plain edit field, without the arrow button,
// while IsPlain says so (typically: while its list is empty).
class TPlainComboStyle : public QProxyStyle
{
public:
    using TIsPlain = std::function<bool(const QComboBox *)>;
    explicit TPlainComboStyle(TIsPlain IsPlain);

    QRect subControlRect(ComplexControl Control, const QStyleOptionComplex *Option, SubControl Sub,
                         const QWidget *Widget) const override;
    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option, QPainter *Painter,
                            const QWidget *Widget) const override;

private:
    bool isPlain(const QWidget *Widget) const;
    TIsPlain FIsPlain;
};

// Gives Combo a plain-field style owned by the combo.
void SetPlainComboStyle(QComboBox *Combo, TPlainComboStyle::TIsPlain IsPlain);

// Lays the combo's edit field out anew after its plain state changed.
void RelayoutCombo(QComboBox *Combo);
