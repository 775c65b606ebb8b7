#include "app/CommandLine.h"
#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include "controls/DialogUtils.h"
#include "controls/UserErrors.h"
#include "settings/MosaSettings.h"
#include "util/IniFile.h"
#include "util/Language.h"
#include "util/PathUtils.h"
#include "util/Translations.h"
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

namespace {
void Print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

// "--lang" over the stored setting over the locale.
TLanguage ChosenLanguage(int argc, char **argv)
{
    const TIniFile ini(MakeFileName(GetKnownFolder(csidlAppData), QStringLiteral("montavo"), QStringLiteral("ini")));
    return ChooseLanguage(LanguageArgument(argc, argv), StoredLanguage(ini), EnvironmentLanguage());
}
} // namespace

int main(int argc, char **argv)
{
    // Answered without a window and without a display.
    if (AsksForHelpOrVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        const TTranslations translations(ChosenLanguage(argc, argv));
        QStringList args;
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        const TCommandLine line = ParseCommandLine(args, QDir::currentPath());
        Print(stdout, line.Help ? CommandLineHelp() : VersionLine());
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("montavo"));
    // The program's texts and the toolkit's own (file dialogs, buttons) in one language.
    const TTranslations translations(ChosenLanguage(argc, argv));
    // The toolkit has taken its own options out of the arguments by now.
    const TCommandLine line = ParseCommandLine(QApplication::arguments().mid(1), QDir::currentPath());
    if (!line.Error.isEmpty()) {
        const QString usage =
            QCoreApplication::translate("CommandLine", "Aufruf: montavo [OPTION] [DATEI ...] (--help erklärt es)");
        Print(stderr, QStringLiteral("montavo: ") + line.Error + QLatin1Char('\n') + usage + QLatin1Char('\n'));
        return 2;
    }
    // Range and conversion errors of the number fields reach the user as an error box.
    SetUserErrorHandler([](const QString &message, const QPoint &pos) { ErrorDialog(pos, message); });
    int result = 0;
    {
        TMosaForm form;
        CreateRunDialogs(&form);
        form.show();
        // Once the window stands, so that its messages have a parent to stand on.
        QTimer::singleShot(0, &form, [&form, line] { form.OpenFiles(line.Sheets, line.EpsFiles); });
        result = app.exec();
    } // the window writes its settings as it goes
    return result;
}
