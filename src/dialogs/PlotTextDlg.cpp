/*
 * Edits one line of plot text in a modal dialog and returns it through InputPlotText. The two mark
 * buttons share Mark, which wraps the selection or inserts a single mark, and the character table
 * button inserts one chosen character. The text field itself holds the only state. InputPlotText
 * adapts the dialog to its caller before showing it and reads the field after OK.
 */
#include "dialogs/PlotTextDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/Cp1252Validator.h"
#include "controls/DialogUtils.h"
#include "dialogs/CharTableDlg.h"

namespace {

// An "x" with a small "2" raised or lowered: the effect of the mark.
QIcon MarkIcon(bool raise)
{
    // Both icons share the large letter and differ only in the top of the small digit's box: 1
    // when raised, 11 when lowered, within a picture 22 pixels high.
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    QFont big(QStringLiteral("Liberation Serif"));
    big.setPixelSize(15);
    big.setItalic(true);
    p.setFont(big);
    p.drawText(QRect(1, 3, 12, 16), Qt::AlignCenter, QStringLiteral("x"));
    QFont small = big;
    small.setItalic(false);
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRect(12, raise ? 1 : 11, 9, 10), Qt::AlignCenter, QStringLiteral("2"));
    return QIcon(pm);
}

} // namespace

TPlotTextDialog::TPlotTextDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    Descriptor = new QLabel(this);
    TextFeld = new QLineEdit(this);
    TextFeld->setFixedWidth(351);
    KeepToCp1252(TextFeld);
    Descriptor->setBuddy(TextFeld);
    CharTabBtn = new QPushButton(tr("Zeichentabelle"), this);
    // Push buttons in a dialog are auto-default unless told otherwise and would take over Enter
    // when focused. With this off here and on the cancel button, OK stays the default.
    CharTabBtn->setAutoDefault(false);
    // Tool buttons do not take the focus on a click. The line edit therefore keeps its selection,
    // which Mark needs; it drops the selection when the focus moves to another control.
    HochBtn = new QToolButton(this);
    HochBtn->setIcon(MarkIcon(true));
    HochBtn->setIconSize(QSize(22, 22));
    HochBtn->setToolTip(tr("Hochstellen"));
    TiefBtn = new QToolButton(this);
    TiefBtn->setIcon(MarkIcon(false));
    TiefBtn->setIconSize(QSize(22, 22));
    TiefBtn->setToolTip(tr("Tiefstellen"));
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Abbrechen"), this);
    CancelBtn->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CharTabBtn);
    buttons->addWidget(HochBtn);
    buttons->addWidget(TiefBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Descriptor);
    top->addWidget(TextFeld);
    top->addSpacing(6);
    top->addLayout(buttons);
    // The dialog keeps to the layout's size hint, so it shrinks when InputPlotText hides buttons.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HochBtn, &QToolButton::clicked, this, &TPlotTextDialog::HochBtnClick);
    connect(TiefBtn, &QToolButton::clicked, this, &TPlotTextDialog::TiefBtnClick);
    connect(CharTabBtn, &QPushButton::clicked, this, &TPlotTextDialog::CharTabBtnClick);
}

// insert replaces a selection, so the selected text is put back between the marks: with "2"
// selected in "x2", the raise button gives "x^2_". Without a selection only the opening mark goes
// in, and the closing one is left to the user.
void TPlotTextDialog::Mark(const QString &open, const QString &close)
{
    if (TextFeld->hasSelectedText())
        TextFeld->insert(open + TextFeld->selectedText() + close);
    else
        TextFeld->insert(open);
    TextFeld->setFocus();
}

void TPlotTextDialog::HochBtnClick() { Mark(QStringLiteral("^"), QStringLiteral("_")); }

void TPlotTextDialog::TiefBtnClick() { Mark(QStringLiteral("_"), QStringLiteral("^")); }

// The table is opened with the field's own font family, so a font set by InputPlotText applies
// there too. A code that gives the null character inserts nothing, and the text stays as it was.
void TPlotTextDialog::CharTabBtnClick()
{
    const int code = SelectChar(ButtonCornerPos(CharTabBtn), TextFeld->font().family());
    const QChar ch = CharOfCode(code);
    if (!ch.isNull())
        TextFeld->insert(QString(ch));
    TextFeld->setFocus();
}

// AText is the starting text and is overwritten only on OK. An empty AFontName keeps the field's
// own font.
bool InputPlotText(QPoint APos, const QString &ATitle, const QString &ALabel, bool ShowHochTief, QString &AText,
                   const QString &AFontName, bool ShowTable)
{
    TPlotTextDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(ATitle);
    dlg.Descriptor->setText(ALabel);
    dlg.CharTabBtn->setVisible(ShowTable);
    if (!AFontName.isEmpty()) {
        QFont f = dlg.TextFeld->font();
        f.setFamily(AFontName);
        dlg.TextFeld->setFont(f);
    }
    dlg.TextFeld->setText(AText);
    dlg.HochBtn->setVisible(ShowHochTief);
    dlg.TiefBtn->setVisible(ShowHochTief);
    dlg.TextFeld->setFocus();
    // Comes after the font, label and visibility are set, since each can change the size that
    // PlaceFormAt then works with.
    dlg.adjustSize();
    PlaceFormAt(&dlg, APos, false);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    AText = dlg.TextFeld->text();
    return true;
}
