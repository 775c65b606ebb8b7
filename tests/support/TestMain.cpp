// The one test main, built three times: with the application object of the
// lowest Qt library a folder's tests may use, so that a test of a QtCore library
// which reaches for a Gui or Widgets header does not build.
#include <QLocale>
#include <gtest/gtest.h>
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
using TTestApplication = QApplication;
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TTestApplication = QCoreApplication;
#endif

// Widgets and fonts need an application object; tests run without a display.
// The expected texts are written for a decimal point: the suite runs under the C
// locale whatever the caller's environment (tests of a decimal comma set it themselves).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    TTestApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
