/*
 * Lets the user set a picture's paper size in four linked number fields and hands it back through
 * InputPictureSize. FFields holds the current size unrounded, and the fields only display it.
 * Typing in one field runs Edited, which turns that value into a new FFields and has Show write
 * the other three. Accepting checks the four texts and then the values. Result reads FFields, not
 * the texts.
 */
#include "dialogs/PictureSizeDlg.h"

#include "controls/DialogUtils.h"
#include "controls/FieldWidth.h"
#include "controls/NumberEd.h"
#include "controls/OkCancelRow.h"
#include "controls/UserErrors.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

TPictureSizeDialog::TPictureSizeDialog(const TFPoint &Natural, const TFPoint &Size, bool Lock, QWidget *Parent)
    : QDialog(Parent), FNatural(Natural), FFields(SizeFieldsForCm(Natural, Size.X, Size.Y))
{
    setObjectName(QStringLiteral("PictureSizeDialog"));
    GroupBox = new QGroupBox(tr("Größe auf dem Papier:"), this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));

    // All four fields differ only in name, decimals and the TSizeField value that tells Edited
    // which one was typed in.
    auto makeEdit = [this](const char *name, int decimals, TSizeField field) {
        auto *edit = new TFloatEdit(GroupBox);
        edit->setObjectName(QLatin1String(name));
        edit->SetDigits(6);
        edit->SetDecimal(quint16(decimals));
        edit->SetStepMultiplier(1.0);
        edit->SetFloatFormat(ffFixed);
        edit->setFixedWidth(FieldWidthFor(edit, QStringLiteral("-88888,88"), 80));
        // textEdited reports changes by the user, not text set by code, so the values Show writes
        // do not start another round of Edited.
        connect(edit, &QLineEdit::textEdited, this, [this, field] { Edited(field); });
        return edit;
    };
    auto makeLabel = [this](const QString &text) { return new QLabel(text, GroupBox); };
    // Creation order is the tab order: Tab goes from cm to per cent within a row, then down to the
    // next row.
    WidthCmEdit = makeEdit("WidthCmEdit", 2, sfWidthCm);
    WidthPercentEdit = makeEdit("WidthPercentEdit", 1, sfWidthPercent);
    HeightCmEdit = makeEdit("HeightCmEdit", 2, sfHeightCm);
    HeightPercentEdit = makeEdit("HeightPercentEdit", 1, sfHeightPercent);
    QLabel *width = makeLabel(tr("&Breite:"));
    QLabel *height = makeLabel(tr("&Höhe:"));
    width->setBuddy(WidthCmEdit);
    height->setBuddy(HeightCmEdit);
    // The lock is read at each edit. Ticking the box changes no size by itself; it takes effect
    // with the next edit.
    LockBox = new QCheckBox(tr("&Seitenverhältnis beibehalten"), GroupBox);
    LockBox->setObjectName(QStringLiteral("LockBox"));
    LockBox->setChecked(Lock);

    auto *grid = new QGridLayout(GroupBox);
    grid->addWidget(width, 0, 0);
    grid->addWidget(WidthCmEdit, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("cm")), 0, 2);
    grid->addWidget(WidthPercentEdit, 0, 3);
    grid->addWidget(makeLabel(QStringLiteral("%")), 0, 4);
    grid->addWidget(height, 1, 0);
    grid->addWidget(HeightCmEdit, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("cm")), 1, 2);
    grid->addWidget(HeightPercentEdit, 1, 3);
    grid->addWidget(makeLabel(QStringLiteral("%")), 1, 4);
    grid->addWidget(LockBox, 2, 0, 1, 5);

    const TOkCancelRow buttonRow = MakeOkCancelRow(this, 77, 95);
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox);
    top->addLayout(buttonRow.Layout);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // -1 matches none of the four fields, so none is left out and all get their first value.
    Show(FFields, TSizeField(-1));
    WidthCmEdit->setFocus();
    WidthCmEdit->selectAll();
}

// Null comes back for a value outside the four fields. The callers use the pointer unchecked, so
// they must pass one of the four; Show only compares its Except and never looks it up here.
TFloatEdit *TPictureSizeDialog::EditOf(TSizeField Field) const
{
    switch (Field) {
    case sfWidthCm: return WidthCmEdit;
    case sfHeightCm: return HeightCmEdit;
    case sfWidthPercent: return WidthPercentEdit;
    case sfHeightPercent: return HeightPercentEdit;
    }
    return nullptr;
}

// The values array is indexed by TSizeField, so its order must stay that of the enum. Display
// rounds, FFields does not: a width of 3.3333 cm shows two decimals, 3.33, while the full value
// stays in use.
void TPictureSizeDialog::Show(const TSizeFields &Fields, TSizeField Except)
{
    // The field being typed in keeps its text.
    const double values[] = {Fields.WidthCm, Fields.HeightCm, Fields.WidthPercent, Fields.HeightPercent};
    for (TSizeField f : {sfWidthCm, sfHeightCm, sfWidthPercent, sfHeightPercent})
        if (f != Except)
            EditOf(f)->SetValue(values[f]);
}

void TPictureSizeDialog::Edited(TSizeField Field)
{
    double value = 0.0;
    if (!EditOf(Field)->TryValue(value))
        return; // an unreadable text waits for OK, which names it
    FFields = SizeFieldsAfterEdit(FFields, FNatural, Field, value, LockBox->isChecked());
    Show(FFields, Field);
}

// Overrides the dialog's accept, so a failed check returns without closing it. An unreadable text
// never reached FFields, so the texts are checked first; otherwise an older size would be
// confirmed silently.
void TPictureSizeDialog::accept()
{
    for (TSizeField f : {sfWidthCm, sfHeightCm, sfWidthPercent, sfHeightPercent}) {
        double value = 0.0;
        if (!EditOf(f)->TryValue(value)) {
            EditOf(f)->setFocus();
            ShowUserError(FloatConversionMessage(EditOf(f)->text()));
            return;
        }
    }
    // The fields followed every edit, unrounded: what the user typed last counts.
    const QString problem = SizeFieldsProblem(FFields);
    // The problem concerns the set of values, not one known field, so the focus goes to the first
    // field.
    if (!problem.isEmpty()) {
        WidthCmEdit->setFocus();
        ShowUserError(problem);
        return;
    }
    QDialog::accept();
}

// The lock starts on when both sides have the same scale: natural 10 x 5 at 5 x 2.5 gives 0.5 and
// 0.5, so on; at 5 x 3 it gives 0.5 and 0.6, so off. A natural side of zero or less turns it off
// before any division.
bool InputPictureSize(const QString &Title, const TFPoint &Natural, TFPoint &Size)
{
    // Locked where the picture keeps its own aspect now.
    const bool lock = Natural.X > 0 && Natural.Y > 0 && std::abs(Size.X / Natural.X - Size.Y / Natural.Y) < 1e-6;
    TPictureSizeDialog dialog(Natural, Size, lock, QApplication::activeWindow());
    dialog.setWindowTitle(Title);
    // The layout is applied before placing, so that the position is worked out from the final
    // fixed size.
    dialog.layout()->activate();
    PlaceFormAt(&dialog, DefaultPos);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Size = dialog.Result();
    return true;
}
