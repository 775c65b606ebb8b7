#pragma once
// A program a test judges the program's output with (Ghostscript, pdfinfo,
// pdftotext, ...), started with an argument list. A missing program, one that
// does not start and one that does not finish in time fail the test where it
// happens. QtCore only.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct TToolRun
{
    int ExitCode = -1; // -1: it did not run to its end; -2: it ended by a signal
    QByteArray Out, Err;
};

// Input, when given, is the program's standard input.
inline TToolRun RunTool(const QString &Program, const QStringList &Args, int TimeoutMs = 120000,
                        const QByteArray &Input = QByteArray())
{
    TToolRun run;
    const QString path = QStandardPaths::findExecutable(Program);
    if (path.isEmpty()) {
        ADD_FAILURE() << Program.toStdString()
                      << " is needed for this test and was not found (tools/bootstrap.sh installs it)";
        run.Err = Program.toUtf8() + " not found";
        return run;
    }
    QProcess p;
    p.start(path, Args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << Program.toStdString() << " could not be started: " << p.errorString().toStdString();
        run.Err = Program.toUtf8() + " could not be started";
        return run;
    }
    if (!Input.isEmpty())
        p.write(Input);
    p.closeWriteChannel();
    if (!p.waitForFinished(TimeoutMs)) {
        ADD_FAILURE() << Program.toStdString() << " did not finish within " << TimeoutMs << " ms";
        p.kill();
        p.waitForFinished(-1);
        return run;
    }
    run.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    run.Out = p.readAllStandardOutput();
    run.Err = p.readAllStandardError();
    return run;
}

// The program's standard output (UTF-8); an end other than exit code 0 fails the test.
inline QString ToolOutput(const QString &Program, const QStringList &Args)
{
    const TToolRun run = RunTool(Program, Args);
    EXPECT_EQ(run.ExitCode, 0) << Program.toStdString() << ": " << run.Err.toStdString();
    return QString::fromUtf8(run.Out);
}
