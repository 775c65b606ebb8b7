// The picture size dialog: cm and per cent fields follow what is typed, the
// lock takes the other side along, and a size beyond what a box keeps keeps
// the dialog open with its message.
#include "controls/NumberEd.h"
#include "controls/UserErrors.h"
#include "dialogs/PictureSizeDlg.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends one key at a time, so the dependent fields are recalculated for each state in between:
// typing 50 passes through 5.
void TypeOver(QLineEdit *Edit, const char *Text)
{
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, QString::fromLatin1(Text));
}

// Collects error messages for as long as it lives and then restores both handlers. The handler
// captures this, so the object must outlive the dialog calls it observes.
struct TMessages
{
    QStringList List;
    TUserErrorHandler Previous;
    TBeepHandler PreviousBeep;
    TMessages()
    {
        Previous = SetUserErrorHandler([this](const QString &m, const QPoint &) { List << m; });
        PreviousBeep = SetBeepHandler([] {});
    }
    ~TMessages()
    {
        SetUserErrorHandler(Previous);
        SetBeepHandler(PreviousBeep);
    }
};

TEST(PictureSizeDialog, FieldsFollowTheTypedValue)
{
    // The last argument sets the lock. Equal sizes make both per cent fields start at 100.
    TPictureSizeDialog d({10, 4}, {10, 4}, true);
    d.show();
    EXPECT_EQ(d.WidthPercentEdit->Value(), 100.0);
    EXPECT_EQ(d.HeightPercentEdit->Value(), 100.0);
    // Half of 10 cm is 5 cm, and the lock takes the height from 4 to 2 cm.
    TypeOver(d.WidthPercentEdit, "50");
    EXPECT_EQ(d.WidthCmEdit->Value(), 5.0);
    EXPECT_EQ(d.HeightCmEdit->Value(), 2.0); // locked
    EXPECT_EQ(d.HeightPercentEdit->Value(), 50.0);
    d.LockBox->setChecked(false);
    // Unlocked, 6 of 4 cm is 150 per cent and the width keeps its 5 cm.
    TypeOver(d.HeightCmEdit, "6");
    EXPECT_EQ(d.HeightPercentEdit->Value(), 150.0);
    EXPECT_EQ(d.WidthCmEdit->Value(), 5.0);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(d.Result().X, 5.0);
    EXPECT_DOUBLE_EQ(d.Result().Y, 6.0);
}

TEST(PictureSizeDialog, ASizeBeyondWhatABoxKeepsKeepsItOpen)
{
    TMessages messages;
    TPictureSizeDialog d({10, 4}, {10, 4}, false);
    d.show();
    // accept has to return with the dialog still open and one message that names the limit of
    // 10000 %.
    TypeOver(d.WidthPercentEdit, "20000");
    d.accept();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(messages.List.size(), 1);
    EXPECT_TRUE(messages.List.first().contains(QStringLiteral("10000 %"))) << messages.List.first().toStdString();
    // The same dialog accepts a corrected value: 200 per cent of 10 cm is 20, with the height
    // untouched at 4.
    TypeOver(d.WidthPercentEdit, "200");
    d.accept();
    EXPECT_FALSE(d.isVisible());
    EXPECT_DOUBLE_EQ(d.Result().X, 20.0);
    EXPECT_DOUBLE_EQ(d.Result().Y, 4.0);
}

} // namespace
