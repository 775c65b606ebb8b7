#pragma once
#include "util/FloatFieldFormat.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QLabel;
class QPushButton;
class TFloatRangeEdit;

// Asks for two floating-point values, each with its label, unit, format and range.
class TInputDFloatDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TInputDFloatDialog(QWidget *Parent = nullptr);

    // On OK: false (and an error box at the field) while a field is unreadable
    // or outside its range, so the dialog stays open.
    bool FormCloseQuery();
    void accept() override;

    QLabel *Desc1Label;
    TFloatRangeEdit *Float1Edit;
    QLabel *Unit1Label;
    QLabel *Desc2Label;
    TFloatRangeEdit *Float2Edit;
    QLabel *Unit2Label;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

// The dialog exists only for this call. Min and Max are rounded to the field's
// decimals; Val1 and Val2 change only when the user confirms, and then lie in
// their ranges. An empty CancelCaption keeps "Abbrechen".
bool InputTwoFloats(const QPoint &APos, const QString &Title, const QString &Desc1, const QString &Unit1,
                    const QString &Desc2, const QString &Unit2, const QString &CancelCaption,
                    TNumFloatFormat FloatFormat, quint16 Digits1, quint16 Decimal1, quint16 Digits2,
                    quint16 Decimal2, double Min1, double Max1, double Min2, double Max2, double &Val1,
                    double &Val2);

// One floating-point value in the same dialog, its second field hidden.
bool InputFloat(const QPoint &APos, const QString &Title, const QString &Desc, const QString &Unit, quint16 Digits,
                quint16 Decimal, double Min, double Max, double &Value);
