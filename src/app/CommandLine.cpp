/*
 * Sorts the program's arguments into switches, a language, sheet files and other files, and
 * supplies the help and version texts. Two small scanners work on the raw argv, while the full
 * parser takes a QStringList together with the folder that relative names start from. All three
 * stop looking for options at "--", so a change to the option syntax has to be made in each of
 * them. The parser stops at no error: it notes the first one in the result and goes on, leaving
 * the caller to decide what to do with the rest.
 */
#include "app/CommandLine.h"
#include "KartavoVersion.h"
#include "util/Language.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TCommandLine ParseCommandLine(const QStringList &Args, const QString &Dir)
{
    TCommandLine r;
    bool optionsDone = false;
    for (int i = 0; i < Args.size(); ++i) {
        const QString &arg = Args[i];
        if (!optionsDone && arg == QLatin1String("--lang")) {
            TLanguage language;
            // The value is consumed only if it is a known language. Otherwise it stays in the list
            // and the next round reads it as an argument of its own: "--lang fr" gives the error
            // and also a file named "fr".
            if (i + 1 < Args.size() && ParseLanguage(Args[i + 1], language))
                r.Language = Args[++i];
            else if (r.Error.isEmpty())
                r.Error = QCoreApplication::translate("CommandLine", "Option --lang verlangt de oder en.");
        } else if (!optionsDone && (arg == QLatin1String("-h") || arg == QLatin1String("--help"))) {
            r.Help = true;
        } else if (!optionsDone && (arg == QLatin1String("-v") || arg == QLatin1String("--version"))) {
            r.Version = true;
        } else if (!optionsDone && arg == QLatin1String("--")) {
            // The flag turns off each option test above and below, so a second "--" falls through
            // to the last branch and is taken as a file name.
            optionsDone = true;
        } else if (!optionsDone && arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            // The first error is kept. A lone "-" does not come here but counts as a file name.
            if (r.Error.isEmpty())
                r.Error = QCoreApplication::translate("CommandLine", "Unbekannte Option: %1").arg(arg);
        } else if (!arg.isEmpty()) {
            // An absolute argument ignores Dir. With Dir "/home/a", "../b.mzb" becomes
            // "/home/b.mzb" and goes to Sheets. Empty arguments were dropped above, as they would
            // resolve to Dir itself.
            const QString path = QDir::cleanPath(QDir(Dir).absoluteFilePath(arg));
            (IsSheetFileName(path) ? r.Sheets : r.EpsFiles) << path;
        }
    }
    return r;
}

bool AsksForHelpOrVersion(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

QString LanguageArgument(int argc, char **argv)
{
    QString named; // the last one given, as ParseCommandLine takes it
    // The bound leaves room for a value, so argv[++i] stays in range and a trailing "--lang" is
    // passed over. The value is returned unchecked, so the caller has to expect a word that is no
    // language.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "--lang")
            named = QString::fromLocal8Bit(argv[++i]);
    }
    return named;
}

QString CommandLineHelp()
{
    return QCoreApplication::translate(
        "CommandLine",
        "Aufruf: montavo [OPTION] [DATEI ...]\n"
        "\n"
        "Stellt ein Blatt Papier aus Bildern (EPS, PDF, SVG, PNG, JPEG, TIFF) und Texten\n"
        "zusammen und druckt es als einen PostScript-Auftrag.\n"
        "\n"
        "  DATEI          Ein Blatt (Name auf \".mzb\") wird geladen, jede andere Datei als\n"
        "                 Bild auf das Blatt gelegt (von einer PDF-Datei die erste Seite),\n"
        "                 nebeneinander an der Stelle, an der \"Bild einfügen\" es anbietet.\n"
        "  --lang de|en   Das Fenster auf Deutsch oder Englisch, gleich, was die\n"
        "                 Einstellungen (\"Sprache\") und die Umgebung wählen.\n"
        "  -h, --help     Diese Hilfe.\n"
        "  -v, --version  Die Version.\n"
        "  --             Was folgt, sind Dateien, auch wenn sie mit \"-\" beginnen.\n"
        "\n"
        "Die Einstellungen stehen in ~/.config/montavo.ini. Gedruckt ohne Fenster wird\n"
        "mit montavo-print.\n");
}

QString VersionLine()
{
    // The pieces are joined by the compiler, which requires both macros to be plain string
    // literals.
    return QStringLiteral("montavo (" KARTAVO_DESCRIPTION ") " KARTAVO_VERSION "\n");
}

bool IsSheetFileName(const QString &FileName)
{
    // The suffix is what follows the last dot: "a.b.MZB" is a sheet, a file called just "mzb" is
    // not.
    return QFileInfo(FileName).suffix().compare(QLatin1String("mzb"), Qt::CaseInsensitive) == 0;
}
