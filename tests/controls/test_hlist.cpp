/*
 * Checks a list of strings kept newest first, and the editable combo box that holds such a list,
 * using real menus, INI files and key events. The list tests add entries and then compare the
 * places these are copied to: Strings(), menu actions, an attached QStringList and an INI section.
 * Two of the combo tests work by moving the focus, since leaving the field is what puts its text
 * into the history. Messages are caught by ErrorRecorder, which replaces the installed handler for
 * its own lifetime, so it has to exist before the call that may report.
 */
#include "controls/HListBox.h"
#include "controls/UserErrors.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects the messages the controls would show.
struct ErrorRecorder
{
    QStringList Messages;
    TUserErrorHandler Previous;
    ErrorRecorder()
    {
        // The handler captures this, so the recorder must stay at its address until the destructor
        // has put the previous handler back. The position argument is ignored.
        Previous = SetUserErrorHandler([this](const QString &m, const QPoint &) { Messages << m; });
    }
    ~ErrorRecorder() { SetUserErrorHandler(Previous); }
};

// Reduces a menu to one comparable list, with "-" for a separator. text() is the raw caption, so a
// literal ampersand shows up as "&&".
QStringList captions(const QMenu &menu)
{
    QStringList result;
    for (QAction *a : menu.actions())
        result << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

// Returns an empty string both for an empty file and for one that cannot be opened, so the
// caller's check on the content has to catch a failure.
QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// ASSERT_TRUE leaves just this function, which is why it returns void; the calling test carries on
// after a failure. WriteOnly truncates an existing file, and the QFile destructor closes it, so
// the data is there when the code under test opens the path.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(HistoryList, KeepsOneCopyPerEntryRegardlessOfCaseAndDropsTheOldest)
{
    struct Case
    {
        int MaxLen;
        QStringList Added; // in the order of adding
        QStringList Expected;
    };
    // One entry more than the limit of 15 used below: adding e15 pushes out e0, which leaves e15
    // down to e1.
    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen << QStringLiteral("e%1").arg(i);
    QStringList lastFifteen;
    for (int i = 15; i >= 1; --i)
        lastFifteen << QStringLiteral("e%1").arg(i);
    // In the first case "A.MZB" replaces "a.mzb" and moves to the front. In the last one the limit
    // of 2 leaves c, b after the third string; adding b again only reorders these to b, c.
    const Case cases[] = {
        {15, {"a.mzb", "B.mzb", "A.MZB"}, {"A.MZB", "B.mzb"}},
        {15, {"x", "", "y"}, {"y", "x"}},
        {15, sixteen, lastFifteen},
        {2, {"a", "b", "c", "b"}, {"b", "c"}},
    };
    for (const Case &c : cases) {
        THistoryList list;
        list.SetMaxLen(c.MaxLen);
        for (const QString &s : c.Added)
            list.AddString(s);
        EXPECT_EQ(list.Strings(), c.Expected) << c.Added.join(',').toStdString();
    }
}

TEST(HistoryList, MaxLenOutsideOneToHundredIsIgnoredAndShrinkingDropsFromTheEnd)
{
    THistoryList list;
    for (const char *s : {"a", "b", "c"})
        list.AddString(QLatin1String(s));
    // Both values are rejected rather than clamped: the default of 15 stays, where clamping would
    // have left 100.
    list.SetMaxLen(0);
    list.SetMaxLen(101);
    EXPECT_EQ(list.MaxLen(), 15);
    // The list reads c, b, a here, so the cut takes the oldest entry, a.
    list.SetMaxLen(2);
    EXPECT_EQ(list.Strings(), (QStringList{"c", "b"}));
}

TEST(HistoryList, CaptionsCountInHexadecimalAndAClickDeliversTheEntry)
{
    QMenu menu;
    THistoryList list;
    // Above the default of 15, so that captions with two hexadecimal digits occur.
    list.SetMaxLen(20);
    list.SetMenu(&menu);
    QStringList delivered;
    // The sender handed to the callback is the menu that holds the item, not the action that was
    // triggered.
    list.SetOnAutoItemClick([&](QObject *sender, const QString &text) {
        EXPECT_EQ(sender, &menu);
        delivered << text;
    });
    for (int i = 1; i <= 20; ++i)
        list.AddString(QStringLiteral("file%1").arg(i)); // file20 ends up first

    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 20); // no own items, so no separator
    const QStringList numbers = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A",
                                 "B", "C", "D", "E", "F", "10", "11", "12", "13", "14"};
    // Newest first means position i holds file number 20 - i: position 0 shows file20 and position
    // 19 shows file1.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(items.at(i)->text(), numbers.at(i) + QStringLiteral(" file%1").arg(20 - i));

    // The caption is one more than the index, in hexadecimal: 0x11 is 17, so entry 16 is
    // delivered, which is file4 (20 - 16).
    items.at(16)->trigger(); // the caption beginning with "11"
    EXPECT_EQ(delivered, QStringList{list[16]});
    EXPECT_EQ(list[16], QStringLiteral("file4"));
}

TEST(HistoryList, ClickHandlerReadsTheNumberBeforeTheFirstSpace)
{
    struct Case
    {
        const char *Caption;
        int Index;          // entry delivered, -1 = none
        const char *Error;  // message shown, or nullptr
    };
    // The ampersand is skipped wherever it stands, and the number less one is the index: "&2 b"
    // gives 1, while "1&1 x" gives 0x11 - 1 = 16 in a list of three. A number without an entry is
    // ignored silently; only text that is not hexadecimal brings a message.
    const Case cases[] = {
        {"&2 b", 1, nullptr},       // accelerator mark added by the toolkit
        {"1&1 x", -1, nullptr},     // 17th entry does not exist here: nothing happens
        {"&3 c", 2, nullptr},
        {"zz c", -1, "zz ist kein gültiger Hexwert"},
        {"0 a", -1, nullptr},
    };
    for (const Case &c : cases) {
        ErrorRecorder errors;
        THistoryList list;
        // Added in reverse, so that the list reads a, b, c and matches the numbers in the
        // captions.
        for (const char *s : {"c", "b", "a"})
            list.AddString(QLatin1String(s));
        // Stays at -1 when the callback is not called.
        int index = -1;
        list.SetOnAutoItemClickIndex([&](QObject *, int i) { index = i; });
        QAction item(QString::fromUtf8(c.Caption));
        list.MenuItemClick(&item);
        EXPECT_EQ(index, c.Index) << c.Caption;
        EXPECT_EQ(errors.Messages, c.Error ? QStringList{QString::fromUtf8(c.Error)} : QStringList()) << c.Caption;
    }
}

TEST(HistoryList, SeparatorOnlyAfterOwnItemsAndTheMenuKeepsThem)
{
    QMenu menu;
    menu.addAction(QStringLiteral("own"));
    QMenu second;
    second.addAction(QStringLiteral("stale"));
    THistoryList list;
    list.AddString(QStringLiteral("a"));
    list.SetMenu(&menu);
    // The second menu is treated differently from the first: its earlier content ("stale") is
    // thrown away, and its entries follow a separator even though nothing stands above it.
    list.SetMenu2(&second);
    // The ampersand is doubled in the caption, otherwise the menu would take it as an accelerator
    // mark. The stored entry keeps the single one, as the removal below shows by passing the plain
    // text.
    list.AddString(QStringLiteral("b&c"));
    EXPECT_EQ(captions(menu), (QStringList{"own", "-", "1 b&&c", "2 a"}));
    EXPECT_EQ(captions(second), (QStringList{"-", "1 b&&c", "2 a"}));

    list.RemString(QStringLiteral("B&C"));
    EXPECT_EQ(captions(menu), (QStringList{"own", "-", "1 a"}));
    // The separator goes together with the entries, so the menu is back to what it held before
    // SetMenu().
    list.ClearAll();
    EXPECT_EQ(captions(menu), QStringList{"own"});
    EXPECT_EQ(list.Count(), 0);
}

TEST(HistoryList, RadioCheckStaysOnItsEntryAcrossRebuilds)
{
    QMenu menu;
    THistoryList list;
    list.SetRadioMenu(true);
    list.SetMenu(&menu);
    for (const char *s : {"c", "b", "a"})
        list.AddString(QLatin1String(s));
    // Looks for the entry's text without its number and ignoring case. The failed search that
    // follows returns false and leaves the check on b.
    EXPECT_TRUE(list.SelectMenuItem(QStringLiteral("B")));
    EXPECT_FALSE(list.SelectMenuItem(QStringLiteral("zz")));
    list.AddString(QStringLiteral("d")); // b moves from the second to the third place
    // Collected as a list, so that a second checked action would make the comparison fail.
    QStringList checked;
    for (QAction *a : menu.actions())
        if (a->isChecked())
            checked << a->text();
    EXPECT_EQ(checked, QStringList{"3 b"});

    menu.actions().at(0)->trigger(); // another entry: the group keeps one check
    checked.clear();
    for (QAction *a : menu.actions())
        if (a->isChecked())
            checked << a->text();
    EXPECT_EQ(checked, QStringList{"1 d"});
}

TEST(HistoryList, AttachedListGetsTheEntriesAfterItsOwn)
{
    // The list writes into this object through the pointer, so it is declared first and outlives
    // the list.
    QStringList attached{"own"};
    THistoryList list;
    list.AddString(QStringLiteral("a"));
    list.SetStrList(&attached);
    EXPECT_EQ(attached, (QStringList{"own", "a"}));
    // The history part is rewritten behind "own": the newer b goes in front of a, but not in front
    // of the foreign entry.
    list.AddString(QStringLiteral("b"));
    EXPECT_EQ(attached, (QStringList{"own", "b", "a"}));
    list.ClearAll();
    EXPECT_EQ(attached, QStringList{"own"});
}

TEST(HistoryList, IniSectionRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("h.ini"));
    struct Case
    {
        QByteArray FileText;
        QStringList Loaded;
    };
    // Keys with an empty value are skipped, and "?" is read as a space. The last file lacks the
    // section, which leaves the list empty.
    const Case cases[] = {
        {"[Files]\nHistory0=a\nHistory2=c\n", {"a", "c"}},  // a gap does not end the list
        {"[Files]\nHistory0=?\nHistory1=\nHistory3=x\n", {" ", "x"}},
        {"[Other]\nHistory0=a\n", {}},
    };
    for (const Case &c : cases) {
        writeFile(ini, c.FileText);
        THistoryList list;
        // Must be gone after loading in all three cases, as loading replaces the content instead
        // of adding to it.
        list.AddString(QStringLiteral("before"));
        list.LoadFromIni(ini, QStringLiteral("Files"));
        EXPECT_EQ(list.Strings(), c.Loaded) << c.FileText.toStdString();
    }

    // A lone space is stored as "?" and comes back as a space.
    THistoryList list;
    // Gives the order a, space, c, so the space is written under index 1.
    for (const char *s : {"c", " ", "a"})
        list.AddString(QLatin1String(s));
    ASSERT_TRUE(list.SaveToIni(ini, QStringLiteral("Files"), true));
    const QString text = readFile(ini);
    EXPECT_TRUE(text.contains(QStringLiteral("History1=?"))) << text.toStdString();
    THistoryList back;
    // Reading must keep the order of the keys, with History0 first, although AddString() puts a
    // new string at the front.
    back.LoadFromIni(ini, QStringLiteral("Files"));
    EXPECT_EQ(back.Strings(), (QStringList{"a", " ", "c"}));
}

TEST(HistoryList, SaveWithoutEraseKeepsKeysOfALongerEarlierList)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("h.ini"));
    // Without erasing, only History0 is overwritten, so y and z survive behind "new". With
    // erasing, the section holds nothing but the one entry.
    for (bool erase : {false, true}) {
        writeFile(ini, "[Files]\nHistory0=x\nHistory1=y\nHistory2=z\n");
        THistoryList list;
        list.AddString(QStringLiteral("new"));
        ASSERT_TRUE(list.SaveToIni(ini, QStringLiteral("Files"), erase));
        THistoryList back;
        back.LoadFromIni(ini, QStringLiteral("Files"));
        EXPECT_EQ(back.Strings(), erase ? QStringList{"new"} : (QStringList{"new", "y", "z"}));
    }
}

namespace {

// The combo's arrow area as its style lays it out.
int arrowWidth(THistoryCombo &combo)
{
    QStyleOptionComboBox option;
    // initFrom() fills in only the general widget state. The fields particular to a combo box must
    // be set by hand, or the style would lay out a different kind of box.
    option.initFrom(&combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo).width();
}

struct ComboWindow
{
    // Declared first because both children are created with it as parent; its destructor deletes
    // them.
    QWidget Window;
    THistoryCombo *Combo = new THistoryCombo(&Window);
    QLineEdit *Other = new QLineEdit(&Window);
    ComboWindow()
    {
        Combo->setGeometry(10, 10, 200, 24);
        Other->setGeometry(10, 50, 200, 24);
        Window.resize(240, 100);
        Window.show();
        Window.activateWindow();
        // EXPECT rather than ASSERT, as a constructor cannot return out of a fatal assertion. The
        // wait matters because focus changes reach the widgets only in an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    // Selecting everything first makes the typed text replace the old one. The final focus change
    // is what triggers the update of the history.
    void enterAndLeave(const QString &typed)
    {
        Combo->setFocus(Qt::TabFocusReason);
        Combo->lineEdit()->selectAll();
        QTest::keyClicks(Combo->lineEdit(), typed);
        Other->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

TEST(HistoryCombo, DropDownAppearsOnceTheHistoryHasAnEntry)
{
    ComboWindow w;
    THistoryCombo &combo = *w.Combo;
    EXPECT_FALSE(combo.HasDropDown());
    EXPECT_EQ(arrowWidth(combo), 0);
    // With an empty history the request to open the list has no effect.
    combo.showPopup();
    EXPECT_FALSE(combo.view()->isVisible());

    w.enterAndLeave(QStringLiteral("Mosa.ps"));
    EXPECT_TRUE(combo.HasDropDown());
    EXPECT_GT(arrowWidth(combo), 0);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Mosa.ps"));
    combo.showPopup();
    EXPECT_TRUE(combo.view()->isVisible());
    combo.hidePopup();

    // Read-only hides the arrow even though the history still has its entry.
    combo.SetReadOnly(true);
    EXPECT_FALSE(combo.HasDropDown());
}

TEST(HistoryCombo, LeavingSetsModifiedAndUpdatesTheHistory)
{
    struct Case
    {
        const char *Typed;
        bool Modified;
        QStringList History;
    };
    // The text is "a.ps" on entry. "A.PS" differs only in case and so does not count as modified,
    // yet its spelling replaces the stored one; "c.ps" counts as modified and goes to the front.
    const Case cases[] = {
        {"A.PS", false, {"A.PS", "b.ps"}}, // the new letter case wins
        {"c.ps", true, {"c.ps", "a.ps", "b.ps"}},
        {"", true, {"a.ps", "b.ps"}},      // an empty text is not remembered
    };
    for (const Case &c : cases) {
        ComboWindow w;
        // The focus starts elsewhere, so that the combo is entered with "a.ps" already in place.
        w.Other->setFocus(Qt::TabFocusReason);
        w.Combo->AssignList({"a.ps", "b.ps"});
        w.Combo->setEditText(QStringLiteral("a.ps"));
        w.Combo->setFocus(Qt::TabFocusReason);
        w.Combo->lineEdit()->selectAll();
        // Needed for the empty case: typing "" sends no key and would leave the selected text
        // standing.
        QTest::keyClick(w.Combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(w.Combo->lineEdit(), QLatin1String(c.Typed));
        w.Other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.Combo->currentText(), QLatin1String(c.Typed));
        EXPECT_EQ(w.Combo->Modified(), c.Modified) << c.Typed;
        EXPECT_EQ(w.Combo->HistoryList()->Strings(), c.History) << c.Typed;
        EXPECT_EQ(w.Combo->count(), c.History.size());
    }
}

TEST(HistoryCombo, SavesItsHistoryWhenDestroyed)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("p.ini"));
    writeFile(ini, "[PrintFiles]\nHistory0=old\nHistory1=older\nHistory2=oldest\n");
    {
        THistoryCombo combo;
        combo.LoadFromIni(ini, QStringLiteral("PrintFiles"));
        EXPECT_EQ(combo.count(), 3);
        EXPECT_TRUE(combo.HasDropDown());
        // Matches the beginning of an entry, ignoring case: "old" at 0 is too short for "OLDE", so
        // "older" at 1 is found before "oldest" at 2.
        EXPECT_EQ(combo.FindItem(QStringLiteral("OLDE")), 1);
        EXPECT_EQ(combo.FindItem(QStringLiteral("x")), -1);
        // Leaves new, old, which the destructor at the end of this block writes to History0 and
        // History1 of the file it was loaded from.
        combo.DeleteItem(QStringLiteral("older"));
        combo.DeleteItem(QStringLiteral("oldest"));
        combo.AddItem(QStringLiteral("new"));
    }
    THistoryList back;
    back.LoadFromIni(ini, QStringLiteral("PrintFiles"));
    // Saved without erasing: the third key of the longer list stays.
    EXPECT_EQ(back.Strings(), (QStringList{"new", "old", "oldest"}));
}
