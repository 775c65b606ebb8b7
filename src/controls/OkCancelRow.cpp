/*
 * Creates both buttons as children of the dialog, which deletes them, and returns them with a row
 * layout that has no parent yet, so the caller must add the row to the dialog's own layout.
 */
#include "controls/OkCancelRow.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QStyle>

TOkCancelRow MakeOkCancelRow(QDialog *Dialog, int OkWidth, int CancelWidth)
{
    QStyle *style = Dialog->style();
    auto *ok = new QPushButton(style->standardIcon(QStyle::SP_DialogOkButton), QCoreApplication::translate("OkCancelRow", "OK"), Dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setMinimumSize(OkWidth, 31);
    ok->setDefault(true);
    auto *cancel = new QPushButton(style->standardIcon(QStyle::SP_DialogCancelButton),
                                   QCoreApplication::translate("OkCancelRow", "Abbrechen"), Dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setMinimumSize(CancelWidth, 31);
    // A click on a button leaves the focus in the field: OK checks the fields itself.
    ok->setFocusPolicy(Qt::TabFocus);
    // TabFocus still lets the keyboard reach both buttons. Only a click no longer moves the focus,
    // so no focusOutEvent of a field runs ahead of the clicked signal.
    cancel->setFocusPolicy(Qt::TabFocus);
    // accept and reject are virtual, so a dialog class that overrides accept to check its fields
    // has its own version called through this connection.
    QObject::connect(ok, &QPushButton::clicked, Dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, Dialog, &QDialog::reject);

    auto *row = new QHBoxLayout;
    // The stretch comes first and takes all spare width, which pushes the buttons to the right
    // edge.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel, row};
}
