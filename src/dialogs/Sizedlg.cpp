#include "dialogs/Sizedlg.h"

#include "controls/DialogUtils.h"
#include "controls/NumberEd.h"
#include "controls/UserErrors.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TSizeDialog::TSizeDialog(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("SizeDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    setFixedSize(218, 140);

    GroupBox = new QGroupBox(QStringLiteral("Papiergröße:"), this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    GroupBox->setGeometry(10, 10, 201, 86);

    auto makeEdit = [this](const char *name, int top) {
        auto *edit = new TFloatEdit(GroupBox);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(75, top, 71, 21);
        edit->SetDigits(5);
        edit->SetDecimal(1);
        edit->SetStepMultiplier(1.0);
        edit->SetFloatFormat(ffFixed);
        return edit;
    };
    auto makeLabel = [this](const char *name, const QString &text, int left, int top) {
        auto *label = new QLabel(text, GroupBox);
        label->setObjectName(QLatin1String(name));
        label->move(left, top - 3); // label text sits at the height of the field's text
        label->adjustSize();
        return label;
    };
    Label1 = makeLabel("Label1", QStringLiteral("Länge:"), 15, 25);
    HeightEdit = makeEdit("HeightEdit", 20);
    Label3 = makeLabel("Label3", QStringLiteral("cm"), 160, 25);
    Label2 = makeLabel("Label2", QStringLiteral("Breite:"), 15, 55);
    WidthEdit = makeEdit("WidthEdit", 50);
    Label4 = makeLabel("Label4", QStringLiteral("cm"), 160, 55);
    Label1->setBuddy(HeightEdit);
    Label2->setBuddy(WidthEdit);

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(34, 105, 77, 31);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(115, 105, 95, 31);
    // A click on a button leaves the focus in the field: OK checks the fields itself.
    OKBtn->setFocusPolicy(Qt::TabFocus);
    CancelBtn->setFocusPolicy(Qt::TabFocus);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    TranslateForm(this, QStringLiteral("dialogs"));
}

bool TSizeDialog::Execute(const QString &Title, const QString &ACaption, TFPoint &Size)
{
    setWindowTitle(Title);
    GroupBox->setTitle(ACaption);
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
    QDialog::accept();
}
