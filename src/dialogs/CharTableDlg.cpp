/*
 * Lets the user pick one character code from a 16 × 16 grid, with the mouse, the arrow keys or a
 * typed hex value. A cell's position is its code: the row is the high hex digit, the column the
 * low one, so the grid's current cell is the only record of the choice. Typing moves that cell,
 * and CurrentCode reads it back once the dialog is accepted. SelectChar runs the whole sequence
 * for its caller.
 */
#include "dialogs/CharTableDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "controls/DialogUtils.h"
#include "util/Cp1252.h"

namespace {
constexpr int CellSize = 20;
constexpr int GridPointSize = 8;
} // namespace

QChar CharOfCode(int code)
{
    if (code <= 0 || code > 255)
        return QChar();
    // The byte is decoded and then encoded again, and only a character that comes back as the same
    // code counts. 0x80 gives the euro sign, while 0x81 is unassigned and gives a null QChar.
    QStringDecoder decode("windows-1252");
    const char byte = char(code);
    const QString s = decode(QByteArray(&byte, 1));
    // The five unassigned positions decode to control characters that print nothing.
    return s.size() == 1 && Cp1252Byte(s[0]) == code ? s[0] : QChar();
}

TCharTableDialog::TCharTableDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Zeichentabelle"));
    DefFontName = font().family();

    CharGrid = new QTableWidget(16, 16, this);
    CharGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CharGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the field and the buttons; the arrow keys move within the grid.
    CharGrid->setTabKeyNavigation(false);
    CharGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont headerFont(DefFontName, GridPointSize);
    CharGrid->horizontalHeader()->setFont(headerFont);
    CharGrid->verticalHeader()->setFont(headerFont);
    CharGrid->horizontalHeader()->setMinimumSectionSize(CellSize);
    CharGrid->verticalHeader()->setMinimumSectionSize(CellSize);
    CharGrid->horizontalHeader()->setDefaultSectionSize(CellSize);
    CharGrid->verticalHeader()->setDefaultSectionSize(CellSize);
    CharGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    CharGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    CharGrid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QStringList labels;
    for (int i = 0; i < 16; ++i)
        labels << QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
    CharGrid->setHorizontalHeaderLabels(labels);
    CharGrid->setVerticalHeaderLabels(labels);
    CharGrid->verticalHeader()->setFixedWidth(CellSize + 4);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // Control characters have no picture: their cells stay empty.
            const QChar ch = CharOfCode(r * 16 + c);
            // A null QChar is not printable either, so code 0 and the unassigned codes get an
            // empty text. The item itself must exist, because SetGridFont uses the item of every
            // cell.
            auto *item = new QTableWidgetItem(ch.isPrint() ? QString(ch) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            CharGrid->setItem(r, c, item);
        }
    CharGrid->setCurrentCell(0, 0);
    // Large enough for all 16 rows and columns without scroll bars. The header's size hint stands
    // for its height, which is not laid out yet.
    const int frame = 2 * CharGrid->frameWidth();
    CharGrid->setMinimumSize(CharGrid->verticalHeader()->width() + 16 * CellSize + frame,
                             CharGrid->horizontalHeader()->sizeHint().height() + 16 * CellSize + frame);

    leValue = new QLineEdit(this);
    leValue->setMaxLength(4);
    leValue->setFixedWidth(60);
    auto *valueLabel = new QLabel(tr("Hex-Wert:"), this);
    valueLabel->setBuddy(leValue);
    OKBtn = new QPushButton(tr("Auswählen"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Abbrechen"), this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(valueLabel);
    bottom->addWidget(leValue);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto *top = new QVBoxLayout(this);
    top->addWidget(CharGrid, 1);
    top->addLayout(bottom);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CharGrid, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(leValue, &QLineEdit::textChanged, this, &TCharTableDialog::leValueChange);

    SetGridFont(QString());
}

void TCharTableDialog::SetGridFont(const QString &AFontName)
{
    GridFontName = AFontName.isEmpty() ? DefFontName : AFontName;
    const QFont f(GridFontName, GridPointSize);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            CharGrid->item(r, c)->setFont(f);
}

int TCharTableDialog::CurrentCode() const
{
    // Qt reports -1 when no cell is current; that counts as row or column 0. Row 4, column 1 gives
    // 4 * 16 + 1 = 65, the letter A.
    const int r = std::max(0, CharGrid->currentRow());
    const int c = std::max(0, CharGrid->currentColumn());
    return r * 16 + c;
}

void TCharTableDialog::leValueChange(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 16);
    // Values above FF address no cell: they are ignored like any other non-number.
    if (!ok || n < 0 || n > 0xFF)
        return;
    // The reverse of CurrentCode: "E4" is 228, which selects row 14, column 4.
    CharGrid->setCurrentCell(n / 16, n % 16);
}

int SelectChar(QPoint APos, const QString &AFontName)
{
    TCharTableDialog dlg(QApplication::activeWindow());
    // Font first, then size, then place, so that PlaceFormAt gets a dialog of its final size.
    dlg.SetGridFont(AFontName);
    dlg.adjustSize();
    PlaceFormAt(&dlg, APos, false);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    // Cell 0 also yields 0, so accepting the initial cell looks the same to the caller as
    // cancelling.
    return dlg.CurrentCode();
}
