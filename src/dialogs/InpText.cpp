/*
 * Asks for one line of text in an editable combo box whose list proposes earlier entries. A caller
 * may fill the list first, through SetList or LoadFromIni, and then calls Execute, which shows the
 * dialog modally and on OK hands back the text and records it in the list. The list is kept in the
 * combo box itself, and each change to it ends in UpdateDropDown, so that the field's look fits an
 * empty or a filled list. The free functions build one dialog per call and pass a list in and out
 * instead of using the INI.
 */
#include "dialogs/InpText.h"

#include <QApplication>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/Cp1252Validator.h"
#include "controls/DialogUtils.h"
#include "controls/PlainComboStyle.h"
#include "dialogs/CharTableDlg.h"

TInputTextDialog::TInputTextDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Text bearbeiten"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    Descriptor = new QLabel(this);
    TextFeld = new QComboBox(this);
    TextFeld->setEditable(true);
    // The combo box must not add entries by itself on Enter; only Execute records a text, and only
    // after OK.
    TextFeld->setInsertPolicy(QComboBox::NoInsert);
    TextFeld->setMaxVisibleItems(MaxEntries);
    TextFeld->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    TextFeld->setMinimumContentsLength(10);
    KeepToCp1252(TextFeld);
    // Completer and line edit exist only once the combo box is editable, so setEditable has to
    // come before this block.
    TextFeld->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Case-sensitive: otherwise the combo replaces a typed "B" by a listed "b".
    TextFeld->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // Without entries the field is a plain edit: no drop-down button, no empty list.
    SetPlainComboStyle(TextFeld, [](const QComboBox *Combo) { return Combo->count() == 0; });
    TextFeld->installEventFilter(this);
    TextFeld->lineEdit()->installEventFilter(this);
    Descriptor->setBuddy(TextFeld);
    CharTabBtn = new QPushButton(tr("Zeichentabelle"), this);
    // Push buttons in a dialog are auto-default: with the focus on one, Enter would press it.
    // Switched off here and for Cancel, so that OK stays the default button.
    CharTabBtn->setAutoDefault(false);
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Abbrechen"), this);
    CancelBtn->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CharTabBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Descriptor);
    top->addWidget(TextFeld);
    top->addSpacing(6);
    top->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CharTabBtn, &QPushButton::clicked, this, &TInputTextDialog::CharTabBtnClick);
    UpdateDropDown();
}

// Runs however the dialog was closed, so a list loaded from the INI is written back after Cancel
// too, then without the typed text. With either name empty nothing is written.
TInputTextDialog::~TInputTextDialog()
{
    if (!FIniName.isEmpty() && !FIniSection.isEmpty())
        SaveHistory(FIniName, FIniSection, true, TextFeld, MaxEntries);
}

// Both names are stored before they are tested: an empty one leaves the list as it is and also
// turns off the saving in the destructor.
void TInputTextDialog::LoadFromIni(const QString &AIniName, const QString &AIniSection)
{
    FIniName = AIniName;
    FIniSection = AIniSection;
    if (!FIniName.isEmpty() && !FIniSection.isEmpty()) {
        LoadHistory(FIniName, FIniSection, TextFeld, MaxEntries);
        UpdateDropDown();
    }
}

void TInputTextDialog::SetList(const QStringList &AList, bool Sorted)
{
    FSorted = Sorted;
    // Cut before sorting: of 20 entries the first 15 stay, which in a newest-first list are the
    // newest, not the first 15 of the alphabet.
    QStringList items = AList.mid(0, MaxEntries);
    if (FSorted)
        items.sort(Qt::CaseInsensitive);
    // clear() empties the edit field, and filling an empty combo box selects its first entry, so
    // the typed text is kept aside and put back.
    const QString text = TextFeld->currentText();
    TextFeld->clear();
    TextFeld->addItems(items);
    TextFeld->setEditText(text);
    UpdateDropDown();
}

// Returns the entries in the order shown. A text that stands only in the edit field is not among
// them.
QStringList TInputTextDialog::List() const
{
    QStringList items;
    for (int i = 0; i < TextFeld->count(); ++i)
        items << TextFeld->itemText(i);
    return items;
}

void TInputTextDialog::UpdateDropDown() { RelayoutCombo(TextFeld); }

bool TInputTextDialog::Execute(QPoint APos, const QString &Titel, const QString &Desc, bool ShowTable,
                               const QString &AFontName, QString &AText)
{
    // An empty title keeps the one in place, at first the constructor's.
    if (!Titel.isEmpty())
        setWindowTitle(Titel);
    Descriptor->setText(Desc);
    CharTabBtn->setVisible(ShowTable);
    if (!AFontName.isEmpty()) {
        QFont f = TextFeld->font();
        f.setFamily(AFontName);
        TextFeld->setFont(f);
    }
    UpdateDropDown();
    TextFeld->setEditText(AText);

    // Wide enough for the text, but never wider than the screen.
    const QMargins m = layout()->contentsMargins();
    const int extra = m.left() + m.right() + 2 * style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth)
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    // With extra at 60, a text 400 pixels wide asks for 480 pixels, while one of 100 asks for 180
    // and gets the minimum of 311. On a screen 1366 pixels wide the limit is 1326.
    int w = std::max(MinClientWidth, TextFeld->fontMetrics().horizontalAdvance(AText) + 20 + extra);
    if (const QScreen *scr = screen())
        w = std::min(w, scr->availableGeometry().width() - 40);
    // The layout's own minimum is applied last and so wins over the screen limit. The size is
    // settled before the dialog is placed.
    setFixedSize(std::max(w, minimumSizeHint().width()), sizeHint().height());
    PlaceFormAt(this, APos, false);
    TextFeld->setFocus();
    TextFeld->lineEdit()->selectAll();

    // Cancel leaves AText and the list untouched.
    if (exec() != QDialog::Accepted)
        return false;
    AText = TextFeld->currentText();
    AddHistory(TextFeld, AText);
    // The new entry was put at the top, so a sorted list has to be put in order again.
    if (FSorted)
        SetList(List(), true);
    TextFeld->setEditText(AText);
    UpdateDropDown();
    return true;
}

// Lets the user pick a character, shown in the field's font, and appends it to the end of the text
// wherever the cursor was. A null character changes nothing.
void TInputTextDialog::CharTabBtnClick()
{
    const int code = SelectChar(ButtonCornerPos(CharTabBtn), TextFeld->font().family());
    const QChar ch = CharOfCode(code);
    if (!ch.isNull())
        TextFeld->setEditText(TextFeld->currentText() + ch);
    TextFeld->setFocus();
    // Nothing stays selected and the cursor stands at the end, so the next key continues the text
    // instead of replacing a selection.
    TextFeld->lineEdit()->deselect();
    TextFeld->lineEdit()->end(false);
}

// Watches the combo box and its line edit; returning true swallows the event. The first block
// applies only while the list is empty, so with entries the keys and the wheel work as usual.
bool TInputTextDialog::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == TextFeld && TextFeld->count() == 0
        && (ev->type() == QEvent::KeyPress || ev->type() == QEvent::Wheel)) {
        // A plain field has no list to open or step through.
        const int key = ev->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(ev)->key() : 0;
        if (ev->type() == QEvent::Wheel || key == Qt::Key_F4 || key == Qt::Key_Up || key == Qt::Key_Down
            || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
            return true;
    }
    // Enter confirms and Escape cancels directly from the line edit; swallowing the key keeps it
    // from being handled a second time further up.
    if (obj == TextFeld->lineEdit() && ev->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(ev)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

// Without a list the combo box stays empty and so looks like a plain edit field; the empty font
// name keeps the field's own font.
bool InputText(QPoint APos, const QString &ATitle, const QString &ALabel, QString &AText, bool ShowTable)
{
    return InputTextWithList(APos, ATitle, ALabel, AText, false, nullptr, QString(), ShowTable);
}

bool InputTextWithList(QPoint APos, const QString &ATitle, const QString &ALabel, QString &AText, bool Sorted,
                       QStringList *AList, const QString &AFontName, bool ShowTable)
{
    TInputTextDialog dlg(QApplication::activeWindow());
    if (AList)
        dlg.SetList(*AList, Sorted);
    const bool ok = dlg.Execute(APos, ATitle, ALabel, ShowTable, AFontName, AText);
    // On Cancel the caller's list stays as it was. On OK it comes back with the new entry, in
    // alphabetical order if Sorted is set.
    if (ok && AList)
        *AList = dlg.List();
    return ok;
}
