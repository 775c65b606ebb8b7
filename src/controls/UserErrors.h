#pragma once
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <exception>
#include <functional>

// Errors that a control reports to the user: wrong input, not a program fault.
// Qt lets no exception cross the event loop, so a control that meets such an
// error inside an event catches it and passes its message to ShowUserError,
// which calls the installed handler. Without an installed handler the message
// appears in the standard error box ("Fehler").
class EUserError : public std::exception
{
public:
    explicit EUserError(const QString &Message);
    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FWhat.constData(); }

private:
    QString FMessage;
    QByteArray FWhat;
};

// Integer errors; the range errors of the number fields derive from this.
class EUserIntError : public EUserError
{
public:
    using EUserError::EUserError;
};

// Pos: screen point for the box's top-left corner; negative = centred.
using TUserErrorHandler = std::function<void(const QString &Message, const QPoint &Pos)>;

// Installs the handler for the errors of the controls; an empty function brings
// back the default error box. Returns the handler that was installed before.
TUserErrorHandler SetUserErrorHandler(TUserErrorHandler Handler);

// Hands the message to the installed handler.
void ShowUserError(const QString &Message, const QPoint &Pos = QPoint(-1, -1));
inline void ShowUserError(const EUserError &E) { ShowUserError(E.Message()); }

// The error beep of a refused key or an unreadable number (QApplication::beep);
// replaceable so that a test can hear it.
using TBeepHandler = std::function<void()>;
TBeepHandler SetBeepHandler(TBeepHandler Handler);
void ErrorBeep();
