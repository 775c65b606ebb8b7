#pragma once
// The language the programs speak: German, the language of the source texts,
// or English. Chosen once at start: the command line (--lang) over the stored
// setting over the locale.

#include <QString>

enum class TLanguage { German, English };

// The locale rule as gettext has it: the locale is LC_ALL, else LC_MESSAGES, else
// LANG; where it is set and neither C nor POSIX (C.UTF-8 counts as C), the first
// entry of LANGUAGE decides, else that locale. German for "de...", English for
// every other value, C and POSIX included.
TLanguage LocaleLanguage(const QString &LcAll, const QString &LcMessages, const QString &Lang,
                         const QString &Language);
// The same rule over this process's environment.
TLanguage EnvironmentLanguage();

// "de" or "en" as the command line and the settings file write them; anything
// else (empty, "auto") is no choice and gives false.
bool ParseLanguage(const QString &Text, TLanguage &Language);
QString LanguageCode(TLanguage Language);

// CommandLine and Setting as ParseLanguage takes them; the first that names a
// language wins, else the locale's.
TLanguage ChooseLanguage(const QString &CommandLine, const QString &Setting, TLanguage Locale);

// The language the program's messages come out in now: the installed translation
// names its own; German (the source texts) without one.
TLanguage MessageLanguage();
