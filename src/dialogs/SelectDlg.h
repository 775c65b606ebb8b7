#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QStringList>
#include <QVector>

#include "controls/DialogUtils.h"

// Font style set of the message text.
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// Bit of the result (and of PreSelection) that carries the check box.
constexpr int SelectOptionBit = 256;

// A message box with any number of buttons in rows of three, a closing button
// that always stands in the third column, an optional check box and an icon.
class TSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectDialog(QWidget *parent = nullptr);

    // Index of the clicked button (plus 256 when the check box is checked), or -1
    // for the closing button, Esc or closing the window.
    int Execute(QPoint APos, const QString &ATitle, const QString &ACaption, TMessageKind DlgType,
                TFontStyles ACaptionFormat, const QStringList &AButtons, const QString &AOption,
                int ButtonWidth, int PreSelection, const QString &DefaultButton);

    // Lays the dialog out as Execute shows it; Execute calls it first.
    void Prepare(QPoint APos, const QString &ATitle, const QString &ACaption, TMessageKind DlgType,
                 TFontStyles ACaptionFormat, const QStringList &AButtons, const QString &AOption,
                 int ButtonWidth, int PreSelection, const QString &DefaultButton);

    QLabel *lbCaption;
    QLabel *imgIcon;
    QCheckBox *cbOption;
    QVector<QPushButton *> Buttons; // the given buttons, then the closing button
    int Selection = -1;

    // Pixels at 96 dots per inch scaled to the screen's dots per inch.
    static int Scaled(int px96, double dpi);

private:
    void ClearButtons();
};

int ShowSelectDialog(const QString &ATitle, const QString &ACaption, TMessageKind DlgType,
                     const QString &DefaultButton, int PreSelection, int ButtonWidth,
                     const QString &AOption, const QStringList &AButtons, TFontStyles ACaptionFormat);
