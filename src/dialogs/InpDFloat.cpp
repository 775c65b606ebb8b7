#include "dialogs/InpDFloat.h"

#include "controls/DialogUtils.h"
#include "controls/NumberEd.h"
#include "util/NumberUtils.h"
#include "controls/UserErrors.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TInputDFloatDialog::TInputDFloatDialog(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("InputDFloatDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    setFixedSize(292, 96);

    auto makeLabel = [this](const char *name, const QString &text, int left, int top, int width) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(left, top, width, 17);
        return label;
    };
    auto makeEdit = [this](const char *name, int left) {
        auto *edit = new TFloatRangeEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(left, 30, 96, 21);
        edit->SetDigits(5);
        edit->SetStepMultiplier(1.0);
        edit->SetMaxValue(100.0);
        edit->SetRangeCheck(false);
        return edit;
    };
    Desc1Label = makeLabel("Desc1Label", QStringLiteral("Desc1Label"), 10, 10, 135);
    Float1Edit = makeEdit("Float1Edit", 10);
    Unit1Label = makeLabel("Unit1Label", QString(), 115, 33, 30);
    Desc2Label = makeLabel("Desc2Label", QStringLiteral("Desc2Label"), 150, 10, 135);
    Float2Edit = makeEdit("Float2Edit", 150);
    Unit2Label = makeLabel("Unit2Label", QString(), 255, 33, 30);
    Desc1Label->setBuddy(Float1Edit);
    Desc2Label->setBuddy(Float2Edit);

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(110, 60, 71, 31);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(190, 60, 96, 31);
    // A click on a button leaves the focus in the field: OK checks the fields itself.
    OKBtn->setFocusPolicy(Qt::TabFocus);
    CancelBtn->setFocusPolicy(Qt::TabFocus);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

void TInputDFloatDialog::FormCreate()
{
    TranslateForm(this, QStringLiteral("dialogs"));
}

bool TInputDFloatDialog::FormCloseQuery()
{
    for (TFloatRangeEdit *edit : {Float1Edit, Float2Edit}) {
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
            edit->selectAll();
            ShowUserError(DomainTranslate(QStringLiteral("dialogs"), QStringLiteral("Fehler: Bereichsüberschreitung (%1)"))
                              .arg(edit->RangeText()),
                          corner);
            return false;
        }
    }
    return true;
}

void TInputDFloatDialog::accept()
{
    if (FormCloseQuery())
        QDialog::accept();
}

bool InputTwoFloats(const QPoint &APos, const QString &Title, const QString &Desc1, const QString &Unit1,
                    const QString &Desc2, const QString &Unit2, const QString &CancelCaption,
                    TNumFloatFormat FloatFormat, quint16 Digits1, quint16 Decimal1, quint16 Digits2,
                    quint16 Decimal2, double Min1, double Max1, double Min2, double Max2, double &Val1,
                    double &Val2)
{
    const QString domain = QStringLiteral("dialogs");
    TInputDFloatDialog dialog(QApplication::activeWindow());
    PlaceFormAt(&dialog, APos, false);
    dialog.setWindowTitle(DomainTranslate(domain, Title));
    if (!CancelCaption.isEmpty())
        dialog.CancelBtn->setText(DomainTranslate(domain, CancelCaption));

    auto setUp = [&domain, FloatFormat](QLabel *desc, QLabel *unit, TFloatRangeEdit *edit, const QString &descText,
                           const QString &unitText, quint16 digits, quint16 decimal, double min, double max,
                           double value) {
        desc->setText(DomainTranslate(domain, descText));
        unit->setText(DomainTranslate(domain, unitText));
        edit->SetFloatFormat(FloatFormat);
        edit->SetDigits(digits);
        edit->SetDecimal(decimal);
        edit->SetMinValue(RoundDecimals(decimal, min));
        edit->SetMaxValue(RoundDecimals(decimal, max));
        edit->SetRangeCheck(false);
        edit->SetValue(value);
    };
    setUp(dialog.Desc1Label, dialog.Unit1Label, dialog.Float1Edit, Desc1, Unit1, Digits1, Decimal1, Min1, Max1, Val1);
    setUp(dialog.Desc2Label, dialog.Unit2Label, dialog.Float2Edit, Desc2, Unit2, Digits2, Decimal2, Min2, Max2, Val2);

    dialog.Float1Edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Both fields were read successfully when the dialog was accepted.
    double v1 = Val1, v2 = Val2;
    if (!dialog.Float1Edit->TryValue(v1) || !dialog.Float2Edit->TryValue(v2))
        return false;
    Val1 = v1;
    Val2 = v2;
    return true;
}
