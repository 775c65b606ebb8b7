#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "sheet/PSFont.h"

// Edits a TPSFont: family, bold and italic, size in points and colour.
class TPSFontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TPSFontDialog(QWidget *parent = nullptr);

    // True when confirmed; then APSFont holds the new selection. A negative
    // coordinate of APos centres the dialog.
    bool Execute(QPoint APos, TPSFont &APSFont);

    // Fills the controls from APSFont (what Execute does before showing).
    void Load(QPoint APos, const TPSFont &APSFont);
    // The font as the controls give it (what Execute returns on OK).
    TPSFont Result() const;

    // The colour picture: white, with a black-framed rectangle of Color inside.
    static void DrawColorGlyph(QPixmap &BitMap, int Width, int Height, uint32_t Color);

    TPSFont PSFont;
    QPixmap BitMap;

    QButtonGroup *FontRG;
    QRadioButton *FontItems[PSFontCount];
    QCheckBox *BoldCB;
    QCheckBox *ItalCB;
    QComboBox *SizeCB;
    QToolButton *ColorBtn;
    QColorDialog *FarbDialog;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    void ColorBtnClick();

signals:
    // A size text that is no integer, or below 1, was refused.
    void beeped();

private:
    void SizeCBChange(const QString &text);
    void ShowColor();
};

