/*
 * Builds and runs a modal message box whose buttons, texts and size are worked out anew for each
 * call. ShowSelectDialog makes a temporary dialog on the active window and hands over to Execute,
 * which has Prepare lay everything out, runs the event loop and turns Selection and the check box
 * into one number. Prepare has to come before exec(), as it creates the buttons; their click
 * handlers store the chosen number in Selection.
 */
#include "dialogs/SelectDlg.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace {

QStyle::StandardPixmap IconOf(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::mkWarning: return QStyle::SP_MessageBoxWarning;
    case TMessageKind::mkError: return QStyle::SP_MessageBoxCritical;
    case TMessageKind::mkInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

} // namespace

TSelectDialog::TSelectDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(385, 145);
    lbCaption = new QLabel(this);
    lbCaption->setWordWrap(true);
    lbCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbCaption->setTextFormat(Qt::PlainText);
    imgIcon = new QLabel(this);
    imgIcon->setGeometry(5, 15, 32, 32);
    cbOption = new QCheckBox(this);
    cbOption->move(50, 50);
}

// Rounds to the nearest pixel: 105 at 120 dpi is 131.25 and gives 131.
int TSelectDialog::Scaled(int px96, double dpi)
{
    return int(std::lround(px96 * dpi / 96.0));
}

void TSelectDialog::ClearButtons()
{
    qDeleteAll(Buttons);
    Buttons.clear();
}

void TSelectDialog::Prepare(QPoint APos, const QString &ATitle, const QString &ACaption,
                            TMessageKind DlgType, TFontStyles ACaptionFormat,
                            const QStringList &AButtons, const QString &AOption, int ButtonWidth,
                            int PreSelection, const QString &DefaultButton)
{
    ClearButtons();
    setWindowTitle(ATitle);

    const QScreen *scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = scr ? scr->logicalDotsPerInch() : 96.0;

    // The given width, but wide enough for every button's text in this font.
    int BW = Scaled(ButtonWidth > 0 ? ButtonWidth : 105, dpi);
    {
        // The hidden probe measures with the dialog's own style and font. It has autoDefault on
        // like the real buttons, since a style may reserve extra room for that frame.
        QPushButton probe(this);
        probe.hide();
        probe.setAutoDefault(true);
        for (const QString &text : AButtons + QStringList{DefaultButton.isEmpty() ? tr("Abbrechen") : DefaultButton}) {
            probe.setText(text);
            BW = std::max(BW, probe.sizeHint().width());
        }
    }
    const int L = Scaled(50, dpi);
    const int M = Scaled(10, dpi);
    // Smallest width of the dialog: at 96 dpi with 105 pixel buttons 70 + 315 = 385.
    const int R = Scaled(70, dpi) + 3 * BW;

    // Message font first: its height sizes the label and the buttons.
    QFont capFont = font();
    capFont.setBold(ACaptionFormat & fsBold);
    capFont.setItalic(ACaptionFormat & fsItalic);
    capFont.setUnderline(ACaptionFormat & fsUnderline);
    capFont.setStrikeOut(ACaptionFormat & fsStrikeOut);
    lbCaption->setFont(capFont);

    const QString caption = ACaption;
    int TW = MaxLineWidth(caption, QFontMetrics(font()));
    if (ACaptionFormat & fsBold)
        TW = TW * 5 / 4;
    const int N = TextLineCount(caption);
    const QFontMetrics capMetrics(capFont);
    const int F = QFontInfo(capFont).pixelSize();

    // Qt's line spacing may exceed 1.2 × the font height; never cut a line off.
    const int lineH = std::max(F * 12 / 10, capMetrics.lineSpacing());
    const int labelTop = Scaled(10, dpi);
    const int labelW = std::max(TW, R - L - M);
    lbCaption->setGeometry(L, labelTop, labelW, N * lineH);
    // At 96 dpi with R = 385, a text narrower than 325 pixels keeps the 385, while a text of 400
    // gives 50 + 400 + 10 = 460.
    const int clientW = TW < R - L - M ? R : L + TW + M;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lbCaption->setText(shown);
    const int labelBottom = labelTop + N * lineH;

    const int H = F * 24 / 10;
    int Y = labelBottom + 15;

    // Cleared first, so that a hidden box cannot add SelectOptionBit to the result.
    cbOption->setChecked(false);
    if (AOption.isEmpty()) {
        cbOption->hide();
    } else {
        const int cbH = cbOption->sizeHint().height();
        cbOption->setGeometry(L, labelBottom + 10, clientW - L - 10, cbH);
        cbOption->setText(AOption);
        cbOption->setChecked(PreSelection > 0 && (PreSelection & SelectOptionBit));
        cbOption->show();
        Y += cbH;
    }

    if (DlgType == TMessageKind::mkCustom) {
        imgIcon->hide();
    } else {
        imgIcon->setPixmap(style()->standardIcon(IconOf(DlgType), nullptr, this).pixmap(32, 32));
        imgIcon->show();
    }

    const int n = AButtons.size();
    // Three buttons, two gaps of 5 and a right margin of 10 make up the 3 * BW + 20.
    const int X0 = clientW - (3 * BW + 20);
    const int rowStep = H * 30 / 26;
    auto makeButton = [&](const QString &text, int number, int left) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(left, Y, BW, H);
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, number] {
            Selection = number;
            if (number >= 0)
                accept();
            else
                reject();
        });
        b->show();
        Buttons.append(b);
    };
    // Only full rows here: with n = 5, full is 3, and the second loop places buttons 3 and 4 and
    // the closing button.
    const int full = 3 * (n / 3);
    for (int i = 0; i < full; ++i) {
        makeButton(AButtons[i], i, X0 + (i % 3) * (BW + 5));
        if (i % 3 == 2)
            Y += rowStep;
    }
    const int rest = n % 3;
    for (int k = 0; k <= rest; ++k) {
        // Shifts a short row to the right so that the closing button lands in column 2: rest = 1
        // fills columns 1 and 2, rest = 0 only column 2.
        const int left = X0 + (k - rest + 2) * (BW + 5);
        if (k < rest)
            makeButton(AButtons[full + k], full + k, left);
        else
            makeButton(DefaultButton.isEmpty() ? tr("Abbrechen") : DefaultButton, -1, left);
    }
    // Tab order follows the button numbers.
    for (int i = 1; i < Buttons.size(); ++i)
        setTabOrder(Buttons[i - 1], Buttons[i]);

    setFixedSize(clientW, Y + rowStep + 5);
    PlaceFormAt(this, APos, false);

    // Esc and the window's close button run no click handler, so -1 has to be in place beforehand.
    Selection = -1;
    // The low byte names the button to focus: 257 checks the box and focuses button 1. A negative
    // or too large number goes to the closing button at index n.
    const int focus = PreSelection < 0 ? n : (PreSelection & 0xFF);
    Buttons[focus < n ? focus : n]->setFocus();
}

int TSelectDialog::Execute(QPoint APos, const QString &ATitle, const QString &ACaption,
                           TMessageKind DlgType, TFontStyles ACaptionFormat,
                           const QStringList &AButtons, const QString &AOption, int ButtonWidth,
                           int PreSelection, const QString &DefaultButton)
{
    Prepare(APos, ATitle, ACaption, DlgType, ACaptionFormat, AButtons, AOption, ButtonWidth,
            PreSelection, DefaultButton);
    exec();
    int result = Selection;
    // A cancelled dialog must stay at -1; adding 256 would make it 255, which reads as a button
    // number.
    if (result >= 0 && cbOption->isChecked())
        result += SelectOptionBit;
    // The buttons go only now that exec() has returned, not inside their own click handlers.
    ClearButtons();
    return result;
}

int ShowSelectDialog(const QString &ATitle, const QString &ACaption, TMessageKind DlgType,
                     const QString &DefaultButton, int PreSelection, int ButtonWidth,
                     const QString &AOption, const QStringList &AButtons, TFontStyles ACaptionFormat)
{
    TSelectDialog dlg(QApplication::activeWindow());
    return dlg.Execute(DefaultPos, ATitle, ACaption, DlgType, ACaptionFormat, AButtons, AOption,
                       ButtonWidth, PreSelection, DefaultButton);
}
