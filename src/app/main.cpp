#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("montavo"));
    int result = 0;
    {
        TMosaForm form;
        CreateRunDialogs(&form);
        form.show();
        result = app.exec();
    } // the window writes its settings as it goes
    return result;
}
