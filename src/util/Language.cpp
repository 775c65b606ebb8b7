/*
 * Turns locale variables, a command line value and a stored setting into one of two languages.
 * Environment strings pass through the locale rule, which always yields a language; explicit
 * choices pass through a strict parser that can refuse, so the next source gets its turn. Nothing
 * is cached here.
 */
#include "util/Language.h"
#include <QCoreApplication>
#include <QtGlobal>

namespace {

// "C", "POSIX" and their variants ("C.UTF-8", "POSIX@euro"): no language of their own.
bool IsPlainLocale(const QString &Locale)
{
    QString name = Locale;
    // Cutting at either mark leaves the bare name: "C.UTF-8" becomes "C", while "de_DE.UTF-8"
    // becomes "de_DE" and is no plain locale.
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char('@')}) {
        const int at = name.indexOf(sep);
        if (at >= 0)
            name.truncate(at);
    }
    return name == QLatin1String("C") || name == QLatin1String("POSIX");
}

TLanguage LanguageOfName(const QString &Name)
{
    return Name.startsWith(QLatin1String("de")) ? TLanguage::German : TLanguage::English;
}

} // namespace

TLanguage LocaleLanguage(const QString &LcAll, const QString &LcMessages, const QString &Lang,
                         const QString &Language)
{
    const QString locale = !LcAll.isEmpty() ? LcAll : !LcMessages.isEmpty() ? LcMessages : Lang;
    // Tested before LANGUAGE is looked at, so LANG=C with LANGUAGE=de still gives English.
    if (locale.isEmpty() || IsPlainLocale(locale))
        return TLanguage::English;
    // Only the first entry counts: "en:de" gives English, and ":de" falls back to the locale.
    const QString first = Language.section(QLatin1Char(':'), 0, 0);
    return LanguageOfName(first.isEmpty() ? locale : first);
}

TLanguage EnvironmentLanguage()
{
    return LocaleLanguage(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
                          qEnvironmentVariable("LANG"), qEnvironmentVariable("LANGUAGE"));
}

bool ParseLanguage(const QString &Text, TLanguage &Language)
{
    if (Text == QLatin1String("de")) {
        Language = TLanguage::German;
        return true;
    }
    if (Text == QLatin1String("en")) {
        Language = TLanguage::English;
        return true;
    }
    return false;
}

QString LanguageCode(TLanguage Language)
{
    return Language == TLanguage::German ? QStringLiteral("de") : QStringLiteral("en");
}

TLanguage ChooseLanguage(const QString &CommandLine, const QString &Setting, TLanguage Locale)
{
    TLanguage chosen = Locale;
    if (ParseLanguage(CommandLine, chosen) || ParseLanguage(Setting, chosen))
        return chosen;
    return Locale;
}

TLanguage MessageLanguage()
{
    // Stays German when the translated code is neither "de" nor "en", as ParseLanguage writes only
    // on success.
    TLanguage language = TLanguage::German;
    ParseLanguage(QCoreApplication::translate("Language", "de", "the code of the language these texts are in"),
                  language);
    return language;
}
