/*
 * Keeps a list of recent entries, the latest addition on top, and shows it in menus, a caller's
 * string list and an editable combo box. THistoryList holds the entries; AddString and RemString
 * change them and then rebuild the menus and the string list. AssignList, LoadFromIni and
 * SetMaxLen change the entries alone, so menus follow at the next rebuild. The second menu is
 * copied from the first and gets no entries until SetMenu has been given one. THistoryCombo owns
 * such a list and refills itself from it through UpdateList.
 */
#include "controls/HListBox.h"

#include "util/IniFile.h"
#include "util/NumberUtils.h"
#include "controls/PlainComboStyle.h"
#include "controls/UserErrors.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QCompleter>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWheelEvent>

namespace {

const QString HistoryKey = QStringLiteral("History");

// Stored form of an entry: a lone space would read back as an empty value.
QString encodeEntry(const QString &S) { return S == QLatin1String(" ") ? QStringLiteral("?") : S; }
QString decodeEntry(const QString &S) { return S == QLatin1String("?") ? QStringLiteral(" ") : S; }

} // namespace

// ---------------------------------------------------------------- THistoryList

THistoryList::THistoryList(QObject *Parent) : QObject(Parent) {}

THistoryList::~THistoryList()
{
    removeMenuItems();
}

int THistoryList::IndexOf(const QString &S) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).compare(S, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void THistoryList::insertTop(const QString &S)
{
    // An entry that differs only in letter case is replaced, so the new spelling wins: with room
    // for three, "abc" put into x, Abc, y gives abc, x, y.
    const int old = IndexOf(S);
    if (old >= 0)
        FItems.removeAt(old);
    FItems.prepend(S);
    while (FItems.size() > FMaxLen)
        FItems.removeLast();
}

void THistoryList::AddString(const QString &S)
{
    if (S.isEmpty())
        return;
    insertTop(S);
    rebuild();
}

void THistoryList::RemString(const QString &S)
{
    const int i = IndexOf(S);
    if (i >= 0)
        FItems.removeAt(i);
    rebuild();
}

void THistoryList::ClearAll()
{
    removeMenuItems();
    removeListEntries();
    FItems.clear();
}

bool THistoryList::SelectMenuItem(const QString &S)
{
    // True means the entry is in the list, even when there is no menu to check it in.
    const int i = IndexOf(S);
    if (i < 0)
        return false;
    if (FMenu) {
        const QList<QAction *> items = FMenu->actions();
        // With 3 fixed actions and a separator, entry 2 is action 3 + 1 + 2 = 6.
        const int pos = MenuSizeBefore + SeparatorCount + i;
        if (pos < items.size()) {
            items.at(pos)->setCheckable(true);
            items.at(pos)->setChecked(true);
        }
    }
    return true;
}

void THistoryList::SaveToIni(TIniFile &Ini, const QString &IniSection, bool Erase) const
{
    // Erasing takes the whole section, keys other than the history's included.
    if (Erase)
        Ini.EraseSection(IniSection);
    for (int i = 0; i < FItems.size(); ++i)
        Ini.WriteString(IniSection, HistoryKey + QString::number(i), encodeEntry(FItems.at(i)));
}

bool THistoryList::SaveToIni(const QString &IniName, const QString &IniSection, bool Erase)
{
    TIniFile ini(IniName);
    SaveToIni(ini, IniSection, Erase);
    return ini.UpdateFile();
}

void THistoryList::LoadFromIni(const QString &IniName, const QString &IniSection)
{
    FItems.clear();
    const TIniFile ini(IniName);
    for (int i = 0; i < FMaxLen; ++i) {
        const QString value = ini.ReadString(IniSection, HistoryKey + QString::number(i), QString());
        if (value.isEmpty())
            continue; // a gap does not end the list
        FItems.append(decodeEntry(value));
    }
}

void THistoryList::AssignList(const QStringList &AList)
{
    FItems = AList.mid(0, FMaxLen);
}

void THistoryList::SetMaxLen(int Value)
{
    // A value out of range is ignored and the old limit stays.
    if (Value < 1 || Value > 100)
        return;
    FMaxLen = Value;
    while (FItems.size() > FMaxLen)
        FItems.removeLast();
}

void THistoryList::SetMenu(QMenu *AMenu)
{
    // The old menu must be cleaned while MenuSizeBefore still belongs to it. When the same menu is
    // set again, this also keeps the list's own items out of the new count.
    removeMenuItems();
    FMenu = AMenu;
    MenuSizeBefore = AMenu ? int(AMenu->actions().size()) : 0;
    buildMenuItems();
}

void THistoryList::SetMenu2(QMenu *AMenu)
{
    // The first menu is stripped and rebuilt too, because the copies are made along with its
    // items.
    removeMenuItems();
    FMenu2 = AMenu;
    buildMenuItems();
}

void THistoryList::SetStrList(QStringList *AList)
{
    // Like the menu, the old list is cut back with its own ListSizeBefore before that is counted
    // anew.
    removeListEntries();
    FList = AList;
    ListSizeBefore = AList ? int(AList->size()) : 0;
    if (FList)
        FList->append(FItems);
}

QString THistoryList::ItemCaption(int Index, const QString &Entry)
{
    // A "&" of the entry would turn into an accelerator mark.
    QString text = Entry;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The number is hexadecimal and counts from 1, so index 9 gives "A" and index 15 "10".
    // MenuItemClick reads it back from the caption, so it must stay in front, followed by a space.
    return QString::number(Index + 1, 16).toUpper() + QLatin1Char(' ') + text;
}

void THistoryList::rebuild()
{
    removeMenuItems();
    buildMenuItems();
    rebuildList();
}

void THistoryList::buildMenuItems()
{
    if (!FMenu)
        return;
    if (FRadioMenu) {
        FGroup = new QActionGroup(this);
        FGroup->setExclusive(true);
    }
    if (MenuSizeBefore > 0) {
        QAction *separator = FMenu->addSeparator();
        // addSeparator makes the menu the parent, and QMenu::clear would then delete the separator
        // while FOwnItems still points to it.
        separator->setParent(this);
        FOwnItems.append(separator);
        SeparatorCount = 1;
    }
    for (int i = 0; i < FItems.size(); ++i) {
        auto *item = new QAction(ItemCaption(i, FItems.at(i)), this);
        item->setData(FItems.at(i));
        item->setEnabled(true);
        item->setCheckable(FRadioMenu);
        if (FRadioMenu) {
            item->setActionGroup(FGroup);
            // FCheckedItem was noted by removeMenuItems just before; when it is empty, no entry
            // matches and none is checked.
            item->setChecked(FItems.at(i) == FCheckedItem);
        }
        connect(item, &QAction::triggered, this, [this, item] { MenuItemClick(item); });
        FMenu->addAction(item);
        FOwnItems.append(item);
    }
    if (FMenu2) {
        // Unlike the first menu, this one keeps no actions of its own: it is emptied and then
        // holds just the copies, the separator included.
        const QList<QAction *> items = FMenu2->actions();
        for (QAction *a : items)
            FMenu2->removeAction(a);
        // The copies need a group of their own; in a shared exclusive group, checking a copy would
        // uncheck its original.
        QActionGroup *group2 = FRadioMenu ? new QActionGroup(this) : nullptr;
        const QList<QAction *> source = FMenu->actions();
        for (int i = MenuSizeBefore; i < source.size(); ++i) {
            QAction *copy = copyItem(source.at(i));
            if (group2 && copy->isCheckable())
                copy->setActionGroup(group2);
            FMenu2->addAction(copy);
            FOwnItems.append(copy);
        }
    }
}

QAction *THistoryList::copyItem(QAction *Item)
{
    auto *copy = new QAction(Item->text(), this);
    copy->setSeparator(Item->isSeparator());
    copy->setShortcut(Item->shortcut());
    copy->setCheckable(Item->isCheckable());
    copy->setChecked(Item->isChecked());
    copy->setEnabled(Item->isEnabled());
    copy->setVisible(Item->isVisible());
    copy->setToolTip(Item->toolTip());
    copy->setStatusTip(Item->statusTip());
    copy->setWhatsThis(Item->whatsThis());
    copy->setData(Item->data());
    if (!copy->isSeparator())
        connect(copy, &QAction::triggered, this, [this, copy] { MenuItemClick(copy); });
    return copy;
}

void THistoryList::removeMenuItems()
{
    FCheckedItem.clear();
    if (FMenu) {
        const QList<QAction *> items = FMenu->actions();
        // Everything behind the fixed actions leaves the menu, also what others appended there,
        // but only the actions in FOwnItems are deleted below.
        for (int i = int(items.size()) - 1; i >= MenuSizeBefore; --i) {
            QAction *item = items.at(i);
            // The entry's own text travels with the item, so the check follows
            // the entry to its new place.
            if (item->isChecked() && !item->isSeparator())
                FCheckedItem = item->data().toString();
            FMenu->removeAction(item);
        }
    }
    if (FMenu2) {
        const QList<QAction *> items = FMenu2->actions();
        for (QAction *a : items)
            FMenu2->removeAction(a);
    }
    SeparatorCount = 0;
    // Later: the item may be the one whose click is being handled right now.
    for (QAction *item : std::as_const(FOwnItems))
        item->deleteLater();
    FOwnItems.clear();
    if (FGroup) {
        FGroup->deleteLater();
        FGroup = nullptr;
    }
}

void THistoryList::rebuildList()
{
    if (!FList)
        return;
    removeListEntries();
    FList->append(FItems);
}

void THistoryList::removeListEntries()
{
    // The entries are taken to be the tail of the list. The size check covers a list its owner has
    // shortened, where the start of the range would lie past the end.
    if (FList && FList->size() > ListSizeBefore)
        FList->erase(FList->begin() + ListSizeBefore, FList->end());
}

void THistoryList::MenuItemClick(QAction *Item)
{
    if (!Item)
        return;
    // A click on a checkable item toggles it before triggered arrives, so a second click would
    // leave it unchecked without this.
    Item->setCheckable(true);
    Item->setChecked(true);
    // The caption "A x.txt" gives "A", which is 10 and so the entry at index 9. An accelerator
    // mark before the digit would make the number unreadable and is removed.
    QString number = Item->text().section(QLatin1Char(' '), 0, 0);
    const int amp = number.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        number.remove(amp, 1);
    qint64 n = 0;
    if (!TryHexToInt(number, n)) {
        ShowUserError(tr("%1 ist kein gültiger Hexwert").arg(number));
        return;
    }
    // The list may have become shorter since the menu was built, as SetMaxLen and AssignList do
    // not rebuild it.
    if (n <= 0 || n > FItems.size())
        return;
    const QString entry = FItems.at(int(n - 1)); // the handler may change the list
    // The index handler is called only when no text handler is set; its index counts from 0. Both
    // get the first menu, even for a click in the second.
    if (FOnAutoItemClick)
        FOnAutoItemClick(FMenu, entry);
    else if (FOnAutoItemClickIndex)
        FOnAutoItemClickIndex(FMenu, int(n - 1));
}

// ---------------------------------------------------------------- THistoryCombo

THistoryCombo::THistoryCombo(QWidget *Parent) : QComboBox(Parent), FHistoryList(new THistoryList(this))
{
    SetPlainComboStyle(this, [](const QComboBox *Combo) {
        const auto *history = qobject_cast<const THistoryCombo *>(Combo);
        return history && !history->HasDropDown();
    });
    setEditable(true);
    // Enter must not add items by itself: they come from FHistoryList, and UpdateList would drop
    // any others.
    setInsertPolicy(QComboBox::NoInsert);
    // File names differ in letter case; completion must not change what was typed.
    if (completer())
        completer()->setCaseSensitivity(Qt::CaseSensitive);
    // Starting from true makes UpdateList, with the list still empty, see a change and lay the
    // combo box out as a plain field.
    FDropDown = true;
    UpdateList();
}

THistoryCombo::~THistoryCombo()
{
    // The history list is a child object, deleted only by the QObject destructor, so it can still
    // be saved here.
    if (!FIniFileName.isEmpty() && !FIniSection.isEmpty() && !SaveHistory())
        ShowUserError(tr("Die Liste konnte nicht in %1 gespeichert werden.").arg(FIniFileName));
}

bool THistoryCombo::SaveHistory()
{
    if (FIniFileName.isEmpty() || FIniSection.isEmpty())
        return true;
    return FHistoryList->SaveToIni(FIniFileName, FIniSection, false);
}

void THistoryCombo::LoadFromIni(const QString &IniName, const QString &IniSection)
{
    // The names are kept even when the file does not exist yet, so that the destructor can save to
    // it.
    FIniFileName = IniName;
    FIniSection = IniSection;
    if (QFile::exists(IniName) && !IniSection.isEmpty()) {
        FHistoryList->LoadFromIni(IniName, IniSection);
        UpdateList();
    }
}

void THistoryCombo::AssignList(const QStringList &AList)
{
    FHistoryList->AssignList(AList);
    UpdateList();
}

void THistoryCombo::AddItem(const QString &S)
{
    FHistoryList->AddString(S);
    UpdateList();
}

void THistoryCombo::DeleteItem(const QString &S)
{
    FHistoryList->RemString(S);
    UpdateList();
}

int THistoryCombo::FindItem(const QString &AText) const
{
    // Matches the beginning of an entry, where IndexOf compares all of it; an empty text finds the
    // first entry, if there is one.
    const QStringList &items = FHistoryList->Strings();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).startsWith(AText, Qt::CaseInsensitive))
            return i;
    return -1;
}

void THistoryCombo::UpdateList()
{
    // clear() empties the edit field and addItems selects the first entry, so the typed text is
    // saved and put back. Signals are blocked meanwhile, and the earlier blocking state is
    // restored for a caller that had blocked them itself.
    const QString text = currentText();
    const bool blocked = blockSignals(true);
    clear();
    addItems(FHistoryList->Strings());
    setEditText(text);
    blockSignals(blocked);
    setDropDown(FHistoryList->Count() > 0 && !FReadOnly);
}

void THistoryCombo::SetReadOnly(bool Value)
{
    if (Value == FReadOnly)
        return;
    FReadOnly = Value;
    lineEdit()->setReadOnly(Value);
    UpdateList();
}

void THistoryCombo::setDropDown(bool Value)
{
    if (Value == FDropDown)
        return;
    FDropDown = Value;
    RelayoutCombo(this);
}

void THistoryCombo::showPopup()
{
    if (FDropDown)
        QComboBox::showPopup();
}

void THistoryCombo::focusInEvent(QFocusEvent *Event)
{
    // Coming back from the popup or another window is no new entry, so FSaveText stays. It also
    // stays after a modified leave: entered with "a" and left with "b", the field counts as
    // unmodified again once it is left with "a".
    if (!FEntered) {
        FEntered = true;
        if (!FModified)
            FSaveText = currentText();
    }
    QComboBox::focusInEvent(Event);
}

void THistoryCombo::focusOutEvent(QFocusEvent *Event)
{
    QComboBox::focusOutEvent(Event);
    // Opening the own list, a menu or another window is not leaving the field.
    switch (Event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        break;
    }
    FEntered = false;
    FModified = currentText().compare(FSaveText, Qt::CaseInsensitive) != 0;
    // The text moves to the top of the list; AddString ignores an empty one.
    if (FAutoUpdate) {
        FHistoryList->AddString(currentText());
        UpdateList();
    }
}

void THistoryCombo::keyPressEvent(QKeyEvent *Event)
{
    // Enter takes the text as it stands. With the whole text selected the line
    // edit would otherwise accept the completer's last proposal, which after a
    // programmatic setEditText is the first history entry, not the field.
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && lineEdit())
        lineEdit()->deselect();
    // A plain edit field has no list to step through.
    if (!FDropDown) {
        // A read-only field can still have entries, and QComboBox would step through them with
        // these keys and change the text. Ignored, the key goes on to the parent widget.
        switch (Event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            Event->ignore();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(Event);
}

void THistoryCombo::wheelEvent(QWheelEvent *Event)
{
    // Ignored for the same reason; the wheel then reaches the parent, so a scroll area around the
    // field keeps scrolling.
    if (!FDropDown) {
        Event->ignore();
        return;
    }
    QComboBox::wheelEvent(Event);
}
