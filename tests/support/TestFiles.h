#pragma once
// The files a test makes and reads back. QtCore only.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Data as the whole file; a file that cannot be written fails the test. Returns Path.
inline QString WriteFile(const QString &Path, const QByteArray &Data)
{
    QFile f(Path);
    const bool written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Data) == Data.size();
    EXPECT_TRUE(written) << "cannot write " << Path.toStdString();
    return Path;
}

// The file's bytes; a file that cannot be read fails the test.
inline QByteArray ReadFile(const QString &Path)
{
    QFile f(Path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "cannot read " << Path.toStdString();
    return f.readAll();
}
