#pragma once
#include "sheet/SizeFields.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class TFloatEdit;

// Asks for a picture's size on the paper: width and height in cm or in per
// cent of its natural size, with a lock that keeps the ratio of the sides
// (the rules in sheet/SizeFields.h).
class TPictureSizeDialog : public QDialog
{
    Q_OBJECT
public:
    // Natural: the picture's size at 100 % as it lies; Size: its size now (cm).
    TPictureSizeDialog(const TFPoint &Natural, const TFPoint &Size, bool Lock, QWidget *Parent = nullptr);

    // The size confirmed (Size.X the width); valid after the dialog was accepted.
    TFPoint Result() const { return {FFields.WidthCm, FFields.HeightCm}; }

    void accept() override;

    QGroupBox *GroupBox;
    TFloatEdit *WidthCmEdit;
    TFloatEdit *WidthPercentEdit;
    TFloatEdit *HeightCmEdit;
    TFloatEdit *HeightPercentEdit;
    QCheckBox *LockBox;

private:
    void Edited(TSizeField Field);
    void Show(const TSizeFields &Fields, TSizeField Except);
    TFloatEdit *EditOf(TSizeField Field) const;

    TFPoint FNatural;
    TSizeFields FFields;
};

// The dialog exists only for this call; Size changes only when the user confirms.
bool InputPictureSize(const QString &Title, const TFPoint &Natural, TFPoint &Size);
