#pragma once
#include "sheet/SheetTypes.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class TFloatEdit;

// Asks for a length and a width in centimetres. Created once and reused.
class TSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSizeDialog(QWidget *Parent = nullptr);

    // Title: the window caption; ACaption: the group's caption. Size.Y is the
    // length, Size.X the width. Size changes only when the user confirms.
    bool Execute(const QString &Title, const QString &ACaption, TFPoint &Size);

    void accept() override;

    QGroupBox *GroupBox;
    QLabel *Label1;
    TFloatEdit *HeightEdit;
    QLabel *Label3;
    QLabel *Label2;
    TFloatEdit *WidthEdit;
    QLabel *Label4;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    TFPoint FResult;
};
