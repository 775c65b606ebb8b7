/*
 * Asks for one or two numbers in a small modal dialog. InputTwoFloats and InputFloat build the
 * same dialog, fill in texts, formats, limits and start values, place it and run it; the caller's
 * variables are written only after OK and a successful read. The fields do not enforce their range
 * themselves: accept calls FormCloseQuery, which reads and checks the fields and keeps the dialog
 * open at the first error. That check covers both fields even when just one is shown.
 */
#include "dialogs/InpDFloat.h"

#include "controls/DialogUtils.h"
#include "controls/FieldWidth.h"
#include "controls/NumberEd.h"
#include "controls/OkCancelRow.h"
#include "util/NumberUtils.h"
#include "controls/UserErrors.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

TInputDFloatDialog::TInputDFloatDialog(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("InputDFloatDialog"));
    setWindowTitle(QStringLiteral("Dialog"));

    auto makeLabel = [this](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    auto makeEdit = [this](const char *name) {
        auto *edit = new TFloatRangeEdit(this);
        edit->setObjectName(QLatin1String(name));
        // Starting settings only: InputTwoFloats sets format, digits and limits again for both
        // fields, InputFloat does so for the first and gives the second just limits and a value.
        edit->SetDigits(5);
        edit->SetStepMultiplier(1.0);
        edit->SetMaxValue(100.0);
        edit->SetRangeCheck(false);
        // The form's width is the least; a larger font widens the field.
        edit->setFixedWidth(FieldWidthFor(edit, QStringLiteral("-8888,88"), 96));
        return edit;
    };
    Desc1Label = makeLabel("Desc1Label", QStringLiteral("Desc1Label"));
    Float1Edit = makeEdit("Float1Edit");
    Unit1Label = makeLabel("Unit1Label", QString());
    Desc2Label = makeLabel("Desc2Label", QStringLiteral("Desc2Label"));
    Float2Edit = makeEdit("Float2Edit");
    Unit2Label = makeLabel("Unit2Label", QString());
    Desc1Label->setBuddy(Float1Edit);
    Desc2Label->setBuddy(Float2Edit);

    const TOkCancelRow buttonRow = MakeOkCancelRow(this, 71, 96);
    OKBtn = buttonRow.OKBtn;
    CancelBtn = buttonRow.CancelBtn;
    QHBoxLayout *buttons = buttonRow.Layout;

    // Two columns, each a label above its field with the unit beside it; the
    // buttons below at the right.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(9);
    grid->addWidget(Desc1Label, 0, 0, 1, 2);
    grid->addWidget(Float1Edit, 1, 0);
    grid->addWidget(Unit1Label, 1, 1);
    grid->addWidget(Desc2Label, 0, 2, 1, 2);
    grid->addWidget(Float2Edit, 1, 2);
    grid->addWidget(Unit2Label, 1, 3);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 6, 5);
    top->addLayout(grid);
    top->addLayout(buttons);
    // The dialog follows the layout's size hint, so it cannot be resized by hand and shrinks when
    // widgets are hidden.
    top->setSizeConstraint(QLayout::SetFixedSize);

}

bool TInputDFloatDialog::FormCloseQuery()
{
    // The first field that fails gets the focus and ends the check, so the user sees one message
    // at a time.
    for (TFloatRangeEdit *edit : {Float1Edit, Float2Edit}) {
        // Lower right corner of the field in screen coordinates, for the message.
        const QPoint corner = edit->mapToGlobal(QPoint(edit->width(), edit->height()));
        double value = 0.0;
        if (!edit->TryValue(value)) {
            edit->setFocus();
            ShowUserError(FloatConversionMessage(edit->text()), corner);
            return false;
        }
        // The fields check no range themselves here; a value typed and
        // confirmed at once must not slip through.
        if (!edit->CheckRange(value)) {
            edit->setFocus();
            // Unlike unreadable text, a number out of range is selected whole, so that typing
            // replaces it.
            edit->selectAll();
            ShowUserError(tr("Fehler: Bereichsüberschreitung (%1)").arg(edit->RangeText()),
                          corner);
            return false;
        }
    }
    return true;
}

void TInputDFloatDialog::accept()
{
    // QDialog::accept is what closes the dialog; skipping it leaves the dialog open with the input
    // intact.
    if (FormCloseQuery())
        QDialog::accept();
}

bool InputTwoFloats(const QPoint &APos, const QString &Title, const QString &Desc1, const QString &Unit1,
                    const QString &Desc2, const QString &Unit2, const QString &CancelCaption,
                    TNumFloatFormat FloatFormat, quint16 Digits1, quint16 Decimal1, quint16 Digits2,
                    quint16 Decimal2, double Min1, double Max1, double Min2, double Max2, double &Val1,
                    double &Val2)
{
    // activeWindow is null when no window of the program is active; the dialog then has no parent.
    TInputDFloatDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Title);
    if (!CancelCaption.isEmpty())
        dialog.CancelBtn->setText(CancelCaption);

    auto setUp = [FloatFormat](QLabel *desc, QLabel *unit, TFloatRangeEdit *edit, const QString &descText,
                           const QString &unitText, quint16 digits, quint16 decimal, double min, double max,
                           double value) {
        desc->setText(descText);
        unit->setText(unitText);
        edit->SetFloatFormat(FloatFormat);
        edit->SetDigits(digits);
        edit->SetDecimal(decimal);
        // The limits are rounded to the decimals of the field, so that they can be typed just as
        // they are shown: with 2 decimals a limit of 12.347 becomes 12.35.
        edit->SetMinValue(RoundDecimals(decimal, min));
        edit->SetMaxValue(RoundDecimals(decimal, max));
        edit->SetRangeCheck(false);
        // Last, so that format, decimals and limits are in place when the value arrives.
        edit->SetValue(value);
    };
    setUp(dialog.Desc1Label, dialog.Unit1Label, dialog.Float1Edit, Desc1, Unit1, Digits1, Decimal1, Min1, Max1, Val1);
    setUp(dialog.Desc2Label, dialog.Unit2Label, dialog.Float2Edit, Desc2, Unit2, Digits2, Decimal2, Min2, Max2, Val2);
    // Placed at its size for these texts, so that it is kept on the screen whole.
    dialog.layout()->activate();
    PlaceFormAt(&dialog, APos, false);

    dialog.Float1Edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Both fields were read successfully when the dialog was accepted.
    double v1 = Val1, v2 = Val2;
    // Read into locals first: should either field fail, neither Val1 nor Val2 has changed.
    if (!dialog.Float1Edit->TryValue(v1) || !dialog.Float2Edit->TryValue(v2))
        return false;
    Val1 = v1;
    Val2 = v2;
    return true;
}

bool InputFloat(const QPoint &APos, const QString &Title, const QString &Desc, const QString &Unit, quint16 Digits,
                quint16 Decimal, double Min, double Max, double &Value)
{
    TInputDFloatDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Title);
    dialog.Desc1Label->setText(Desc);
    dialog.Unit1Label->setText(Unit);
    TFloatRangeEdit *edit = dialog.Float1Edit;
    edit->SetFloatFormat(ffFixed);
    edit->SetDigits(Digits);
    edit->SetDecimal(Decimal);
    edit->SetMinValue(RoundDecimals(Decimal, Min));
    edit->SetMaxValue(RoundDecimals(Decimal, Max));
    edit->SetRangeCheck(false);
    edit->SetValue(Value);
    // The hidden field holds a value in its range, so that OK checks only the shown one.
    dialog.Float2Edit->SetMinValue(0.0);
    dialog.Float2Edit->SetMaxValue(1.0);
    dialog.Float2Edit->SetValue(0.0);
    // Hidden widgets take no room in the layout, which leaves the dialog with its first column.
    for (QWidget *w : {static_cast<QWidget *>(dialog.Desc2Label), static_cast<QWidget *>(dialog.Float2Edit),
                       static_cast<QWidget *>(dialog.Unit2Label)})
        w->hide();
    // Only after hiding: activating the layout fits the dialog to the widgets still shown, and
    // PlaceFormAt needs that final size.
    dialog.layout()->activate();
    PlaceFormAt(&dialog, APos, false);
    edit->setFocus();
    // Selected, so that typing at once replaces the start value.
    edit->selectAll();
    double v = Value;
    // The field is read only after OK; on cancel Value stays as the caller passed it.
    if (dialog.exec() != QDialog::Accepted || !edit->TryValue(v))
        return false;
    Value = v;
    return true;
}
