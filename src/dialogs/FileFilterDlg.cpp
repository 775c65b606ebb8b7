/*
 * Edits a "description|mask|description|mask" string as a table of up to 14 rows. Load splits the
 * string into rows, the buttons and the two edits change them, and BuildFilter joins them again;
 * Execute wraps both around the modal loop. The table items are the only store of the pairs,
 * LineCount says how many rows from the top are filled, and FCurrent is the 1-based row the
 * actions work on. Code that changes LineCount must call UpdateSelectable and then SelectRow, in
 * that order, so that flags, selection and FCurrent agree.
 */
#include "dialogs/FileFilterDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "controls/DialogUtils.h"

namespace {

QToolButton *PictureButton(QWidget *parent, const QString &glyph, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setText(glyph);
    b->setToolTip(hint);
    b->setFixedSize(28, 28);
    QFont f = b->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    b->setFont(f);
    return b;
}

} // namespace

TFileFilterDialog::TFileFilterDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    FilterListe = new QTableWidget(MaxLines, 2, this);
    FilterListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    FilterListe->setSelectionMode(QAbstractItemView::SingleSelection);
    FilterListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FilterListe->verticalHeader()->hide();
    FilterListe->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FilterListe->horizontalHeader()->setHighlightSections(false);
    FilterListe->setColumnWidth(0, 160);
    FilterListe->setColumnWidth(1, 160);
    FilterListe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FilterListe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row is at least 16 pixels high and grows with the font: a font height of 17 gives 21, so
    // 14 rows take 294.
    const int rowH = std::max(16, fontMetrics().height() + 4);
    FilterListe->verticalHeader()->setDefaultSectionSize(rowH);
    FilterListe->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every cell gets its item now, since the row helpers use the items without asking whether
    // they exist.
    for (int r = 0; r < MaxLines; ++r)
        for (int c = 0; c < 2; ++c)
            FilterListe->setItem(r, c, new QTableWidgetItem);
    // With both scroll bars off, the table has to have room for both columns of 160 and all
    // MaxLines rows.
    const int frame = 2 * FilterListe->frameWidth();
    FilterListe->setFixedSize(320 + frame,
                              FilterListe->horizontalHeader()->sizeHint().height() + MaxLines * rowH + frame);

    UpBtn = PictureButton(this, QStringLiteral("▲"), tr("Eine Zeile nach oben"));
    DownBtn = PictureButton(this, QStringLiteral("▼"), tr("Eine Zeile nach unten"));
    DeleteBtn = PictureButton(this, QStringLiteral("✕"), tr("Aus der Liste entfernen"));
    InsertBtn = PictureButton(this, QStringLiteral("+"), tr("Zur Liste hinzufügen"));
    ReplBtn = PictureButton(this, QStringLiteral("⇄"), tr("In Liste ersetzen"));

    auto *label2 = new QLabel(tr("Beschreibung:"), this);
    auto *label3 = new QLabel(tr("Filter:"), this);
    FilterNameEdit = new QLineEdit(this);
    FilterEdit = new QLineEdit(this);
    label2->setBuddy(FilterNameEdit);
    label3->setBuddy(FilterEdit);

    OKBtn = new QPushButton(tr("OK"), this);
    CancelBtn = new QPushButton(tr("Abbrechen"), this);
    // Enter belongs to the edits: it closes a pair, never the dialog.
    for (QPushButton *b : {OKBtn, CancelBtn}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *btnCol = new QVBoxLayout;
    for (QToolButton *b : {UpBtn, DownBtn, DeleteBtn, InsertBtn, ReplBtn})
        btnCol->addWidget(b);
    btnCol->addStretch();

    auto *edits = new QGridLayout;
    edits->addWidget(label2, 0, 0);
    edits->addWidget(FilterNameEdit, 0, 1);
    edits->addWidget(label3, 1, 0);
    edits->addWidget(FilterEdit, 1, 1);

    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(OKBtn);
    okRow->addWidget(CancelBtn);

    auto *right = new QVBoxLayout;
    right->addWidget(FilterListe);
    right->addLayout(edits);
    right->addSpacing(6);
    right->addLayout(okRow);

    auto *top = new QHBoxLayout(this);
    top->addLayout(btnCol);
    top->addLayout(right);
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(UpBtn, &QToolButton::clicked, this, &TFileFilterDialog::UpBtnClick);
    connect(DownBtn, &QToolButton::clicked, this, &TFileFilterDialog::DownBtnClick);
    connect(DeleteBtn, &QToolButton::clicked, this, &TFileFilterDialog::DeleteBtnClick);
    connect(InsertBtn, &QToolButton::clicked, this, &TFileFilterDialog::InsertBtnClick);
    connect(ReplBtn, &QToolButton::clicked, this, &TFileFilterDialog::ReplBtnClick);
    // Runs when the user moves through the table. SelectRow blocks this signal, so code that
    // selects a row must call ShowRow itself if the edits are to follow.
    connect(FilterListe, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int prevRow, int) {
                // Only filled rows can be chosen.
                if (row < 0 || row + 1 > LineCount) {
                    // Goes back to the row just left; the blocked signal keeps this call from
                    // entering the handler again.
                    if (prevRow >= 0 && prevRow + 1 <= LineCount)
                        SelectRow(prevRow + 1);
                    return;
                }
                FCurrent = row + 1;
                ShowRow(FCurrent);
            });
    FilterNameEdit->installEventFilter(this);
    FilterEdit->installEventFilter(this);
}

QString TFileFilterDialog::Description(int row) const
{
    // Rows count from 1 in this class and from 0 in the table, hence the row - 1 here and in the
    // other row helpers.
    return FilterListe->item(row - 1, 0)->text();
}

QString TFileFilterDialog::Mask(int row) const
{
    return FilterListe->item(row - 1, 1)->text();
}

int TFileFilterDialog::CurrentRow() const { return FCurrent; }

void TFileFilterDialog::SetRow(int row, const QString &desc, const QString &mask)
{
    FilterListe->item(row - 1, 0)->setText(desc);
    FilterListe->item(row - 1, 1)->setText(mask);
}

void TFileFilterDialog::UpdateSelectable()
{
    for (int r = 1; r <= MaxLines; ++r) {
        // Without flags a row can be neither selected nor made current, so this has to run before
        // SelectRow picks a newly filled row.
        const Qt::ItemFlags flags = r <= LineCount ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                   : Qt::NoItemFlags;
        FilterListe->item(r - 1, 0)->setFlags(flags);
        FilterListe->item(r - 1, 1)->setFlags(flags);
    }
}

void TFileFilterDialog::SelectRow(int row)
{
    // Set even when the row is not filled: with an empty list FCurrent stays 1, the place where
    // the next pair goes.
    FCurrent = row;
    const QSignalBlocker block(FilterListe);
    FilterListe->clearSelection();
    if (row <= LineCount)
        FilterListe->setCurrentCell(row - 1, 0);
    FilterListe->viewport()->update();
}

void TFileFilterDialog::ShowRow(int row)
{
    FilterNameEdit->setText(Description(row));
    FilterEdit->setText(Mask(row));
}

void TFileFilterDialog::Load(const QString &Title, const QString &Filter)
{
    setWindowTitle(Title.isEmpty() ? tr("Datei-Filter Dialog") : Title);
    FilterListe->setHorizontalHeaderLabels({tr("Filtername"), tr("Filter")});
    FilterNameEdit->clear();
    FilterEdit->clear();
    for (int r = 1; r <= MaxLines; ++r)
        SetRow(r, QString(), QString());

    // Each pass takes one description and one mask off the front. "Text|*.txt|All" gives Text with
    // *.txt, then All with *.*, as its mask is missing. Pairs beyond MaxLines are dropped.
    QString rest = Filter;
    int rows = 0;
    while (!rest.isEmpty() && rows < MaxLines) {
        QString desc;
        QString mask;
        const int bar = rest.indexOf(QLatin1Char('|'));
        // A last description without "|" is a description, not a mask.
        if (bar < 0) {
            desc = rest;
            rest.clear();
        } else {
            desc = rest.left(bar);
            rest.remove(0, bar + 1);
        }
        if (rest.isEmpty()) {
            mask = QStringLiteral("*.*");
        } else {
            const int next = rest.indexOf(QLatin1Char('|'));
            if (next < 0) {
                mask = rest;
                rest.clear();
            } else {
                mask = rest.left(next);
                rest.remove(0, next + 1);
            }
        }
        ++rows;
        SetRow(rows, desc, mask);
    }
    LineCount = rows;
    UpdateSelectable();
    SelectRow(1);
    ShowRow(1);
    FilterNameEdit->setFocus();
}

QString TFileFilterDialog::BuildFilter() const
{
    QString result;
    for (int r = 1; r <= LineCount; ++r) {
        const QString desc = Description(r);
        const QString mask = Mask(r);
        result += desc;
        // The mask is added in brackets unless the description already has an opening one: Text
        // with *.txt becomes "Text (*.txt)|*.txt", and loading and building that again adds
        // nothing more.
        if (!desc.contains(QLatin1Char('(')))
            result += QStringLiteral(" (") + mask + QLatin1Char(')');
        result += QLatin1Char('|') + mask + QLatin1Char('|');
    }
    // Removes the "|" after the last mask; an empty list has none, and the result stays empty.
    result.chop(1);
    return result;
}

bool TFileFilterDialog::Execute(const QString &Title, QString &Filter)
{
    Load(Title, Filter);
    if (exec() != QDialog::Accepted)
        return false;
    Filter = BuildFilter();
    return true;
}

void TFileFilterDialog::ExchangeRows(int a, int b)
{
    const QString d = Description(a), m = Mask(a);
    SetRow(a, Description(b), Mask(b));
    SetRow(b, d, m);
}

void TFileFilterDialog::UpBtnClick()
{
    const int cur = FCurrent;
    if (cur > 1 && cur <= LineCount) {
        ExchangeRows(cur, cur - 1);
        // The selection moves along with the pair, so repeated clicks carry the same pair further.
        SelectRow(cur - 1);
        ShowRow(cur - 1);
    }
}

void TFileFilterDialog::DownBtnClick()
{
    const int cur = FCurrent;
    if (cur < LineCount) {
        ExchangeRows(cur, cur + 1);
        SelectRow(cur + 1);
        ShowRow(cur + 1);
    }
}

void TFileFilterDialog::DeleteBtnClick()
{
    if (LineCount <= 0)
        return;
    const int cur = FCurrent;
    const int last = LineCount;
    --LineCount;
    // Closes the gap by moving the later rows up one place; the old last row is then a duplicate
    // and is emptied.
    for (int r = cur; r < last; ++r)
        SetRow(r, Description(r + 1), Mask(r + 1));
    SetRow(last, QString(), QString());
    UpdateSelectable();
    // The selection keeps its position, which now holds the following pair, and moves up only when
    // the last row was deleted. Of three rows, deleting row 2 keeps 2 selected, deleting row 3
    // selects 2.
    SelectRow(cur == last && cur > 1 ? cur - 1 : cur);
}

void TFileFilterDialog::InsertBtnClick()
{
    if (LineCount >= MaxLines)
        return;
    // The new pair goes in before the current row; in an empty list it becomes row 1.
    const int cur = std::min(FCurrent, LineCount + 1);
    // From the bottom up, so that each row is copied before it is overwritten.
    for (int r = LineCount; r >= cur; --r)
        SetRow(r + 1, Description(r), Mask(r));
    SetRow(cur, FilterNameEdit->text(), FilterEdit->text());
    ++LineCount;
    UpdateSelectable();
    // The edits already hold this row's text, so no ShowRow is needed.
    SelectRow(cur);
}

void TFileFilterDialog::ReplBtnClick()
{
    if (FCurrent > LineCount)
        return; // an empty list has no row to replace
    SetRow(FCurrent, FilterNameEdit->text(), FilterEdit->text());
}

bool TFileFilterDialog::eventFilter(QObject *obj, QEvent *ev)
{
    // Only key presses in the two edits are handled here; returning true keeps the key from both
    // the edit and the dialog.
    if (ev->type() != QEvent::KeyPress || (obj != FilterNameEdit && obj != FilterEdit))
        return QDialog::eventFilter(obj, ev);
    auto *key = static_cast<QKeyEvent *>(ev);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (obj == FilterNameEdit) {
        if (enter) {
            // Selected, so that the next pair's mask replaces the old one.
            FilterEdit->setFocus();
            FilterEdit->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            // Down and Up walk through the list while the focus stays in the description, and are
            // swallowed at either end as well.
            if (FCurrent < LineCount) {
                SelectRow(FCurrent + 1);
                ShowRow(FCurrent);
            }
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            if (FCurrent > 1 && FCurrent <= LineCount) {
                SelectRow(FCurrent - 1);
                ShowRow(FCurrent);
            }
            return true;
        }
        return QDialog::eventFilter(obj, ev);
    }
    if (enter) {
        // Enter in the mask completes the pair. On a row before the last, or in a full list, it
        // replaces the current row; on the last row it appends. With three rows, row 2 is
        // overwritten, while row 3 leads to a new row 4.
        if (FCurrent < LineCount || LineCount >= MaxLines) {
            ReplBtnClick();
        } else {
            SetRow(LineCount + 1, FilterNameEdit->text(), FilterEdit->text());
            ++LineCount;
            UpdateSelectable();
            SelectRow(LineCount);
            ShowRow(LineCount);
        }
        FilterNameEdit->setFocus();
        FilterNameEdit->selectAll();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}
