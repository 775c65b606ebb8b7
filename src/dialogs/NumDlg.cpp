/*
 * Asks for one or two integers, with up/down buttons whose step can grow with the value.
 * InputInteger sets the first field's range, step and mode, then Execute fills the fields, hides
 * the second if it has no label and runs the dialog modally. Each change of a field's text passes
 * its value through AutoIncrement to renew the step. On confirming, accept checks the ranges
 * first, and only when it lets the dialog close does Execute write the values back.
 */
#include "dialogs/NumDlg.h"

#include "controls/DialogUtils.h"
#include "controls/FieldWidth.h"
#include "controls/NumUpDown.h"
#include "controls/NumberEd.h"
#include "controls/OkCancelRow.h"
#include "controls/UserErrors.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

// A limit itself already belongs to the next step: in imDecAuto 99 gives 5 and 100 gives 50, in
// imBinAuto 63 gives 8 and 64 gives 64. Negative values fall under the first limit, so -5000 still
// steps by 1.
qint32 AutoIncrement(TIncrMode Mode, qint64 V, qint32 Fixed)
{
    switch (Mode) {
    case imDecAuto:
        return V < 10 ? 1 : V < 100 ? 5 : V < 1000 ? 50 : V < 10000 ? 500 : 5000;
    case imBinAuto:
        return V < 8 ? 1 : V < 64 ? 8 : V < 512 ? 64 : V < 4096 ? 512 : 4096;
    case imFixed:
        break;
    }
    return Fixed;
}

TInputNumber::TInputNumber(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("InputNumber"));
    setWindowTitle(QStringLiteral("Dialog"));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    Rahmen = new QFrame(this);
    Rahmen->setObjectName(QStringLiteral("Rahmen"));
    Rahmen->setFrameShape(QFrame::Box);
    Rahmen->setFrameShadow(QFrame::Sunken);
    // The form's sizes are the least; a larger font widens what needs it.
    Rahmen->setMinimumSize(221, 71);

    auto makeLabel = [this](const char *name) {
        auto *label = new QLabel(QStringLiteral("Descriptor"), Rahmen);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    // The range 0 to 100 holds until a caller sets another; InputInteger does so for the first
    // field only.
    auto makeEdit = [this](const char *name) {
        auto *edit = new TRangeEdit(Rahmen);
        edit->setObjectName(QLatin1String(name));
        edit->SetAlignment(Qt::AlignRight);
        edit->SetMinValue(0);
        edit->SetMaxValue(100);
        edit->SetValue(0);
        edit->setFixedWidth(FieldWidthFor(edit, QStringLiteral("-88888"), 76));
        return edit;
    };
    auto makeUpDown = [this](const char *name, TRangeEdit *edit) {
        auto *upDown = new TNumUpDown(Rahmen);
        upDown->setObjectName(QLatin1String(name));
        upDown->SetAssociate(edit);
        upDown->setFixedSize(16, edit->sizeHint().height());
        return upDown;
    };
    Descriptor1 = makeLabel("Descriptor1");
    reNum1 = makeEdit("reNum1");
    udNum1 = makeUpDown("udNum1", reNum1);
    Descriptor2 = makeLabel("Descriptor2");
    reNum2 = makeEdit("reNum2");
    udNum2 = makeUpDown("udNum2", reNum2);
    Descriptor1->setBuddy(reNum1);
    Descriptor2->setBuddy(reNum2);
    // Connected only now, since the handlers use the up/down buttons: the SetValue in makeEdit
    // runs before those exist.
    connect(reNum1, &QLineEdit::textChanged, this, &TInputNumber::NumFeld1Change);
    connect(reNum2, &QLineEdit::textChanged, this, &TInputNumber::NumFeld2Change);

    // Each field with its up/down buttons right beside it, the label above.
    auto fieldRow = [](TRangeEdit *edit, TNumUpDown *upDown) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(edit);
        row->addWidget(upDown);
        return row;
    };
    auto *grid = new QGridLayout(Rahmen);
    grid->setContentsMargins(10, 10, 10, 5);
    grid->setHorizontalSpacing(18);
    grid->addWidget(Descriptor1, 0, 0);
    grid->addLayout(fieldRow(reNum1, udNum1), 1, 0);
    grid->addWidget(Descriptor2, 0, 1);
    grid->addLayout(fieldRow(reNum2, udNum2), 1, 1);
    // The empty third column takes the spare width, so the two fields stay together at the left.
    grid->setColumnStretch(2, 1);

    const TOkCancelRow buttonRow = MakeOkCancelRow(this, 86, 96);
    OKBtn = buttonRow.OKBtn;
    CancelBtn = buttonRow.CancelBtn;
    QHBoxLayout *buttons = buttonRow.Layout;
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 9, 7);
    top->addWidget(Rahmen);
    top->addLayout(buttons);
    // The dialog keeps to the size its layout asks for, so it shrinks when the second field is
    // hidden, and the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

// In imFixed the current step goes in as Fixed and comes back unchanged. In imDecAuto a value of
// 150 sets it to 50.
void TInputNumber::NumFeld1Change()
{
    udNum1->SetIncrement(AutoIncrement(FIncMode1, reNum1->Value(), udNum1->Increment()));
}

void TInputNumber::NumFeld2Change()
{
    udNum2->SetIncrement(AutoIncrement(FIncMode2, reNum2->Value(), udNum2->Increment()));
}

bool TInputNumber::Execute(const QPoint &APos, const QString &Titel, const QString &Desc1, const QString &Desc2,
                           int &AVal, int &BVal)
{
    setWindowTitle(Titel);
    reNum1->SetValue(AVal);
    reNum1->SetAutoSelect(true);
    // An empty second label decides that only one value is asked for; BVal is then neither read
    // nor written.
    const bool two = !Desc2.isEmpty();
    reNum2->setVisible(two);
    Descriptor2->setVisible(two);
    udNum2->setVisible(two);
    if (two) {
        Descriptor2->setText(Desc2);
        reNum2->SetValue(BVal);
        reNum2->SetAutoSelect(true);
    }
    Descriptor1->setText(Desc1);
    // Placed at its size for these texts, so that it is kept on the screen whole.
    layout()->activate();
    PlaceFormAt(this, APos, false);
    // The step follows the shown value even when setting it changed no text.
    NumFeld1Change();
    NumFeld2Change();
    reNum1->setFocus();
    // On Cancel both variables keep their values.
    if (exec() != QDialog::Accepted)
        return false;
    AVal = int(reNum1->Value());
    if (two)
        BVal = int(reNum2->Value());
    return true;
}

void TInputNumber::accept()
{
    // Enter or a click on OK does not leave the field, so its range is checked here.
    for (TRangeEdit *edit : {reNum1, reNum2}) {
        // isVisibleTo asks whether the field is hidden within this dialog. A hidden second field
        // is skipped, since the user could not correct it, and so is a field whose range check is
        // off.
        if (!edit->isVisibleTo(this) || !edit->RangeCheck())
            continue;
        if (!edit->CheckRange(edit->Value())) {
            ErrorBeep();
            // Focus and selection are set before the message, so that after it the user can type
            // over the wrong value. Returning without QDialog::accept keeps the dialog open; a
            // second wrong field is reported at the next try.
            edit->setFocus();
            edit->selectAll();
            ShowUserError(edit->RangeErrorMessage());
            return;
        }
    }
    QDialog::accept();
}

bool InputInteger(const QPoint &APos, const QString &Title, const QString &Desc, int Min, int Max, int Incr,
                  TIncrMode IncMode, int &Value)
{
    TInputNumber dialog(QApplication::activeWindow());
    dialog.reNum1->SetMinValue(Min);
    dialog.reNum1->SetMaxValue(Max);
    // Incr counts only in imFixed. In the other modes Execute replaces it before the dialog shows:
    // a value of 250 in imBinAuto starts with a step of 64.
    dialog.udNum1->SetIncrement(Incr);
    dialog.SetIncMode1(IncMode);
    // Execute needs a second variable to refer to; with the empty second label it stays unused.
    int second = Value;
    return dialog.Execute(APos, Title, Desc, QString(), Value, second);
}

bool InputInteger(const QString &Title, const QString &Desc, int Min, int Max, int Incr, TIncrMode IncMode,
                  int &Value)
{
    return InputInteger(DefaultPos, Title, Desc, Min, Max, Incr, IncMode, Value);
}
