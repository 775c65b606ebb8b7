/*
 * Gives the program's dialogs their place on the screen, builds its message boxes, keeps lists of
 * recent entries in ini files and formats text from placeholders. The short dialog calls all end
 * in the one full ShowMessageDialog, which places its box with the same fitting code that other
 * forms use. The history functions load, save and reorder a QStringList, and the combo box
 * versions wrap them. The formatter signals each error inside by an exception, which SafeFormat
 * turns into a readable text.
 */
#include "controls/DialogUtils.h"

#include "util/IniFile.h"
#include "util/NumberUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <cmath>

// Stands for "no position given": its negative coordinates make the dialogs centre themselves.
const QPoint DefaultPos(-1, -1);

// ---- Placement ----

void FitToWorkArea(int &X, int &Y, int Height, int Width, const QRect &WorkArea)
{
    // Without a known area the position stays as it was.
    if (WorkArea.isEmpty())
        return;
    const int L = WorkArea.x();
    const int T = WorkArea.y();
    const int R = WorkArea.x() + WorkArea.width();    // first pixel outside
    const int B = WorkArea.y() + WorkArea.height();
    // Right and bottom first: a window larger than the area ends up at the left or top edge.
    if (X + Width > R)
        X = R - Width - 20;
    // In an area from 0 to 1920, a window 300 wide at 1800 moves to 1600. One that is 2000 wide
    // first gets -100, and this check then puts it at 20, so that its left edge can be reached.
    if (X < L)
        X = L + 20;
    // The same for the height, with a wider gap at the bottom.
    if (Y + Height > B)
        Y = B - Height - 30;
    if (Y < T)
        Y = T + 20;
}

// The available geometry of the screen nearest to P.
static QRect WorkAreaNear(const QPoint &P)
{
    // screenAt finds nothing when the point lies outside every screen, for instance in a corner
    // that screens of different size leave open; then the distances decide.
    if (QScreen *S = QGuiApplication::screenAt(P))
        return S->availableGeometry();
    QScreen *Nearest = nullptr;
    // Starts at the largest value, so that the first screen is taken; of equally near screens the
    // earlier one stays.
    qint64 Best = LLONG_MAX;
    for (QScreen *S : QGuiApplication::screens()) {
        const QRect G = S->geometry();
        // Zero while the point lies within the screen's span, else the distance to the nearer
        // edge. For P at (2000, 500) and a screen of 1920 by 1080 at the origin, Dx is 81 and Dy
        // 0. Squares are enough for comparing, and 64 bits hold them.
        const qint64 Dx = P.x() < G.left() ? G.left() - P.x() : (P.x() > G.right() ? P.x() - G.right() : 0);
        const qint64 Dy = P.y() < G.top() ? G.top() - P.y() : (P.y() > G.bottom() ? P.y() - G.bottom() : 0);
        const qint64 D = Dx * Dx + Dy * Dy;
        if (D < Best) {
            Best = D;
            Nearest = S;
        }
    }
    // Without any screen the empty rectangle makes FitToWorkArea leave the position alone.
    return Nearest ? Nearest->availableGeometry() : QRect();
}

void FitToWorkArea(int &X, int &Y, int Height, int Width)
{
    FitToWorkArea(X, Y, Height, Width, WorkAreaNear(QPoint(X, Y)));
}

namespace {

// The size a form has or will have when it is shown.
QSize FormSize(const QWidget *Form)
{
    // Only a shown window has a known frame, so title bar and borders count here but not in the
    // sizes below.
    if (Form->isVisible())
        return Form->frameGeometry().size();
    // Qt sets this attribute once a widget was given a size; before that, size() is a mere default
    // and the layout's hint tells more.
    if (Form->testAttribute(Qt::WA_Resized))
        return Form->size();
    return Form->sizeHint().expandedTo(Form->minimumSize());
}

// On the screen of the active window, else the primary screen.
void MoveToCentre(QWidget *Form)
{
    const QWidget *Active = QApplication::activeWindow();
    // With no active window, as at the program's start, the primary screen is used.
    const QScreen *Screen = Active && Active->screen() ? Active->screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Area = Screen->availableGeometry();
    if (Area.isEmpty())
        return;
    const QSize Size = FormSize(Form);
    // A form 400 wide in an area 1920 wide starts 760 from its left edge. The area's origin is
    // added because a screen need not begin at zero.
    Form->move(Area.x() + (Area.width() - Size.width()) / 2, Area.y() + (Area.height() - Size.height()) / 2);
}

} // namespace

void KeepFormInWorkArea(QWidget *Form)
{
    if (!Form)
        return;
    const QSize Size = FormSize(Form);
    int X = Form->x();
    int Y = Form->y();
    // The form's present place chooses the screen, so a form stays on the one it is on or nearest
    // to.
    FitToWorkArea(X, Y, Size.height(), Size.width());
    Form->move(X, Y);
}

void PlaceFormAt(QWidget *Form, const QPoint &Pos, bool Above)
{
    if (!Form)
        return;
    // One negative coordinate is enough to centre the form.
    if (Pos.x() < 0 || Pos.y() < 0) {
        MoveToCentre(Form);
        return;
    }
    const QSize Size = FormSize(Form);
    int X = Pos.x();
    int Y = Pos.y();
    // Pos is then where the form's bottom edge goes. The height comes off before the fitting, so
    // that the check sees the real top edge.
    if (Above)
        Y -= Size.height();
    FitToWorkArea(X, Y, Size.height(), Size.width());
    Form->move(X, Y);
}

QPoint CursorPos()
{
    return QCursor::pos();
}

QPoint CursorPos(const QPoint &Offset)
{
    return QCursor::pos() + Offset;
}

// The screen position of the control's top right corner, moved by Offset. Without a control,
// Offset alone is returned.
QPoint ButtonCornerPos(const QWidget *Control, const QPoint &Offset)
{
    if (!Control)
        return Offset;
    // x() and y() count from the parent, so it is the parent that maps the corner to the screen. A
    // control without a parent already has screen coordinates.
    const QPoint Corner(Control->x() + Control->width(), Control->y());
    const QWidget *Parent = Control->parentWidget();
    return (Parent ? Parent->mapToGlobal(Corner) : Corner) + Offset;
}

// ---- Text measurement ----

namespace {
// Treats CR LF, CR and LF alike. The pair must be replaced first, or it would count as two breaks:
// "a\r\nb\rc" gives three lines. An empty text gives one empty line.
QStringList SplitLines(const QString &Text)
{
    QString T = Text;
    T.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    T.replace(QChar('\r'), QChar('\n'));
    return T.split(QChar('\n'));
}
} // namespace

// Widest line in pixels, 0 for an empty text. Each line is measured by itself, since
// horizontalAdvance knows no line breaks.
int MaxLineWidth(const QString &Text, const QFontMetrics &Metrics)
{
    int Max = 0;
    if (Text.isEmpty())
        return 0;
    for (const QString &Line : SplitLines(Text))
        Max = std::max(Max, Metrics.horizontalAdvance(Line));
    return Max;
}

int MaxLineWidth(const QString &Text, const QFont &Font)
{
    return MaxLineWidth(Text, QFontMetrics(Font));
}

// Never less than 1; a break at the end of the text counts as the start of another line.
int TextLineCount(const QString &Text)
{
    return int(SplitLines(Text).size());
}

// ---- Message dialogs ----

// The standard title of a kind: "Warnung", "Fehler", "Informationen", "Bestätigen".
static QString MessageKindTitle(TMessageKind Kind)
{
    switch (Kind) {
    case mkWarning:
        return QCoreApplication::translate("DialogUtils", "Warnung");
    case mkError:
        return QCoreApplication::translate("DialogUtils", "Fehler");
    case mkInformation:
        return QCoreApplication::translate("DialogUtils", "Informationen");
    case mkConfirmation:
        return QCoreApplication::translate("DialogUtils", "Bestätigen");
    case mkCustom:
        break;
    }
    // mkCustom has no title of its own and shows the application's name.
    return QGuiApplication::applicationDisplayName();
}

// The first of OK, Yes and Retry that the set holds. A set with none of them also gives mbRetry;
// ShowMessageDialog then adds no such button and leaves the choice of a default to Qt.
TMessageButton DefaultButtonFor(MessageButtons Buttons)
{
    if (Buttons & mbOK)
        return mbOK;
    if (Buttons & mbYes)
        return mbYes;
    return mbRetry;
}

namespace {

// One possible button: its flag in the set, its untranslated text, the role by which Qt arranges
// it, and the result returned for a click on it.
struct TButtonDef {
    TMessageButton Button;
    const char *Text;
    QMessageBox::ButtonRole Role;
    int Result;
};

// The texts in the source language; translated when a box is built.
const TButtonDef ButtonDefs[] = {
    {mbYes, QT_TRANSLATE_NOOP("DialogUtils", "&Ja"), QMessageBox::YesRole, mrYes},
    {mbNo, QT_TRANSLATE_NOOP("DialogUtils", "&Nein"), QMessageBox::NoRole, mrNo},
    {mbOK, QT_TRANSLATE_NOOP("DialogUtils", "OK"), QMessageBox::AcceptRole, mrOK},
    {mbCancel, QT_TRANSLATE_NOOP("DialogUtils", "Abbrechen"), QMessageBox::RejectRole, mrCancel},
    {mbAbort, QT_TRANSLATE_NOOP("DialogUtils", "&Abbrechen"), QMessageBox::RejectRole, mrAbort},
    {mbRetry, QT_TRANSLATE_NOOP("DialogUtils", "&Wiederholen"), QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, QT_TRANSLATE_NOOP("DialogUtils", "&Ignorieren"), QMessageBox::AcceptRole, mrIgnore},
};

QMessageBox::Icon IconOf(TMessageKind Kind)
{
    switch (Kind) {
    case mkWarning:
        return QMessageBox::Warning;
    case mkError:
        return QMessageBox::Critical;
    case mkInformation:
        return QMessageBox::Information;
    case mkConfirmation:
        return QMessageBox::Question;
    case mkCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int ShowMessageDialog(const QString &Title, const QString &Msg, TMessageKind Kind, MessageButtons Buttons,
                      TMessageButton DefaultButton, const QPoint &Pos, int TimeOut)
{
    // Lives on the stack, so each return below also destroys the box and its buttons.
    QMessageBox Box(QApplication::activeWindow());
    Box.setIcon(IconOf(Kind));
    // Plain text: file names in messages must not be read as markup.
    Box.setTextFormat(Qt::PlainText);
    Box.setText(SplitLines(Msg).join(QChar('\n')));
    Box.setWindowTitle(Title.isEmpty() ? MessageKindTitle(Kind) : Title);
    Box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // An empty set still gets a button with which to close the box.
    if (!Buttons)
        Buttons = mbOK;
    // Buttons added with a text of their own have no standard code in QMessageBox, so the result
    // is looked up by the clicked button.
    QHash<QAbstractButton *, int> Results;
    for (const TButtonDef &Def : ButtonDefs) {
        if (!(Buttons & Def.Button))
            continue;
        QPushButton *B = Box.addButton(QCoreApplication::translate("DialogUtils", Def.Text), Def.Role);
        Results.insert(B, Def.Result);
        if (Def.Button == DefaultButton)
            Box.setDefaultButton(B);
    }
    // A long title widens the box by itself: QMessageBox keeps its width at least at the
    // title's width plus 50 pixels.

    Box.setWindowModality(TimeOut > 0 ? Qt::NonModal : Qt::ApplicationModal);
    Box.show();   // the box knows its final size only once it is shown
    // Centred only when both coordinates are negative, unlike PlaceFormAt. Any other position is
    // fitted to the work area with the frame's real size.
    if (Pos.x() < 0 && Pos.y() < 0) {
        MoveToCentre(&Box);
    } else {
        int X = Pos.x();
        int Y = Pos.y();
        const QSize Size = Box.frameGeometry().size();
        FitToWorkArea(X, Y, Size.height(), Size.width());
        Box.move(X, Y);
    }

    // A box with a time limit does not block the other windows. The local loop ends when the box
    // is closed or the seconds are over, whichever comes first, and the call still returns only
    // then.
    if (TimeOut > 0) {
        QEventLoop Loop;
        QObject::connect(&Box, &QMessageBox::finished, &Loop, &QEventLoop::quit);
        // Tied to Loop, so a timer still pending after a click dies with the loop.
        QTimer::singleShot(TimeOut * 1000, &Loop, &QEventLoop::quit);
        Loop.exec();
        QAbstractButton *Clicked = Box.clickedButton();
        // After a timeout no button was clicked: the box is closed here and the answer counts as
        // OK.
        if (Clicked && Results.contains(Clicked))
            return Results.value(Clicked);
        Box.close();
        return mrOK;
    }
    Box.exec();
    QAbstractButton *Clicked = Box.clickedButton();
    // A box closed without one of its buttons counts as cancelled.
    return (Clicked && Results.contains(Clicked)) ? Results.value(Clicked) : int(mrCancel);
}

// Chooses the default button from the set, then goes on as above.
int ShowMessageDialog(const QString &Title, const QString &Msg, TMessageKind Kind, MessageButtons Buttons,
                      const QPoint &Pos, int TimeOut)
{
    return ShowMessageDialog(Title, Msg, Kind, Buttons, DefaultButtonFor(Buttons), Pos, TimeOut);
}

// Only a click on Yes gives true. Yes is also the default button here, as DefaultButtonFor finds
// no OK in the set.
bool ConfirmDialog(const QPoint &Pos, const QString &Title, const QString &Msg)
{
    return ShowMessageDialog(Title, Msg, mkConfirmation, mbYes | mbNo, Pos, 0) == mrYes;
}

// For questions where the caller decides which answer the Enter key gives, for instance mbNo
// before something is lost. The empty title becomes the standard one of a confirmation.
bool ConfirmDialog(const QPoint &Pos, const QString &Msg, TMessageButton DefaultButton)
{
    return ShowMessageDialog(QString(), Msg, mkConfirmation, mbYes | mbNo, DefaultButton, Pos, 0) == mrYes;
}

bool ConfirmDialog(const QString &Title, const QString &Msg)
{
    return ConfirmDialog(DefaultPos, Title, Msg);
}

int InfoDialog(const QPoint &Pos, const QString &Title, const QString &Msg)
{
    return ShowMessageDialog(Title, Msg, mkInformation, mbOK, Pos, 0);
}

// Centred and with the standard title, as neither place nor title is given.
int InfoDialog(const QString &Msg)
{
    return InfoDialog(DefaultPos, QString(), Msg);
}

int ErrorDialog(const QPoint &Pos, const QString &Title, const QString &Msg)
{
    return ShowMessageDialog(Title, Msg, mkError, mbOK, Pos, 0);
}

int ErrorDialog(const QPoint &Pos, const QString &Msg)
{
    return ErrorDialog(Pos, QString(), Msg);
}

int ErrorDialog(const QString &Msg)
{
    return ErrorDialog(DefaultPos, QString(), Msg);
}

// ---- Recently used lists ----

namespace {
// With an empty prefix the keys are History0, History1 and so on.
QString KeyPrefix(const QString &Prefix)
{
    return Prefix.isEmpty() ? QStringLiteral("History") : Prefix;
}

// A count of 0 or less means as many entries as the combo box shows at once.
int ComboCount(const QComboBox *Combo, int MaxCount)
{
    return MaxCount > 0 ? MaxCount : Combo->maxVisibleItems();
}

QStringList ComboItems(const QComboBox *Combo)
{
    QStringList L;
    for (int i = 0; i < Combo->count(); ++i)
        L << Combo->itemText(i);
    return L;
}
} // namespace

void LoadHistory(const TIniFile &Ini, const QString &Section, const QString &Prefix, QStringList &List,
                 int MaxCount, bool Decode)
{
    // A missing section leaves List as the caller filled it, so defaults survive the first start.
    // An existing one replaces the list even when it holds no entries.
    if (!Ini.SectionExists(Section))
        return;
    const QString P = KeyPrefix(Prefix);
    List.clear();
    for (int i = 0; i < MaxCount; ++i) {
        QString V = Ini.ReadString(Section, P + QString::number(i), QString());
        // A gap does not end the reading: with only History0 and History2 stored, the list gets
        // two entries in that order. MaxCount therefore bounds the keys tried, not just the
        // entries found.
        if (V.isEmpty())
            continue;
        // Reverses the exchange made by SaveHistory, so Decode here must match the Encode used
        // there.
        if (Decode)
            V = ReplaceChar(V, QChar('#'), QChar('"'));
        List << V;
    }
}

void LoadHistory(const QString &IniName, const QString &Section, const QString &Prefix, QStringList &List,
                 int MaxCount, bool Decode)
{
    const TIniFile Ini(IniName);
    LoadHistory(Ini, Section, Prefix, List, MaxCount, Decode);
}

void LoadHistory(const QString &IniName, const QString &Section, QComboBox *Combo, int MaxCount, bool Decode)
{
    if (!Combo)
        return;
    const TIniFile Ini(IniName);
    // Checked before the combo box is touched, so that without stored entries its items stay.
    if (!Ini.SectionExists(Section))
        return;
    QStringList List;
    LoadHistory(Ini, Section, QString(), List, ComboCount(Combo, MaxCount), Decode);
    // clear() also empties the edit field, so the typed text is kept aside and put back after the
    // new items are in.
    const QString Edit = Combo->currentText();
    Combo->clear();
    Combo->addItems(List);
    if (Combo->isEditable())
        Combo->setEditText(Edit);
}

void SaveHistory(TIniFile &Ini, const QString &Section, const QString &Prefix, bool Erase, const QStringList &List,
                 int MaxCount, bool Encode)
{
    const QString P = KeyPrefix(Prefix);
    // Removes the whole section, other keys in it included. Without Erase, entries of a longer
    // list saved earlier stay behind the new ones.
    if (Erase)
        Ini.EraseSection(Section);
    // Only the first entries are written, which are the newest in a list kept by AddHistory. Of 12
    // entries with a MaxCount of 10, numbers 0 to 9 are stored.
    const int N = std::min(MaxCount, int(List.size()));
    for (int i = 0; i < N; ++i) {
        QString V = List.at(i);
        if (Encode)
            V = ReplaceChar(V, QChar('"'), QChar('#'));
        Ini.WriteString(Section, P + QString::number(i), V);
    }
}

bool SaveHistory(const QString &IniName, const QString &Section, const QString &Prefix, bool Erase,
                 const QStringList &List, int MaxCount, bool Encode)
{
    TIniFile Ini(IniName);
    SaveHistory(Ini, Section, Prefix, Erase, List, MaxCount, Encode);
    // The result of writing the file tells the caller whether the list was stored.
    return Ini.UpdateFile();
}

bool SaveHistory(const QString &IniName, const QString &Section, bool Erase, QComboBox *Combo, int MaxCount,
                 bool Encode)
{
    // Without a combo box the file is not touched, not even erased.
    if (!Combo)
        return false;
    return SaveHistory(IniName, Section, QString(), Erase, ComboItems(Combo), ComboCount(Combo, MaxCount), Encode);
}

// Keeps the newest entry at the front and each text once, compared as Case says. An empty text is
// ignored.
void AddHistory(QStringList &List, const QString &Text, int MaxCount, Qt::CaseSensitivity Case)
{
    if (Text.isEmpty())
        return;
    int Found = -1;
    for (int i = 0; i < List.size() && Found < 0; ++i)
        if (List.at(i).compare(Text, Case) == 0)
            Found = i;
    if (Found == 0)
        return;
    if (Found > 0) {
        // A known entry moves up with its old spelling: adding "PLAN" to a list with "Plan" at
        // place 2, ignoring case, brings "Plan" to the front. The length does not change, so no
        // entry is dropped.
        List.move(Found, 0);
        return;
    }
    // MaxCount 0 or less: no limit.
    while (MaxCount > 0 && List.size() >= MaxCount)
        List.removeLast();
    // Room was made first, so a full list of 10 loses its oldest entry and has 10 again.
    List.prepend(Text);
}

void AddHistory(QComboBox *Combo, const QString &Text)
{
    if (!Combo || Text.isEmpty())
        return;
    const QString Edit = Combo->currentText();
    QStringList Items = ComboItems(Combo);
    AddHistory(Items, Text, Combo->maxVisibleItems(), Qt::CaseInsensitive);
    // Nothing moved, so the items are not rebuilt and the current selection stays.
    if (Items == ComboItems(Combo))
        return;
    Combo->clear();
    Combo->addItems(Items);
    // An editable box keeps what the user typed; any other selects the entry that has just come to
    // the front.
    if (Combo->isEditable())
        Combo->setEditText(Edit);
    else
        Combo->setCurrentIndex(0);
}

// ---- Formatting that never fails ----

namespace {

// Ends the formatting from any depth; SafeFormat catches it.
struct TFormatError {};

// The types that %d, %u and %x take and that may give a width or precision. A bool is not among
// them and counts as a wrong argument.
bool IsIntegerType(const QVariant &V)
{
    switch (V.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsUnsignedType(const QVariant &V)
{
    switch (V.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Integers are welcome too, so %f can be given an int.
bool IsFloatType(const QVariant &V)
{
    const int Id = V.metaType().id();
    return Id == QMetaType::Double || Id == QMetaType::Float || IsIntegerType(V);
}

// Numbers are not turned into text by themselves: %s with an int is an error.
bool IsStringType(const QVariant &V)
{
    const int Id = V.metaType().id();
    return Id == QMetaType::QString || Id == QMetaType::QByteArray || Id == QMetaType::QChar
           || Id == QMetaType::Char;
}

// Hands out the next argument and moves on. Width, precision and value draw from the same counter,
// so their order in Args matters. The reference points into Args and holds only as long as that
// list does.
const QVariant &TakeArg(const QVariantList &Args, int &Next)
{
    if (Next < 0 || Next >= Args.size())
        throw TFormatError();
    return Args.at(Next++);
}

int TakeNumber(const QString &F, int &I, const QVariantList &Args, int &Next)
{
    if (I < F.size() && F.at(I) == QChar('*')) {
        ++I;
        const QVariant &A = TakeArg(Args, Next);
        if (!IsIntegerType(A))
            throw TFormatError();
        return int(std::clamp<qlonglong>(A.toLongLong(), 0, 100000));
    }
    int N = -1;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense,
    // hence the ASCII bound.
    while (I < F.size() && F.at(I).isDigit() && F.at(I).unicode() < 128) {
        N = (N < 0 ? 0 : N) * 10 + (F.at(I).unicode() - '0');
        // Checked after each digit, so N stays far below the range of int however many digits
        // follow.
        if (N > 100000)
            throw TFormatError();
        ++I;
    }
    return N;
}

QString FormatOne(QChar Type, const QVariant &A, int Prec)
{
    const QChar Sep = EffectiveDecSep(QChar());
    switch (Type.toLower().unicode()) {
    case 'd': {
        if (!IsIntegerType(A))
            throw TFormatError();
        const QString T = IsUnsignedType(A) ? QString::number(A.toULongLong()) : QString::number(A.toLongLong());
        if (Prec < 0)
            return T;
        // The zeros go between sign and digits, and the sign does not count: -5 with a precision
        // of 3 gives -005.
        return T.startsWith(QChar('-')) ? QChar('-') + T.mid(1).rightJustified(Prec, QChar('0'))
                                        : T.rightJustified(Prec, QChar('0'));
    }
    case 'u': {
        if (!IsIntegerType(A))
            throw TFormatError();
        quint64 U = A.toULongLong();
        // A negative value that fits 32 bits is shown as a 32-bit number: -1 gives 4294967295.
        // Without this step it would be widened to 64 bits, which only values below INT_MIN are.
        if (!IsUnsignedType(A) && A.toLongLong() < 0 && A.toLongLong() >= INT_MIN)
            U = quint32(qint32(A.toLongLong()));
        return QString::number(U).rightJustified(std::max(Prec, 0), QChar('0'));
    }
    case 'x': {
        if (!IsIntegerType(A))
            throw TFormatError();
        quint64 U = A.toULongLong();
        // As for %u, so that -1 gives FFFFFFFF and not sixteen digits.
        if (!IsUnsignedType(A) && A.toLongLong() < 0 && A.toLongLong() >= INT_MIN)
            U = quint32(qint32(A.toLongLong()));
        return QString::number(U, 16).toUpper().rightJustified(std::max(Prec, 0), QChar('0'));
    }
    case 'p': {
        if (!IsIntegerType(A) && A.metaType().id() != QMetaType::VoidStar)
            throw TFormatError();
        const quint64 U = A.metaType().id() == QMetaType::VoidStar ? quint64(quintptr(A.value<void *>()))
                                                                   : A.toULongLong();
        // Always at least 16 hexadecimal digits, the full width of a 64-bit address.
        return QString::number(U, 16).toUpper().rightJustified(16, QChar('0'));
    }
    case 'e':
        if (!IsFloatType(A))
            throw TFormatError();
        return FormatFloatSep(TFloatFormat::ffExponent, Prec < 0 ? 15 : Prec, 3, A.toDouble(), Sep);
    case 'f':
        if (!IsFloatType(A))
            throw TFormatError();
        return FormatFloatSep(TFloatFormat::ffFixed, 18, Prec < 0 ? 2 : Prec, A.toDouble(), Sep);
    case 'g':
        if (!IsFloatType(A))
            throw TFormatError();
        return FormatFloatSep(TFloatFormat::ffGeneral, Prec < 0 ? 15 : Prec, 3, A.toDouble(), Sep);
    case 'n':
    case 'm': {
        if (!IsFloatType(A))
            throw TFormatError();
        const QString T = FormatFloatSep(TFloatFormat::ffNumber, 18, Prec < 0 ? 2 : Prec, A.toDouble(), Sep);
        // The currency sign of the default locale follows the number, whatever side that locale
        // itself prefers.
        return Type.toLower() == QChar('m') ? T + QChar(' ') + QLocale().currencySymbol() : T;
    }
    case 's': {
        if (!IsStringType(A))
            throw TFormatError();
        // Bytes are read as UTF-8.
        const QString T = A.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(A.toByteArray())
                                                                      : A.toString();
        // For text the precision is the greatest length: "%.3s" makes "Mon" of "Montage".
        return Prec >= 0 ? T.left(Prec) : T;
    }
    default:
        throw TFormatError();
    }
}

// Copies plain characters and replaces each placeholder from left to right. "%-5d|" with 42 gives
// "42", three spaces and the bar. Arguments left over at the end are ignored.
QString DoFormat(const QString &F, const QVariantList &Args)
{
    QString R;
    int Next = 0;
    int I = 0;
    while (I < F.size()) {
        const QChar C = F.at(I++);
        if (C != QChar('%')) {
            R += C;
            continue;
        }
        // "%%" stands for one percent sign and uses no argument.
        if (I < F.size() && F.at(I) == QChar('%')) {
            R += QChar('%');
            ++I;
            continue;
        }
        // [index:][-][width][.prec]type
        int J = I;
        int Index = 0;
        while (J < F.size() && F.at(J).unicode() >= '0' && F.at(J).unicode() <= '9' && Index < 100000)
            Index = Index * 10 + (F.at(J++).unicode() - '0');
        if (J > I && J < F.size() && F.at(J) == QChar(':')) {
            // Later placeholders go on from here: after "%1:s" the next one takes argument 2. An
            // index beyond the list fails in TakeArg.
            Next = Index;
            I = J + 1;
        }
        bool Left = false;
        if (I < F.size() && F.at(I) == QChar('-')) {
            Left = true;
            ++I;
        }
        // With "%*.*f" the arguments are used in the order width, precision, value.
        const int Width = TakeNumber(F, I, Args, Next);
        int Prec = -1;
        if (I < F.size() && F.at(I) == QChar('.')) {
            ++I;
            // A point without digits means precision 0, not the default that -1 stands for.
            Prec = std::max(TakeNumber(F, I, Args, Next), 0);
        }
        // The text ends inside a placeholder, as in "100 %".
        if (I >= F.size())
            throw TFormatError();
        const QChar Type = F.at(I++);
        QString T = FormatOne(Type, TakeArg(Args, Next), Prec);
        // The width only fills up with spaces; a longer text is never cut.
        if (Width > T.size())
            T = Left ? T.leftJustified(Width, QChar(' ')) : T.rightJustified(Width, QChar(' '));
        R += T;
    }
    return R;
}

} // namespace

QString SafeFormat(const QString &Format, const QVariantList &Args)
{
    try {
        return DoFormat(Format, Args);
    } catch (const TFormatError &) {
        // What was formatted up to the error is dropped, and the message shows the unchanged
        // format, so the faulty placeholder can be found in it.
        return QCoreApplication::translate("DialogUtils", "Format-Fehler: %1").arg(Format);
    }
}

QString SafeFormat(const QString &Format)
{
    return SafeFormat(Format, QVariantList());
}
