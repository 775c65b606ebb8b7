/*
 * Checks the helpers for dialogs: keeping windows on the work area, measuring text, message boxes,
 * histories in ini files and formatted messages. A message box blocks its caller, so the tests
 * first start AnswerLater, whose timer finds the box from within the box's own event loop, records
 * it in a TSeen and clicks a button. The history tests work on an ini file in a temporary folder
 * that is new for each test. Most checks run through tables of cases with the expected result
 * beside the input.
 */
#include "controls/DialogUtils.h"
#include "util/IniFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// What a user saw in a message box, and the button that was clicked.
struct TSeen {
    bool Found = false;
    QString Title, Text;
    QStringList Buttons;
    QString Default;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QRect Frame;
    int Width = 0;
};

// Waits for a visible message box, records it and clicks the button with Click as its text
// (no click when Click is empty).
void AnswerLater(TSeen &Seen, const QString &Click, int AfterMs = 0)
{
    // Has to be started before the call that opens the box, as that call returns only when the box
    // is closed. The timer looks every 10 ms and deletes itself once it has found one.
    auto *Timer = new QTimer;
    Timer->setInterval(10);
    // Seen is held by reference, so the caller's variable must live until the box has been
    // recorded.
    QObject::connect(Timer, &QTimer::timeout, [Timer, &Seen, Click, AfterMs]() {
        QMessageBox *Box = nullptr;
        for (QWidget *W : QApplication::topLevelWidgets())
            if (auto *B = qobject_cast<QMessageBox *>(W); B && B->isVisible())
                Box = B;
        if (!Box)
            return;
        // Stopped at once so that the box is recorded a single time. The timer is deleted later
        // because its own signal is still being handled.
        Timer->stop();
        Timer->deleteLater();
        // Everything is copied now, since the box may be gone by the time the caller looks at it.
        Seen.Found = true;
        Seen.Title = Box->windowTitle();
        Seen.Text = Box->text();
        Seen.Icon = Box->icon();
        Seen.Frame = Box->frameGeometry();
        Seen.Width = Box->width();
        for (QAbstractButton *B : Box->buttons())
            Seen.Buttons << B->text();
        if (Box->defaultButton())
            Seen.Default = Box->defaultButton()->text();
        // With nothing to click, the box is left to close by its own time-out.
        if (Click.isEmpty())
            return;
        // The box may close and be deleted during the wait, and the guard then turns null.
        QPointer<QMessageBox> Guard(Box);
        QTimer::singleShot(AfterMs, [Guard, Click]() {
            if (!Guard)
                return;
            for (QAbstractButton *B : Guard->buttons())
                if (B->text() == Click)
                    B->click();
        });
    });
    Timer->start();
}

// A window that reaches over an edge is set back with a gap of 20 at the left, top and right and
// 30 at the bottom: 1920 - 300 - 20 = 1600 and 1040 - 200 - 30 = 810. One that just fits keeps its
// place, as at 1620, 840, and even a distance of 10 from the corner is left alone. A window too
// large for the area goes to the top left.
TEST(Placement, FitToWorkAreaKeepsTheWindowOnTheArea)
{
    const QRect Area(0, 0, 1920, 1040);
    const QRect Offset(100, 50, 800, 600);
    struct Case {
        QRect Area;
        int X, Y, H, W, ExpectX, ExpectY;
    } Cases[] = {
        {Area, 1900, 100, 200, 300, 1600, 100},  {Area, 100, 950, 200, 300, 100, 810},
        {Area, 10, 10, 200, 300, 10, 10},        {Area, -50, -5, 200, 300, 20, 20},
        {Area, 0, 0, 2000, 3000, 20, 20},        {Area, 1620, 840, 200, 300, 1620, 840},
        {Area, 1621, 841, 200, 300, 1600, 810},  {Offset, 0, 0, 100, 100, 120, 70},
        {Offset, 850, 640, 100, 100, 780, 520},  {Offset, 100, 50, 900, 900, 120, 70},
    };
    for (const auto &C : Cases) {
        int X = C.X, Y = C.Y;
        // The height comes before the width here.
        FitToWorkArea(X, Y, C.H, C.W, C.Area);
        EXPECT_EQ(X, C.ExpectX) << C.X << "," << C.Y;
        EXPECT_EQ(Y, C.ExpectY) << C.X << "," << C.Y;
    }
}

TEST(Placement, PlaceFormAtCentresWithoutAPositionAndKeepsItOnTheScreen)
{
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget Form;
    Form.resize(200, 100);
    const QPoint Centre(Area.x() + (Area.width() - 200) / 2, Area.y() + (Area.height() - 100) / 2);
    for (const QPoint &P : {DefaultPos, QPoint(-1, 300), QPoint(300, -1)}) {
        // Moved away each time, so that a call that does nothing can't pass on the position of the
        // round before.
        Form.move(5, 5);
        // A -1 in either coordinate is enough to centre the window, even when the other one is
        // usable.
        PlaceFormAt(&Form, P);
        EXPECT_EQ(Form.pos(), Centre) << P.x() << "," << P.y();
    }
    PlaceFormAt(&Form, QPoint(Area.right() + 500, 40));
    EXPECT_EQ(Form.pos(), QPoint(Area.x() + Area.width() - 200 - 20, 40));
    // 300 is the lower edge, so with a height of 100 the top comes to 200.
    PlaceFormAt(&Form, QPoint(50, 300), true);   // the point is the bottom-left corner
    EXPECT_EQ(Form.pos(), QPoint(50, 200));
    Form.move(-300, -300);
    KeepFormInWorkArea(&Form);
    EXPECT_EQ(Form.pos(), QPoint(Area.x() + 20, Area.y() + 20));
}

TEST(Placement, ButtonCornerIsTheTopRightCornerOnTheScreen)
{
    QWidget Parent;
    Parent.setGeometry(100, 50, 400, 300);
    QPushButton Button(&Parent);
    Button.setGeometry(10, 20, 80, 30);
    Parent.show();
    // The button's right edge is at 10 + 80 = 90 in the parent. The screen position is asked from
    // the parent, because the window system may have placed it elsewhere than requested.
    const QPoint Expected = Parent.mapToGlobal(QPoint(90, 20));
    EXPECT_EQ(ButtonCornerPos(&Button), Expected);
    EXPECT_EQ(ButtonCornerPos(&Button, QPoint(3, -4)), Expected + QPoint(3, -4));
    QPushButton Alone;
    // Without a parent the geometry is already in screen coordinates: 7 + 10 = 17.
    Alone.setGeometry(7, 8, 10, 10);
    EXPECT_EQ(ButtonCornerPos(&Alone), QPoint(17, 8));
    EXPECT_EQ(CursorPos(QPoint(1, 2)), QCursor::pos() + QPoint(1, 2));
}

// Counts the line breaks and adds one, so an empty text has one line and a closing break opens
// another. The pair \r\n is one break, and a lone \r or \n is one as well.
TEST(TextMeasure, LinesAndWidths)
{
    struct Case {
        const char *Text;
        int Lines;
    } Cases[] = {{"", 1}, {"a\r\nb", 2}, {"a\r\n", 2}, {"a", 1}, {"a\r\n\r\nb", 3}, {"a\nb\rc", 3}};
    for (const auto &C : Cases)
        EXPECT_EQ(TextLineCount(C.Text), C.Lines) << C.Text;
    const QFont Font;
    const QFontMetrics M(Font);
    EXPECT_EQ(MaxLineWidth("", Font), 0);
    EXPECT_EQ(MaxLineWidth("abc\r\nx", M), std::max(M.horizontalAdvance("abc"), M.horizontalAdvance("x")));
    EXPECT_EQ(MaxLineWidth("x\r\nWWWWWW", M), M.horizontalAdvance("WWWWWW"));   // the last line counts
}

// OK wins over Yes where both are offered, and Retry is taken where neither is.
TEST(Messages, DefaultButtonRule)
{
    EXPECT_EQ(DefaultButtonFor(mbYes | mbNo), mbYes);
    EXPECT_EQ(DefaultButtonFor(mbOK | mbCancel), mbOK);
    EXPECT_EQ(DefaultButtonFor(mbAbort | mbRetry | mbIgnore), mbRetry);
    EXPECT_EQ(DefaultButtonFor(mbYes | mbNo | mbOK), mbOK);
}

TEST(Messages, TheWrappersShowGermanTitlesAndButtons)
{
    struct Case {
        // Held as a function so that the box opens in the loop below, after its answer has been
        // arranged.
        std::function<int()> Show;
        QString Click;
        int Result;
        const char *Title;
        QStringList Buttons;
        const char *Default;
        QMessageBox::Icon Icon;
    } Cases[] = {
        {[] { return int(ConfirmDialog("Kartavo", "Blatt speichern?")); }, "&Ja", 1, "Kartavo", {"&Ja", "&Nein"},
         "&Ja", QMessageBox::Question},
        {[] { return int(ConfirmDialog("Kartavo", "Blatt speichern?")); }, "&Nein", 0, "Kartavo",
         {"&Ja", "&Nein"}, "&Ja", QMessageBox::Question},
        {[] { return int(ConfirmDialog(QPoint(10, 10), "Box löschen?", mbNo)); }, "&Ja", 1, "Bestätigen",
         {"&Ja", "&Nein"}, "&Nein", QMessageBox::Question},
        {[] { return InfoDialog("fertig"); }, "OK", mrOK, "Informationen", {"OK"}, "OK",
         QMessageBox::Information},
        {[] { return ErrorDialog("kaputt"); }, "OK", mrOK, "Fehler", {"OK"}, "OK", QMessageBox::Critical},
        {[] { return ErrorDialog(QPoint(5, 5), "Eigener Titel", "kaputt"); }, "OK", mrOK, "Eigener Titel",
         {"OK"}, "OK", QMessageBox::Critical},
        {[] { return ShowMessageDialog("", "w", mkWarning, mbOK | mbCancel, DefaultPos); }, "Abbrechen", mrCancel,
         "Warnung", {"OK", "Abbrechen"}, "OK", QMessageBox::Warning},
    };
    // The expected button to press and the default button are separate: in the third row No is the
    // default, yet a click on Yes still gives 1. An empty title is replaced by one that fits the
    // kind of message.
    for (const auto &C : Cases) {
        TSeen Seen;
        AnswerLater(Seen, C.Click);
        EXPECT_EQ(C.Show(), C.Result) << C.Title;
        // If no box was seen, the fields of Seen are still empty and comparing them would only add
        // noise.
        ASSERT_TRUE(Seen.Found);
        EXPECT_EQ(Seen.Title, QString::fromUtf8(C.Title));
        // The order of the buttons depends on the platform's style, so both lists are sorted
        // before they are compared.
        QStringList Sorted = Seen.Buttons, Expected = C.Buttons;
        Sorted.sort();
        Expected.sort();
        EXPECT_EQ(Sorted, Expected) << C.Title;
        EXPECT_EQ(Seen.Default, QString::fromUtf8(C.Default)) << C.Title;
        EXPECT_EQ(Seen.Icon, C.Icon) << C.Title;
    }
}

TEST(Messages, MessagesArePlainTextWithLineBreaks)
{
    TSeen Seen;
    AnswerLater(Seen, "OK");
    // The lone \r and the pair \r\n must each come out as a single \n.
    ErrorDialog("/pfad/<b>datei</b>.eps\r nicht gefunden!\r\nZweite Zeile");
    EXPECT_EQ(Seen.Text, "/pfad/<b>datei</b>.eps\n nicht gefunden!\nZweite Zeile");
}

TEST(Messages, ALongTitleWidensTheDialog)
{
    // Plain and Short differ only in the letter of the title, which shows that a short title has
    // no say in the width; the long one then has to widen the box.
    TSeen Plain, Short, Long;
    AnswerLater(Plain, "OK");
    ShowMessageDialog("U", "x", mkInformation, mbOK, DefaultPos);
    AnswerLater(Short, "OK");
    ShowMessageDialog("T", "x", mkInformation, mbOK, DefaultPos);
    const QString Title = "Ein sehr langer Titel, der breiter ist als die kleine Meldung darunter";
    AnswerLater(Long, "OK");
    ShowMessageDialog(Title, "x", mkInformation, mbOK, DefaultPos);
    EXPECT_EQ(Short.Width, Plain.Width);
    EXPECT_LT(Short.Width, Long.Width);
    // The title needs its own width and at least 50 pixels beside it.
    EXPECT_GE(Long.Width, QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance(Title) + 50);
}

TEST(Messages, PositionsAreKeptOnTheWorkArea)
{
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    TSeen Seen;
    AnswerLater(Seen, "OK");
    // Here a single -1 is a real position, unlike in PlaceFormAt: the box is pushed to 20 from the
    // left edge.
    ShowMessageDialog("", "x", mkInformation, mbOK, QPoint(-1, 300));   // not centred: placed
    EXPECT_EQ(Seen.Frame.topLeft().x(), Area.x() + 20);
    TSeen Centred;
    AnswerLater(Centred, "OK");
    InfoDialog("x");
    // The 2 pixels leave room for the rounding when odd sizes are halved.
    EXPECT_NEAR(Centred.Frame.center().x(), Area.center().x(), 2);
    EXPECT_NEAR(Centred.Frame.center().y(), Area.center().y(), 2);
}

TEST(Messages, TimeOutClosesWithOKUnlessAButtonWasClicked)
{
    TSeen Waiting;
    AnswerLater(Waiting, "");
    // The time-out gives OK although the box offers only Yes and No, so a caller must expect a
    // result that matches none of its buttons.
    EXPECT_EQ(ShowMessageDialog("", "weg", mkConfirmation, mbYes | mbNo, DefaultPos, 1), mrOK);
    EXPECT_TRUE(Waiting.Found);
    for (QWidget *W : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox *>(W) && W->isVisible());
    TSeen Clicked;
    AnswerLater(Clicked, "&Nein", 100);
    // The click comes 100 ms after the box is found, well before the time-out, and its own result
    // must win.
    EXPECT_EQ(ShowMessageDialog("", "weg", mkConfirmation, mbYes | mbNo, DefaultPos, 30), mrNo);
}

class History : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running without a folder to write to.
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString Ini() const { return Dir.path() + "/h.ini"; }
    QTemporaryDir Dir;
};

TEST_F(History, LoadSkipsEmptyValuesAndDecodes)
{
    QFile F(Ini());
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // Written by hand, so that loading is tested apart from SaveHistory. History1 is empty and
    // History3 is absent.
    F.write("[Files]\nHistory0=a\nHistory1=\nHistory2=b\nHistory4=c\n[Text]\nT0=sag #hallo#\n[Leer]\n");
    F.close();
    struct Case {
        const char *Section, *Prefix;
        int Max;
        bool Decode;
        QStringList Expected;
    } Cases[] = {
        {"Files", "", 10, false, {"a", "b", "c"}},  {"files", "History", 3, false, {"a", "b"}},
        {"Text", "T", 5, true, {"sag \"hallo\""}},  {"Text", "T", 5, false, {"sag #hallo#"}},
        {"Fehlt", "", 5, false, {"bleibt"}},        {"Leer", "", 5, false, {}},
    };
    // An empty prefix stands for History, and the section is found in either letter case. The
    // maximum limits the key numbers, not the entries found: with 3, the keys 0 to 2 are read and
    // History4 is left out. A section that is absent leaves the list as it was, while an empty one
    // clears it.
    for (const auto &C : Cases) {
        QStringList List = {"bleibt"};
        LoadHistory(Ini(), C.Section, C.Prefix, List, C.Max, C.Decode);
        EXPECT_EQ(List, C.Expected) << C.Section;
    }
}

TEST_F(History, SaveEncodesAndErasesStaleKeys)
{
    ASSERT_TRUE(SaveHistory(Ini(), "H", "", false, {"1", "2", "3", "4"}, 10, false));
    // Without erasing, the two new entries replace only the first two keys. Encoding turns the
    // quotes into #, which loading with decoding turns back.
    ASSERT_TRUE(SaveHistory(Ini(), "H", "", false, {"x", "say \"y\""}, 10, true));
    TIniFile Kept(Ini());
    EXPECT_EQ(Kept.ReadSection("H"), QStringList({"History0", "History1", "History2", "History3"}));
    EXPECT_EQ(Kept.ReadString("H", "History1", ""), "say #y#");
    EXPECT_EQ(Kept.ReadString("H", "History3", ""), "4");   // without Erase stale keys stay
    // Erasing removes the old keys first, and the maximum of 2 drops the z.
    ASSERT_TRUE(SaveHistory(Ini(), "H", "", true, {"x", "y", "z"}, 2, false));
    TIniFile Erased(Ini());
    EXPECT_EQ(Erased.ReadSection("H"), QStringList({"History0", "History1"}));
    QStringList Back;
    LoadHistory(Ini(), "H", "", Back, 10, true);
    EXPECT_EQ(Back, QStringList({"x", "y"}));
    // The folder does not exist, so the file can't be written and the failure has to be reported.
    EXPECT_FALSE(SaveHistory(Dir.path() + "/fehlt/h.ini", "H", "", true, {"x"}, 2, false));
}

// A text already in the list moves to the top instead of appearing twice, an empty one changes
// nothing, and the tail beyond the maximum is cut. In a plain list B and b are two entries, and a
// maximum of 0 sets no limit.
TEST_F(History, AddHistoryPutsTheTextOnTop)
{
    struct Case {
        QStringList List;
        const char *Text;
        int Max;
        QStringList Expected;
    } Cases[] = {
        {{"a", "b", "c"}, "d", 3, {"d", "a", "b"}}, {{"a", "b", "c"}, "c", 3, {"c", "a", "b"}},
        {{"a", "b", "c"}, "a", 3, {"a", "b", "c"}}, {{"a", "b", "c"}, "", 3, {"a", "b", "c"}},
        {{}, "a", 3, {"a"}},                        {{"a", "b", "c", "d"}, "e", 3, {"e", "a", "b"}},
        {{"a", "b"}, "B", 3, {"B", "a", "b"}},      {{"a"}, "b", 0, {"b", "a"}},
    };
    // Taken as a copy, because AddHistory changes the list in place.
    for (auto C : Cases) {
        AddHistory(C.List, C.Text, C.Max);
        EXPECT_EQ(C.List, C.Expected) << C.Text;
    }
}

TEST_F(History, ComboBoxesIgnoreLetterCaseAndUseTheirLineCount)
{
    QComboBox Combo;
    Combo.setEditable(true);
    Combo.setMaxVisibleItems(3);
    Combo.addItems({"Alpha", "Beta", "Gamma"});
    Combo.setEditText("getippt");
    // The entry found keeps its own spelling: "beta" brings up "Beta".
    AddHistory(&Combo, "beta");
    EXPECT_EQ(Combo.itemText(0), "Beta");
    AddHistory(&Combo, "Delta");
    QStringList Items;
    for (int i = 0; i < Combo.count(); ++i)
        Items << Combo.itemText(i);
    // The number of visible lines is the maximum here, so with 3 the new Delta pushes out Gamma.
    // The text being typed must survive the change of items.
    EXPECT_EQ(Items, QStringList({"Delta", "Beta", "Alpha"}));
    EXPECT_EQ(Combo.currentText(), "getippt");
    ASSERT_TRUE(SaveHistory(Ini(), "Combo", true, &Combo));
    QComboBox Other;
    Other.setMaxVisibleItems(2);
    LoadHistory(Ini(), "Combo", &Other);
    // Three entries were saved, but this box shows two lines and so loads the first two.
    ASSERT_EQ(Other.count(), 2);
    EXPECT_EQ(Other.itemText(1), "Beta");
}

TEST(Format, SafeFormatFormatsOrNamesTheBrokenFormat)
{
    // The expected decimal commas and thousands dots come from this locale. It holds for the whole
    // program, so it is set back at the end for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::German));
    struct Case {
        QString Format;
        QVariantList Args;
        QString Expected;
    } Cases[] = {
        {"%s wurde in den Papierkorb verschoben!", {QString("/tmp/x")}, "/tmp/x wurde in den Papierkorb verschoben!"},
        {"%u Verzeichnisse mit %u Dateien gelöscht!", {3, 12u}, "3 Verzeichnisse mit 12 Dateien gelöscht!"},
        {"%d", {}, "Format-Fehler: %d"},
        {"%d", {QString("x")}, "Format-Fehler: %d"},
        {"%s", {42}, "Format-Fehler: %s"},
        {"%.2f cm", {2.345}, "2,35 cm"},
        {"%5d|%-5d|%.3d", {42, 42, 7}, "   42|42   |007"},
        {"%1:s %0:s", {QString("a"), QString("b")}, "b a"},
        {"100%% %s", {QString("da")}, "100% da"},
        {"%x %u", {255, -1}, "FF 4294967295"},
        {"Ende %", {}, "Format-Fehler: Ende %"},
        {"%q", {1}, "Format-Fehler: %q"},
        {"%*d", {4, 7}, "   7"},
        {"%.3s", {QString("abcdef")}, "abc"},
        {"%g", {0.5}, "0,5"},
        {"%n", {1234567.5}, "1.234.567,50"},
        {"ohne", {1, 2}, "ohne"},
    };
    // An argument that is absent or of the wrong type gives the error text with the format in it,
    // while surplus arguments are ignored. An index such as %1:s picks the argument by position
    // from 0, * takes the width from the arguments (4 and 7 give three spaces and a 7), and -1 as
    // %u wraps to 4294967295.
    for (const auto &C : Cases)
        EXPECT_EQ(SafeFormat(C.Format, C.Args), C.Expected) << C.Format.toStdString();
    // The same through plain arguments instead of a list.
    EXPECT_EQ(SafeFormat("Verzeichnis nicht gefunden:\r\n%s!", "/a"), "Verzeichnis nicht gefunden:\r\n/a!");
    EXPECT_EQ(SafeFormat("%s: %d", QString("n"), 5), "n: 5");
    EXPECT_EQ(SafeFormat("%d"), "Format-Fehler: %d");
    QLocale::setDefault(QLocale::c());
}

} // namespace
