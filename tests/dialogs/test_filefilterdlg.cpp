/*
 * Drives TFileFilterDialog with bar-separated filter strings, key presses and button clicks, and
 * compares the rows and the string it gives back. Load splits a string into description and mask
 * pairs, BuildFilter joins them again, and Execute wraps both around a modal run. Tests of Execute
 * queue their action with WhenShown first, because the call returns when the dialog has closed.
 * The other tests work on the dialog without a modal loop. Rows are counted from 1 in the dialog's
 * own methods but from 0 in its table widget.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "WhenShown.h"

#include "dialogs/FileFilterDlg.h"

namespace {

// Flattens the rows to "description=mask" so that a whole list compares in one expectation. Rows
// run from 1 to LineCount inclusive, and a LineCount of 0 gives an empty list.
QStringList Rows(const TFileFilterDialog &dlg)
{
    QStringList rows;
    for (int r = 1; r <= dlg.LineCount; ++r)
        rows << dlg.Description(r) + "=" + dlg.Mask(r);
    return rows;
}

// Builds n numbered pairs without a trailing bar: Pairs(2) is "T1|*.t1|T2|*.t2".
QString Pairs(int n)
{
    QStringList parts;
    for (int i = 1; i <= n; ++i)
        parts << QString("T%1").arg(i) << QString("*.t%1").arg(i);
    return parts.join('|');
}

// Clears the field first, since keyClicks inserts into the text already there. The closing Enter
// is what makes the dialog act on the field.
void TypeLine(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Keys to the dialog's focused field, closed with Enter.
void TypeIntoFocus(QWidget *dialog, const QString &text)
{
    // Looked up once before typing, so that Enter goes to the same field as the text. The ASSERT
    // below leaves just this helper, not the calling test.
    QWidget *field = dialog->focusWidget();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

TEST(FileFilterDialog, ParsesAndRebuildsFilterStrings)
{
    struct Case {
        QString filter;
        QStringList rows;
        QString rebuilt;
    };
    // The list holds 14 rows, so loading Pairs(16) drops T15 and T16 without a message.
    QStringList fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen << QString("T%1=*.t%1").arg(i);
    // Rebuilding puts the mask in brackets behind the description: T1 with *.t1 becomes "T1
    // (*.t1)|*.t1".
    QStringList rebuilt14;
    for (int i = 1; i <= 14; ++i)
        rebuilt14 << QString("T%1 (*.t%1)|*.t%1").arg(i);
    // A description without a mask gets *.*, whether the bar after it is missing ("Bilder") or
    // present ("Bilder|"). An empty description still makes a row, which is why its rebuilt form
    // starts with a blank.
    const std::vector<Case> cases = {
        {"EPS-Dateien|*.eps|alle|*.*", {"EPS-Dateien=*.eps", "alle=*.*"},
         "EPS-Dateien (*.eps)|*.eps|alle (*.*)|*.*"},
        // The rebuilt string comes back unchanged.
        {"EPS-Dateien (*.eps)|*.eps|alle (*.*)|*.*", {"EPS-Dateien (*.eps)=*.eps", "alle (*.*)=*.*"},
         "EPS-Dateien (*.eps)|*.eps|alle (*.*)|*.*"},
        {"EPS|*.eps|Bilder", {"EPS=*.eps", "Bilder=*.*"}, "EPS (*.eps)|*.eps|Bilder (*.*)|*.*"},
        {"Bilder|", {"Bilder=*.*"}, "Bilder (*.*)|*.*"},
        {"", {}, ""},
        {Pairs(16), fourteen, rebuilt14.join('|')},
        {"|*.x", {"=*.x"}, " (*.x)|*.x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        TFileFilterDialog dlg;
        dlg.Load("Dateitypen", c.filter);
        EXPECT_EQ(Rows(dlg), c.rows);
        EXPECT_EQ(dlg.BuildFilter(), c.rebuilt);
        EXPECT_EQ(dlg.windowTitle(), "Dateitypen");
    }
    // An empty title falls back to the dialog's own caption.
    TFileFilterDialog untitled;
    untitled.Load(QString(), QString());
    EXPECT_EQ(untitled.windowTitle(), "Datei-Filter Dialog");
}

TEST(FileFilterDialog, ExecuteChangesTheFilterOnlyOnOk)
{
    TFileFilterDialog dlg;
    QString filter = "EPS-Dateien|*.eps|alle|*.*";
    // The rows really are changed before Cancel, so the untouched string shows that edits stay
    // inside the dialog until OK.
    WhenShown<TFileFilterDialog>([](TFileFilterDialog *d) {
        d->FilterNameEdit->setText("geändert");
        d->ReplBtnClick();
        d->DeleteBtnClick();
        d->CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Execute("Dateitypen", filter));
    EXPECT_EQ(filter, "EPS-Dateien|*.eps|alle|*.*");

    // OK without an edit still rewrites the string, because the masks are added to the
    // descriptions.
    WhenShown<TFileFilterDialog>([](TFileFilterDialog *d) { d->OKBtn->click(); });
    EXPECT_TRUE(dlg.Execute("Dateitypen", filter));
    EXPECT_EQ(filter, "EPS-Dateien (*.eps)|*.eps|alle (*.*)|*.*");
}

TEST(FileFilterDialog, TypingPairsClosedWithEnterAppendsRows)
{
    TFileFilterDialog dlg;
    QString filter;
    WhenShown<TFileFilterDialog>([](TFileFilterDialog *d) {
        EXPECT_EQ(d->LineCount, 0);
        // Typed as a user does: into whatever field has the focus, nothing cleared.
        QApplication::setActiveWindow(d);
        // Enter in the name field moves on to the mask. Enter in the mask field stores the pair
        // and returns to the name, ready for the next one.
        TypeIntoFocus(d, "EPS");
        EXPECT_EQ(d->focusWidget(), d->FilterEdit);
        TypeIntoFocus(d, "*.eps");
        EXPECT_EQ(d->LineCount, 1);
        EXPECT_EQ(d->focusWidget(), d->FilterNameEdit);
        // This description already ends in brackets, so the final string keeps it as it is and
        // adds no " (*.ps)".
        TypeIntoFocus(d, "PS (PostScript)");
        TypeIntoFocus(d, "*.ps");
        TypeIntoFocus(d, "Bilder");
        TypeIntoFocus(d, "*.png");
        EXPECT_EQ(Rows(*d), (QStringList{"EPS=*.eps", "PS (PostScript)=*.ps", "Bilder=*.png"}));
        // Removes the row appended last, Bilder, and makes the new last row current.
        d->DeleteBtnClick();
        EXPECT_EQ(d->LineCount, 2);
        EXPECT_EQ(d->CurrentRow(), 2);
        // Above the last row, Enter replaces the current row.
        QTest::keyClick(d->FilterNameEdit, Qt::Key_Up);
        EXPECT_EQ(d->CurrentRow(), 1);
        EXPECT_EQ(d->FilterNameEdit->text(), "EPS");
        TypeLine(d->FilterNameEdit, "Encapsulated");
        TypeLine(d->FilterEdit, "*.epsf");
        EXPECT_EQ(d->LineCount, 2);
        QTest::keyClick(d->FilterNameEdit, Qt::Key_Down);
        EXPECT_EQ(d->CurrentRow(), 2);
        // The dialog is still open: Enter never closes it.
        EXPECT_TRUE(d->isVisible());
        d->OKBtn->click();
    });
    EXPECT_TRUE(dlg.Execute("Dateitypen", filter));
    EXPECT_EQ(filter, "Encapsulated (*.epsf)|*.epsf|PS (PostScript)|*.ps");
}

TEST(FileFilterDialog, RowCommands)
{
    // The fields are in the order of the steps: load filter, select selectRow, run act, then
    // compare rows and currentRow. Both row numbers count from 1.
    struct Case {
        const char *name;
        QString filter;
        int selectRow;
        std::function<void(TFileFilterDialog &)> act;
        QStringList rows;
        int currentRow;
    };
    QStringList full14;
    for (int i = 1; i <= 14; ++i)
        full14 << QString("T%1=*.t%1").arg(i);
    // A list emptied by deleting still reports row 1 as current, and moving past either end
    // changes neither order nor selection.
    const std::vector<Case> cases = {
        {"delete the only row", "EPS|*.eps", 1, [](TFileFilterDialog &d) { d.DeleteBtnClick(); }, {}, 1},
        {"delete the last row selects the one above", "a|*.a|b|*.b", 2,
         [](TFileFilterDialog &d) { d.DeleteBtnClick(); }, {"a=*.a"}, 1},
        {"delete in the middle", "a|*.a|b|*.b|c|*.c", 2, [](TFileFilterDialog &d) { d.DeleteBtnClick(); },
         {"a=*.a", "c=*.c"}, 2},
        {"up", "a|*.a|b|*.b", 2, [](TFileFilterDialog &d) { d.UpBtnClick(); }, {"b=*.b", "a=*.a"}, 1},
        {"up at the top", "a|*.a|b|*.b", 1, [](TFileFilterDialog &d) { d.UpBtnClick(); }, {"a=*.a", "b=*.b"}, 1},
        {"down", "a|*.a|b|*.b", 1, [](TFileFilterDialog &d) { d.DownBtnClick(); }, {"b=*.b", "a=*.a"}, 2},
        {"down at the end", "a|*.a|b|*.b", 2, [](TFileFilterDialog &d) { d.DownBtnClick(); },
         {"a=*.a", "b=*.b"}, 2},
        {"insert before the current row", "a|*.a|b|*.b", 2,
         [](TFileFilterDialog &d) {
             d.FilterNameEdit->setText("n");
             d.FilterEdit->setText("*.n");
             d.InsertBtnClick();
         },
         {"a=*.a", "n=*.n", "b=*.b"}, 2},
        {"insert into a full list does nothing", Pairs(14), 1,
         [](TFileFilterDialog &d) { d.InsertBtnClick(); }, full14, 1},
        {"replace", "a|*.a|b|*.b", 1,
         [](TFileFilterDialog &d) {
             // Only the name is overwritten. The mask field still holds *.a from the selected row,
             // which gives x=*.a.
             d.FilterNameEdit->setText("x");
             d.ReplBtnClick();
         },
         {"x=*.a", "b=*.b"}, 1},
        {"insert into the empty list", "", 1,
         [](TFileFilterDialog &d) {
             d.FilterNameEdit->setText("n");
             d.FilterEdit->setText("*.n");
             d.InsertBtnClick();
         },
         {"n=*.n"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFileFilterDialog dlg;
        dlg.Load({}, c.filter);
        // setCurrentCell counts from 0 and CurrentRow from 1. The check that follows stops a case
        // whose starting row was not taken, before act could give a misleading result.
        dlg.FilterListe->setCurrentCell(c.selectRow - 1, 0);
        ASSERT_EQ(dlg.CurrentRow(), c.selectRow);
        c.act(dlg);
        EXPECT_EQ(Rows(dlg), c.rows);
        EXPECT_EQ(dlg.CurrentRow(), c.currentRow);
    }
}

TEST(FileFilterDialog, OnlyFilledRowsCanBeSelected)
{
    TFileFilterDialog dlg;
    dlg.Load({}, "a|*.a|b|*.b");
    // Shown first so that the table is laid out and the item rectangles used for the clicks are
    // real.
    dlg.show();
    dlg.FilterListe->setCurrentCell(1, 0);
    EXPECT_EQ(dlg.FilterNameEdit->text(), "b");
    // Index 5 is the sixth row, and just two are filled. Clicking it must leave both the current
    // row and the edit fields alone.
    const QRect empty = dlg.FilterListe->visualItemRect(dlg.FilterListe->item(5, 0));
    QTest::mouseClick(dlg.FilterListe->viewport(), Qt::LeftButton, {}, empty.center());
    EXPECT_EQ(dlg.CurrentRow(), 2);
    EXPECT_EQ(dlg.FilterNameEdit->text(), "b");
    // Column 1 holds the mask; a click there selects the row just as one on the description does.
    const QRect first = dlg.FilterListe->visualItemRect(dlg.FilterListe->item(0, 1));
    QTest::mouseClick(dlg.FilterListe->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(dlg.CurrentRow(), 1);
    EXPECT_EQ(dlg.FilterEdit->text(), "*.a");
}
