#pragma once
// Dialog placement, the standard German message boxes, text measurement for dialog
// sizing, recently-used lists kept in an INI file, a formatter that never fails, and the
// translation hooks. GUI thread only.

#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <type_traits>

class QComboBox;
class QFont;
class QFontMetrics;
class QWidget;
class TIniFile;

// No position given: the dialog is centred.
extern const QPoint DefaultPos;

enum TMessageKind { mkWarning, mkError, mkInformation, mkConfirmation, mkCustom };

enum TMessageButton {
    mbYes = 0x0001,
    mbNo = 0x0002,
    mbOK = 0x0004,
    mbCancel = 0x0008,
    mbAbort = 0x0010,
    mbRetry = 0x0020,
    mbIgnore = 0x0040,
};
Q_DECLARE_FLAGS(MessageButtons, TMessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)

// Result of a message dialog: the button that closed it.
enum TModalResult {
    mrOK = 1,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
};

// ---- Placement ----
// The numeric rule: keep a Width x Height window with top-left (X, Y) inside WorkArea,
// 20 pixels from the left, right and top edges and 30 from the bottom when it had to move.
void FitToWorkArea(int &X, int &Y, int Height, int Width, const QRect &WorkArea);
// The same on the work area of the screen nearest to (X, Y).
void FitToWorkArea(int &X, int &Y, int Height, int Width);
void KeepFormInWorkArea(QWidget *Form);
// Centres the form when Pos.x() or Pos.y() is negative; Above: Pos is the bottom-left corner.
void PlaceFormAt(QWidget *Form, const QPoint &Pos, bool Above = false);
QPoint CursorPos();
QPoint CursorPos(const QPoint &Offset);
// Screen point of the control's top-right corner plus Offset.
QPoint ButtonCornerPos(const QWidget *Control, const QPoint &Offset = QPoint(0, 0));

// ---- Text measurement; lines end with CR LF (a lone LF or CR also ends a line) ----
int MaxLineWidth(const QString &Text, const QFontMetrics &Metrics);
int MaxLineWidth(const QString &Text, const QFont &Font);
int TextLineCount(const QString &Text);

// ---- Message dialogs ----
// OK if among Buttons, else Yes if among them, else Retry.
TMessageButton DefaultButtonFor(MessageButtons Buttons);
// Title empty = the kind's standard title. TimeOut > 0: the dialog closes itself after
// that many seconds with mrOK. Position with both coordinates negative = centred.
int ShowMessageDialog(const QString &Title, const QString &Msg, TMessageKind Kind, MessageButtons Buttons,
                      TMessageButton DefaultButton, const QPoint &Pos, int TimeOut = 0);
int ShowMessageDialog(const QString &Title, const QString &Msg, TMessageKind Kind, MessageButtons Buttons,
                      const QPoint &Pos, int TimeOut = 0);

bool ConfirmDialog(const QPoint &Pos, const QString &Title, const QString &Msg);
bool ConfirmDialog(const QPoint &Pos, const QString &Msg, TMessageButton DefaultButton);
bool ConfirmDialog(const QString &Title, const QString &Msg);
int InfoDialog(const QPoint &Pos, const QString &Title, const QString &Msg);
int InfoDialog(const QString &Msg);
int ErrorDialog(const QPoint &Pos, const QString &Title, const QString &Msg);
int ErrorDialog(const QPoint &Pos, const QString &Msg);
int ErrorDialog(const QString &Msg);

// ---- Recently used lists: keys Prefix + 0, 1, 2 ... ("History" when Prefix is empty) ----
// Decode: '#' in a stored value reads as '"'; Encode: '"' is stored as '#'.
void LoadHistory(const TIniFile &Ini, const QString &Section, const QString &Prefix, QStringList &List,
                 int MaxCount, bool Decode);
void LoadHistory(const QString &IniName, const QString &Section, const QString &Prefix, QStringList &List,
                 int MaxCount, bool Decode);
// MaxCount 0 = the combo box's visible item count.
void LoadHistory(const QString &IniName, const QString &Section, QComboBox *Combo, int MaxCount = 0,
                 bool Decode = false);
void SaveHistory(TIniFile &Ini, const QString &Section, const QString &Prefix, bool Erase, const QStringList &List,
                 int MaxCount, bool Encode);
// The file forms write the file at once; false when it could not be written.
bool SaveHistory(const QString &IniName, const QString &Section, const QString &Prefix, bool Erase,
                 const QStringList &List, int MaxCount, bool Encode);
bool SaveHistory(const QString &IniName, const QString &Section, bool Erase, QComboBox *Combo, int MaxCount = 0,
                 bool Encode = false);
// Puts Text at the top, moving it up when present; drops the last entry at MaxCount.
void AddHistory(QStringList &List, const QString &Text, int MaxCount,
                Qt::CaseSensitivity Case = Qt::CaseSensitive);
// Combo form: letter case ignored, MaxCount = the combo box's visible item count.
void AddHistory(QComboBox *Combo, const QString &Text);

// ---- Formatting that never fails ----
// Placeholders: %[index:][-][width][.prec]type and "%%"; width and prec may be "*".
// d u x p take an integer, e f g n m a number (locale's separator), s a text (prec = most
// characters). A missing argument, an argument of the wrong type or a bad placeholder
// gives "Format-Fehler: " + Format instead. Extra arguments are ignored.
QString SafeFormat(const QString &Format, const QVariantList &Args);
QString SafeFormat(const QString &Format);

inline QVariant SafeFormatArg(const char *Text) { return QString::fromUtf8(Text); }
inline QVariant SafeFormatArg(const QString &Text) { return Text; }
template <typename T> QVariant SafeFormatArg(const T &Value) { return QVariant::fromValue(Value); }

template <typename First, typename... Rest,
          typename = std::enable_if_t<!std::is_same_v<std::decay_t<First>, QVariantList>>>
QString SafeFormat(const QString &Format, const First &Arg, const Rest &...More)
{
    return SafeFormat(Format, QVariantList{SafeFormatArg(Arg), SafeFormatArg(More)...});
}

