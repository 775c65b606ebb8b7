// Placeholder bodies while the routines are written.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "controls/DialogUtils.h"

#include "controls/IniFile.h"
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

const QPoint DefaultPos(-1, -1);

void FitToWorkArea(int &X, int &Y, int Height, int Width, const QRect &WorkArea)
{
    
}

void FitToWorkArea(int &X, int &Y, int Height, int Width)
{
    
}

QRect WorkAreaNear(const QPoint &P)
{
    return {};
}

void KeepFormInWorkArea(QWidget *Form)
{
    
}

void PlaceFormAt(QWidget *Form, const QPoint &Pos, bool Above)
{
    
}

QPoint CursorPos()
{
    return {};
}

QPoint CursorPos(const QPoint &Offset)
{
    return {};
}

QPoint ButtonCornerPos(const QWidget *Control, const QPoint &Offset)
{
    return {};
}

int MaxLineWidth(const QString &Text, const QFontMetrics &Metrics)
{
    return 0;
}

int MaxLineWidth(const QString &Text, const QFont &Font)
{
    return 0;
}

int TextLineCount(const QString &Text)
{
    return 0;
}

QString MessageKindTitle(MessageKind Kind)
{
    return {};
}

MessageButton DefaultButtonFor(MessageButtons Buttons)
{
    return mbOK;
}

int ShowMessageDialog(const QString &Title, const QString &Msg, MessageKind Kind, MessageButtons Buttons, MessageButton DefaultButton, const QPoint &Pos, int TimeOut, MonitorChoice Monitor)
{
    return 0;
}

int ShowMessageDialog(const QString &Title, const QString &Msg, MessageKind Kind, MessageButtons Buttons, const QPoint &Pos, int TimeOut, MonitorChoice Monitor)
{
    return 0;
}

bool ConfirmDialog(const QPoint &Pos, const QString &Title, const QString &Msg, MonitorChoice Monitor)
{
    return false;
}

bool ConfirmDialog(const QPoint &Pos, const QString &Msg, MessageButton DefaultButton, MonitorChoice Monitor)
{
    return false;
}

bool ConfirmDialog(const QString &Title, const QString &Msg, MonitorChoice Monitor)
{
    return false;
}

int InfoDialog(const QPoint &Pos, const QString &Title, const QString &Msg, MonitorChoice Monitor)
{
    return 0;
}

int InfoDialog(const QString &Msg, MonitorChoice Monitor)
{
    return 0;
}

int ErrorDialog(const QPoint &Pos, const QString &Title, const QString &Msg, MonitorChoice Monitor)
{
    return 0;
}

int ErrorDialog(const QPoint &Pos, const QString &Msg, MonitorChoice Monitor)
{
    return 0;
}

int ErrorDialog(const QString &Msg, MonitorChoice Monitor)
{
    return 0;
}

void LoadHistory(const TIniFile &Ini, const QString &Section, const QString &Prefix, QStringList &List, int MaxCount, bool Decode)
{
    
}

void LoadHistory(const QString &IniName, const QString &Section, const QString &Prefix, QStringList &List, int MaxCount, bool Decode)
{
    
}

void LoadHistory(const QString &IniName, const QString &Section, QComboBox *Combo, int MaxCount, bool Decode)
{
    
}

void SaveHistory(TIniFile &Ini, const QString &Section, const QString &Prefix, bool Erase, const QStringList &List, int MaxCount, bool Encode)
{
    
}

bool SaveHistory(const QString &IniName, const QString &Section, const QString &Prefix, bool Erase, const QStringList &List, int MaxCount, bool Encode)
{
    return false;
}

bool SaveHistory(const QString &IniName, const QString &Section, bool Erase, QComboBox *Combo, int MaxCount, bool Encode)
{
    return false;
}

void AddHistory(QStringList &List, const QString &Text, int MaxCount, Qt::CaseSensitivity Case)
{
    
}

void AddHistory(QComboBox *Combo, const QString &Text)
{
    
}

QString SafeFormat(const QString &Format, const QVariantList &Args)
{
    return {};
}

QString SafeFormat(const QString &Format)
{
    return {};
}

void TranslateForm(QWidget *Form, const QString &Domain)
{
    
}

QString Translate(const QString &Text)
{
    return {};
}

QString DomainTranslate(const QString &Domain, const QString &Text)
{
    return {};
}
