/*
 * Turns one input and one output path into a request for RunConfined, with Ghostscript's
 * permission options built from the same two paths.
 */
#include "util/ConfinedGhostscript.h"

namespace {

// Ghostscript splits a permission list at ':' and reads '*', '?' and '\' as patterns.
bool PlainEntry(const QString &path)
{
    for (const QChar c : path)
        if (c == QLatin1Char(':') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('\\'))
            return false;
    // An empty output stands for standard output, so it must not yield an option without a path.
    return !path.isEmpty();
}

} // namespace

QStringList GhostscriptPermitArgs(const QString &Input, const QString &Output)
{
    QStringList args;
    if (PlainEntry(Input))
        args << QStringLiteral("--permit-file-read=") + Input;
    if (PlainEntry(Output))
        args << QStringLiteral("--permit-file-write=") + Output;
    return args;
}

TConfinedRequest GhostscriptRequest(const QString &Program, const QStringList &Args, const QString &Input,
                                    const QString &Output, const TConfinedLimits &Limits)
{
    TConfinedRequest r;
    r.Program = Program;
    r.DisplayName = QStringLiteral("Ghostscript");
    r.InputFile = Input;
    r.OutputFile = Output;
    r.Limits = Limits;
    // Ghostscript works through its arguments in order, so these options must come before any file
    // named in Args.
    r.Arguments = QStringList{QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE")}
                  + GhostscriptPermitArgs(Input, Output) + Args;
    return r;
}
