/*
 * Lets the user choose a PostScript font by family, style, size and colour. PSFont takes each
 * valid size and each confirmed colour at once, while family and style stay in the buttons and
 * check boxes until Result merges them in. Execute calls Load to fill the controls, runs the
 * dialog modally and copies the result to the caller only on OK. ShowColor redraws the colour
 * button from PSFont and has to follow each change of the colour.
 */
#include "dialogs/PSFontDlg.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/DialogUtils.h"

// 0x00BBGGRR, the colour value of TPSFont, to and from a QColor.
static QColor ColorOfPSColor(uint32_t c)
{
    // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is
    // ignored.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

static uint32_t PSColorOf(const QColor &c)
{
    // The reverse: red 255, green 128, blue 0 gives 0x000080FF. The alpha value is dropped and the
    // top byte is 0.
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

TPSFontDialog::TPSFontDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Postscript Schriftart"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(tr("Schriftart"), this);
    auto *groupLayout = new QVBoxLayout(group);
    FontRG = new QButtonGroup(this);
    const char *names[PSFontCount] = {"Times-Roman", "Helvetica", "Courier", "Symbol"};
    for (int i = 0; i < PSFontCount; ++i) {
        FontItems[i] = new QRadioButton(QString::fromLatin1(names[i]), group);
        // The index serves as button id, and Result stores that id as PSFontTyp. The order of the
        // names is therefore part of the stored value: 2 is Courier.
        FontRG->addButton(FontItems[i], i);
        groupLayout->addWidget(FontItems[i]);
    }
    FontItems[0]->setChecked(true);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    BoldCB = new QCheckBox(tr("fett"), panel);
    ItalCB = new QCheckBox(tr("kursiv"), panel);
    auto *label1 = new QLabel(tr("Größe:"), panel);
    SizeCB = new QComboBox(panel);
    SizeCB->setEditable(true);
    SizeCB->setInsertPolicy(QComboBox::NoInsert);
    // The list only proposes sizes: completing "7" to "72" would change what was typed.
    SizeCB->setCompleter(nullptr);
    for (int s : {6, 8, 10, 12, 14, 18, 24, 36, 48, 60, 72, 96, 120})
        SizeCB->addItem(QString::number(s));
    // Set before editTextChanged is connected, so this text does not reach PSFont; Load later
    // shows the real size.
    SizeCB->setEditText(QStringLiteral("10"));
    SizeCB->setFixedWidth(76);
    label1->setBuddy(SizeCB);
    auto *label3 = new QLabel(QStringLiteral("pt"), panel);
    auto *label2 = new QLabel(tr("Farbe:"), panel);
    ColorBtn = new QToolButton(panel);
    ColorBtn->setAutoRaise(true);
    ColorBtn->setIconSize(QSize(76, 16));
    label2->setBuddy(ColorBtn);

    auto *panelLayout = new QGridLayout(panel);
    panelLayout->addWidget(BoldCB, 0, 0, 1, 3);
    panelLayout->addWidget(ItalCB, 1, 0, 1, 3);
    panelLayout->addWidget(label1, 2, 0);
    panelLayout->addWidget(SizeCB, 2, 1);
    panelLayout->addWidget(label3, 2, 2);
    panelLayout->addWidget(label2, 3, 0);
    panelLayout->addWidget(ColorBtn, 3, 1, 1, 2, Qt::AlignLeft);
    panelLayout->setColumnStretch(2, 1);

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Abbrechen"), this);

    auto *row = new QHBoxLayout;
    row->addWidget(group);
    row->addWidget(panel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    FarbDialog = new QColorDialog(this);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ColorBtn, &QToolButton::clicked, this, &TPSFontDialog::ColorBtnClick);
    connect(SizeCB, &QComboBox::editTextChanged, this, &TPSFontDialog::SizeCBChange);

    BitMap = QPixmap(76, 16);
    ShowColor();
}

// Replaces the pixmap with a white one holding a black-framed field in the given colour. A
// one-pixel pen makes drawRect cover one pixel more than its width and height: at 76 by 16 the
// call gets 71 by 11, covers 2 to 73 and 2 to 13, and leaves two white pixels on each side.
void TPSFontDialog::DrawColorGlyph(QPixmap &BitMap, int Width, int Height, uint32_t Color)
{
    BitMap = QPixmap(Width, Height);
    BitMap.fill(Qt::white);
    QPainter p(&BitMap);
    p.setPen(Qt::black);
    p.setBrush(ColorOfPSColor(Color));
    // The frame covers (2, 2) to (Width-3, Height-3) inclusive.
    p.drawRect(2, 2, Width - 5, Height - 5);
}

void TPSFontDialog::ShowColor()
{
    DrawColorGlyph(BitMap, 76, 16, PSFont.PSColor);
    ColorBtn->setIcon(QIcon(BitMap));
}

void TPSFontDialog::Load(QPoint APos, const TPSFont &APSFont)
{
    adjustSize();
    PlaceFormAt(this, APos, false);
    // Copied before the controls are filled, because the steps below and ShowColor read PSFont.
    // What the user changes stays in this copy until Execute hands it back.
    PSFont = APSFont;
    // The field takes no size below 1 point, so it shows none (a damaged setting).
    PSFont.PSSize = std::max<uint16_t>(PSFont.PSSize, 1);
    // A hand-edited value outside the table falls back to the default family.
    FontItems[ValidFontTyp(PSFont.PSFontTyp)]->setChecked(true);
    // The style is a pair of bits, 1 for italic and 2 for bold, so 3 is both. Another value leaves
    // the check boxes as they are.
    switch (PSFont.PSStyle) {
    case 0: BoldCB->setChecked(false); ItalCB->setChecked(false); break;
    case 1: BoldCB->setChecked(false); ItalCB->setChecked(true); break;
    case 2: BoldCB->setChecked(true); ItalCB->setChecked(false); break;
    case 3: BoldCB->setChecked(true); ItalCB->setChecked(true); break;
    default: break;
    }
    {
        // The size is already in PSFont, so SizeCBChange need not run for it.
        const QSignalBlocker block(SizeCB);
        SizeCB->setEditText(QString::number(PSFont.PSSize));
    }
    ShowColor();
}

// Starts from PSFont, which already holds size and colour, and adds what only the controls know.
// Without a checked button checkedId is -1, which becomes family 0. The style is rebuilt from the
// check boxes, so it lies in 0 to 3 whatever was loaded.
TPSFont TPSFontDialog::Result() const
{
    TPSFont f = PSFont;
    f.PSFontTyp = uint16_t(std::max(0, FontRG->checkedId()));
    const bool bold = BoldCB->isChecked(), ital = ItalCB->isChecked();
    f.PSStyle = bold && ital ? 3 : bold ? 2 : ital ? 1 : 0;
    return f;
}

bool TPSFontDialog::Execute(QPoint APos, TPSFont &APSFont)
{
    Load(APos, APSFont);
    // On Cancel the caller's font stays unchanged, though PSFont may already hold a new size or
    // colour.
    if (exec() != QDialog::Accepted)
        return false;
    PSFont = Result();
    APSFont = PSFont;
    return true;
}

// Runs at each change of the text, so typing "12" stores first 1 and then 12. PSFont thus holds
// the last valid size, and a refused text is replaced by it: "12a" goes back to "12", and an
// emptied field shows the old size again.
void TPSFontDialog::SizeCBChange(const QString &text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    // No text prints below 1 point, and sizes outside 16 bits would wrap to a
    // different size: refuse both.
    if (ok && size >= 1 && size <= 0xFFFF) {
        PSFont.PSSize = uint16_t(size);
        return;
    }
    QApplication::beep();
    emit beeped();
    // Putting the old size back changes the text as well; without the blocker this slot would be
    // called again from within itself.
    const QSignalBlocker block(SizeCB);
    SizeCB->setEditText(QString::number(PSFont.PSSize));
}

void TPSFontDialog::ColorBtnClick()
{
    FarbDialog->setCurrentColor(ColorOfPSColor(PSFont.PSColor));
    // Cancelling the colour dialog keeps the old colour and its picture.
    if (FarbDialog->exec() != QDialog::Accepted)
        return;
    PSFont.PSColor = PSColorOf(FarbDialog->selectedColor());
    ShowColor();
}
