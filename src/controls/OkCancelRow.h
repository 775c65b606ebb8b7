#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// The OK and "Abbrechen" buttons of a dialog whose OK checks its fields itself,
// laid out at the right of a row below the fields.
struct TOkCancelRow {
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QHBoxLayout *Layout;
};

// OK is the default button and accepts, "Abbrechen" rejects; the widths are
// the least, a larger font widens the buttons.
TOkCancelRow MakeOkCancelRow(QDialog *Dialog, int OkWidth, int CancelWidth);
