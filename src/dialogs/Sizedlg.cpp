/*
 * Shows a small modal dialog with two number fields for changing a size. Execute fills the fields
 * from the caller's Size, and accept reads them into FResult when the user confirms. Execute
 * copies FResult back only after exec() returns Accepted, so cancelling leaves the caller's Size
 * alone.
 */
#include "dialogs/Sizedlg.h"

#include "controls/DialogUtils.h"
#include "controls/FieldWidth.h"
#include "controls/NumberEd.h"
#include "controls/OkCancelRow.h"
#include "controls/UserErrors.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TSizeDialog::TSizeDialog(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("SizeDialog"));
    setWindowTitle(QStringLiteral("Dialog"));

    GroupBox = new QGroupBox(tr("Papiergröße:"), this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    // The form's sizes are the least; a larger font widens what needs it.
    GroupBox->setMinimumSize(201, 86);

    // Both fields are made here so that they share digits, decimals, step and width; the width
    // follows the sample text in the field's font.
    auto makeEdit = [this](const char *name) {
        auto *edit = new TFloatEdit(GroupBox);
        edit->setObjectName(QLatin1String(name));
        edit->SetDigits(5);
        edit->SetDecimal(1);
        edit->SetStepMultiplier(1.0);
        edit->SetFloatFormat(ffFixed);
        edit->setFixedWidth(FieldWidthFor(edit, QStringLiteral("-8888,8"), 71));
        return edit;
    };
    auto makeLabel = [this](const char *name, const QString &text) {
        auto *label = new QLabel(text, GroupBox);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    Label1 = makeLabel("Label1", tr("Länge:"));
    HeightEdit = makeEdit("HeightEdit");
    Label3 = makeLabel("Label3", QStringLiteral("cm"));
    Label2 = makeLabel("Label2", tr("Breite:"));
    WidthEdit = makeEdit("WidthEdit");
    Label4 = makeLabel("Label4", QStringLiteral("cm"));
    Label1->setBuddy(HeightEdit);
    Label2->setBuddy(WidthEdit);

    auto *grid = new QGridLayout(GroupBox);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(HeightEdit, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(WidthEdit, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->setColumnStretch(3, 1);

    const TOkCancelRow buttonRow = MakeOkCancelRow(this, 77, 95);
    OKBtn = buttonRow.OKBtn;
    CancelBtn = buttonRow.CancelBtn;
    QHBoxLayout *buttons = buttonRow.Layout;
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox);
    top->addLayout(buttons);
    // The window keeps to the size its layout asks for, so the user cannot resize it and a larger
    // font enlarges it.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

bool TSizeDialog::Execute(const QString &Title, const QString &ACaption, TFPoint &Size)
{
    setWindowTitle(Title);
    GroupBox->setTitle(ACaption);
    // Length is Y and width is X, the same pairing accept uses: X 21 and Y 29.7 show 29.7 in the
    // upper field.
    HeightEdit->SetValue(Size.Y);
    WidthEdit->SetValue(Size.X);
    PlaceFormAt(this, DefaultPos);
    HeightEdit->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    Size = FResult;
    return true;
}

void TSizeDialog::accept()
{
    // An unreadable field keeps the dialog open, so no typed value is lost.
    for (TFloatEdit *edit : {HeightEdit, WidthEdit}) {
        double value = 0.0;
        if (!edit->TryValue(value)) {
            edit->setFocus();
            ShowUserError(FloatConversionMessage(edit->text()));
            return;
        }
        (edit == HeightEdit ? FResult.Y : FResult.X) = value;
    }
    // Reached only when both fields were readable. An unreadable width leaves FResult.Y already
    // changed, but the caller's Size does not see it, because Execute reads FResult only after
    // Accepted.
    QDialog::accept();
}
