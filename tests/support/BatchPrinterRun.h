#pragma once
// The batch printer of this build, started with an environment of the test's own:
// how it ended and what it said. One that does not finish fails the test.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct TPrintRun
{
    int Exit = -1;
    QString Out, Err;
};

inline TPrintRun RunBatchPrinter(const QProcessEnvironment &Env, const QStringList &Args)
{
    QProcess p;
    p.setProcessEnvironment(Env);
    p.start(QStringLiteral(KARTAVO_BINARY_DIR "/src/print/montavo-print"), Args);
    TPrintRun r;
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "montavo-print did not finish";
        return r;
    }
    r.Exit = p.exitCode();
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
