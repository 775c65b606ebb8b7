#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include "controls/DialogUtils.h"
#include "controls/UserErrors.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>

int main(int argc, char **argv)
{
    // A printer FIFO whose reader goes away is a write error to report; the
    // signal would end the program and lose the sheet.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("montavo"));
    // The program speaks German; the toolkit's own dialogs (file dialogs,
    // colour dialog) should too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Range and conversion errors of the number fields reach the user as an error box.
    SetUserErrorHandler([](const QString &message, const QPoint &pos) { ErrorDialog(pos, message); });
    int result = 0;
    {
        TMosaForm form;
        CreateRunDialogs(&form);
        form.show();
        result = app.exec();
    } // the window writes its settings as it goes
    return result;
}
