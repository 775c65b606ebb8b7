#pragma once
// The command line of montavo: sheet files to load and EPS files to insert at start.

#include <QString>
#include <QStringList>

struct TCommandLine
{
    bool Help = false;
    bool Version = false;
    QString Error;        // what is wrong with the arguments, in the program's words
    QStringList Sheets;   // sheet files (".mzb"), absolute, in the order given
    QStringList EpsFiles; // every other file, absolute, in the order given
    QString Language;     // "--lang": "de", "en", or empty (the settings' or the locale's)
};

// Args without the program name; relative names are taken from Dir. "--" ends the
// options, so that a file may begin with "-".
TCommandLine ParseCommandLine(const QStringList &Args, const QString &Dir);

// Whether the raw arguments ask only for the help or the version: those are answered
// before the toolkit starts, so that they need no display.
bool AsksForHelpOrVersion(int argc, char **argv);

// The value of the last "--lang" in the raw arguments, or empty: the language is chosen
// before the arguments are read, so that what is wrong with them is told in it.
QString LanguageArgument(int argc, char **argv);

QString CommandLineHelp();
QString VersionLine();

// A sheet file by its name, as the desktop and the command line hand it over.
bool IsSheetFileName(const QString &FileName);
