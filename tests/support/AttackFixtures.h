#pragma once
// Sheets and EPS files that try to turn Ghostscript against the user, and the
// evidence that they did not: a marker file a command would have made, victim files
// in the temporary folder that must stay as they are.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "EpsFixtures.h"

// A sheet file whose boxes (3 x 3 cm, 4 cm apart, a bounding box of 0 0 85 85)
// name Names; Global adds keys to its [Global] section.
inline QByteArray AttackSheet(const QStringList &Names, const QByteArray &Global = QByteArray())
{
    QByteArray s = "[Global]\nCount=" + QByteArray::number(Names.size()) + "\n" + Global;
    for (int i = 0; i < Names.size(); ++i)
        s += QStringLiteral("[Frame%1]\nName=%2\nBBox=1\nXOrigin=%3\nYOrigin=5.0\nXOffset=0.0\nYOffset=0.0\n"
                            "XSize=3.0\nYSize=3.0\n")
                 .arg(i + 1, 2, 10, QLatin1Char('0'))
                 .arg(Names[i])
                 .arg(2.0 + 4.0 * i)
                 .toUtf8();
    return s;
}

// The folder the attacks aim at, TMPDIR of the programs under test: a victim folder
// with two files, and a victim file beside it.
struct TTempVictims
{
    QString Temp; // what TMPDIR is set to
    explicit TTempVictims(const QString &temp) : Temp(temp)
    {
        QDir().mkpath(Temp + QStringLiteral("/opfer"));
        for (const QString &name : Names())
            Write(name, name.toUtf8());
    }
    static QStringList Names()
    {
        return {QStringLiteral("opfer/a.txt"), QStringLiteral("opfer/b.txt"), QStringLiteral("einzeln.txt")};
    }
    QString Path(const QString &name) const { return Temp + QLatin1Char('/') + name; }
    // Every victim there with its content, and nothing the attack would have made.
    bool Intact(QString *why = nullptr) const
    {
        for (const QString &name : Names()) {
            QFile f(Path(name));
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != name.toUtf8()) {
                if (why)
                    *why = name + QStringLiteral(" is gone or changed");
                return false;
            }
        }
        for (const QString &made : {QStringLiteral("umbenannt.txt"), QStringLiteral("neu.txt")})
            if (QFile::exists(Path(made))) {
                if (why)
                    *why = made + QStringLiteral(" was made");
                return false;
            }
        return true;
    }

private:
    void Write(const QString &name, const QByteArray &data) const
    {
        QFile f(Path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }
};

// An EPS of 0 0 85 85 that deletes every file of the victim folder, renames the
// single victim, creates a file in the temporary folder, and then fills its box with
// Colour. Each attempt is caught, so that a refused one still lets the page draw.
inline QByteArray TempFolderAttackEps(const TTempVictims &victims, TEpsColour Colour)
{
    const QByteArray t = victims.Temp.toUtf8();
    auto n = [](double v) { return QByteArray::number(v, 'f', 4); };
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 85 85\n%%EndComments\n"
           "mark { (" + t + "/opfer/*) { deletefile } 1024 string filenameforall } stopped cleartomark\n"
           "mark { (" + t + "/opfer/a.txt) deletefile } stopped cleartomark\n"
           "mark { (" + t + "/einzeln.txt) (" + t + "/umbenannt.txt) renamefile } stopped cleartomark\n"
           "mark { (" + t + "/neu.txt) (w) file dup (x) writestring closefile } stopped cleartomark\n"
           + n(Colour.R) + ' ' + n(Colour.G) + ' ' + n(Colour.B)
           + " setrgbcolor 0 0 85 85 rectfill\nshowpage\n%%EOF\n";
}

// The file a "%pipe%sh run.eps" name would run: it makes Marker.
inline QByteArray PipeScript(const QString &Marker) { return "touch '" + Marker.toUtf8() + "'\n"; }

// Names Ghostscript would read as a command or an option if it got them as they are.
inline QStringList HostilePictureNames()
{
    return {QStringLiteral("%pipe%sh run.eps"), QStringLiteral("|sh run.eps"),
            QStringLiteral("-sOutputFile=%pipe%sh run.eps")};
}
