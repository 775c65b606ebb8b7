/*
 * Holds two replaceable hooks, one for error messages and one for the beep, and sends each report
 * to the installed hook or, when that is empty, to the built-in default. The setters hand back the
 * previous hook, so a caller can restore it later. Setting and calling are not locked against each
 * other, so both belong on one thread.
 */
#include "controls/UserErrors.h"

#include "controls/DialogUtils.h"

#include <QApplication>
#include <utility>

// The UTF-8 copy is kept as a member because what() returns a pointer into it, which has to stay
// valid as long as the exception lives.
EUserError::EUserError(const QString &Message) : FMessage(Message), FWhat(Message.toUtf8()) {}

namespace {

// A static inside a function is built on first use, so a handler can be installed even while other
// static objects are still being initialised.
TUserErrorHandler &errorHandler()
{
    static TUserErrorHandler handler;
    return handler;
}

TBeepHandler &beepHandler()
{
    static TBeepHandler handler;
    return handler;
}

} // namespace

TUserErrorHandler SetUserErrorHandler(TUserErrorHandler Handler)
{
    return std::exchange(errorHandler(), std::move(Handler));
}

void ShowUserError(const QString &Message, const QPoint &Pos)
{
    // Copy: the handler may install another one while it runs.
    const TUserErrorHandler handler = errorHandler();
    if (handler)
        handler(Message, Pos);
    else
        ErrorDialog(Pos, Message);
}

TBeepHandler SetBeepHandler(TBeepHandler Handler)
{
    return std::exchange(beepHandler(), std::move(Handler));
}

void ErrorBeep()
{
    // Copied for the same reason as in ShowUserError: a handler that replaces itself would
    // otherwise destroy the function that is still running.
    const TBeepHandler handler = beepHandler();
    if (handler)
        handler();
    else
        QApplication::beep();
}
