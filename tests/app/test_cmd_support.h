#pragma once
// Drives the modal dialogs that the window's commands open: each step runs on
// the next modal widget it accepts, one step per dialog, in order.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

class TModalScript : public QObject
{
public:
    // A step returns false when the widget is not the one it waits for.
    using TStep = std::function<bool(QWidget *)>;

    TModalScript()
    {
        FTimer.setInterval(5);
        connect(&FTimer, &QTimer::timeout, this, &TModalScript::Poll);
        FTimer.start();
    }

    TModalScript &Then(TStep step)
    {
        FSteps.push_back(std::move(step));
        return *this;
    }
    bool Done() const { return FSteps.empty(); }
    // Texts of the message boxes the script answered, in order.
    QStringList Messages;

    // Answers the next message box with the button of that text.
    TModalScript &Answer(const QString &button)
    {
        return Then([this, button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return false;
            Messages << box->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == button) {
                    b->click();
                    return true;
                }
            box->reject();
            return true;
        });
    }
    // Chooses path in the next file dialog, or cancels it when path is empty.
    TModalScript &ChooseFile(const QString &path, QStringList *seen = nullptr)
    {
        return Then([path, seen](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog)
                return false;
            if (seen)
                *seen << dialog->windowTitle() << dialog->directory().absolutePath()
                      << dialog->nameFilters().join(QStringLiteral(";;"));
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(path);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
            return true;
        });
    }
    // Any other dialog of class T.
    template <class T> TModalScript &On(std::function<void(T *)> action)
    {
        return Then([action](QWidget *w) {
            auto *d = qobject_cast<T *>(w);
            if (!d)
                return false;
            action(d);
            return true;
        });
    }

private:
    void Poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || FSteps.empty() || w->property("scriptHandled").toBool())
            return;
        if (!FSteps.front()(w))
            return;
        FSteps.pop_front();
        if (auto *d = qobject_cast<QDialog *>(w)) {
            if (d->isVisible()) {
                d->setProperty("scriptHandled", true);
                QPointer<QDialog> guard(d);
                connect(d, &QDialog::finished, d, [guard] {
                    if (guard)
                        guard->setProperty("scriptHandled", false);
                });
            }
        }
    }

    QTimer FTimer;
    std::deque<TStep> FSteps;
};

#include "app/MosaMain.h"
#include "app/RunDialogs.h"
#include "dialogs/MissingPicturesDlg.h"
#include "psout/OutputNames.h"
#include "sheet/SheetFile.h"
#include "util/IniFile.h"
#include "view/SheetView.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The item of that text (accelerator included) in the menu bar's menu of that text.
inline QAction *MenuBarItem(const QMainWindow &Form, const QString &Menu, const QString &Item)
{
    for (QAction *top : Form.menuBar()->actions())
        if (top->text() == Menu && top->menu())
            for (QAction *a : top->menu()->actions())
                if (a->text() == Item)
                    return a;
    ADD_FAILURE() << "no item " << Item.toStdString() << " in " << Menu.toStdString();
    return nullptr;
}

// A window of its own for each test: fresh settings folder, the run dialogs,
// the EPS folder in a temporary folder, as the settings file says at the start.
class TFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        qputenv("XDG_CONFIG_HOME", Dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", Dir.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_DATA_HOME", Dir.filePath(QStringLiteral("data")).toUtf8());
        SetViewer(true);
        QLocale::setDefault(QLocale::c());
        WriteSetting(QStringLiteral("Config"), QStringLiteral("WorkDir"), Dir.path());
        StartForm();
    }
    // The window goes without being closed, so it asks nothing.
    void TearDown() override
    {
        Form.reset();
        QLocale::setDefault(QLocale::system());
    }
    void StartForm()
    {
        Form = std::make_unique<TMosaForm>();
        CreateRunDialogs(Form.get());
        Form->OpenViewer = [this](const QString &file) { Viewed << file; };
        Form->show();
        QApplication::processEvents();
    }
    // A new window that starts with the given settings, as the program does after its
    // end (which writes its own settings first) and a change of the settings file.
    struct TSetting
    {
        QString Section, Key, Value;
    };
    void RestartWith(const std::vector<TSetting> &Settings)
    {
        Form.reset();
        for (const TSetting &s : Settings)
            WriteSetting(s.Section, s.Key, s.Value);
        StartForm();
    }
    // Where the print command sends the job.
    static TSetting PrintMode(TPrintMode Mode)
    {
        return {QStringLiteral("Config"), QStringLiteral("PrintMode"), QString::number(Mode)};
    }
    // The window's settings file, in the test's settings folder.
    QString SettingsPath() const
    {
        return Path(QStringLiteral("config/") + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                    + QStringLiteral(".ini"));
    }
    void WriteSetting(const QString &Section, const QString &Key, const QString &Value) const
    {
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("config"))));
        TIniFile ini(SettingsPath());
        ini.WriteString(Section, Key, Value);
        ASSERT_TRUE(ini.UpdateFile()) << ini.LastError().toStdString();
    }

    QString Path(const QString &name) const { return Dir.filePath(name); }
    // The desktop of the test knows a viewer for PostScript and PDF, or none.
    void SetViewer(bool known) const
    {
        QDir().mkpath(Path(QStringLiteral("config")));
        QDir().mkpath(Path(QStringLiteral("data/applications")));
        // The desktop also finds a program by the types its entry names.
        QFile entry(Path(QStringLiteral("data/applications/testviewer.desktop")));
        if (!known) {
            entry.remove();
        } else if (entry.open(QIODevice::WriteOnly)) {
            entry.write("[Desktop Entry]\nType=Application\nName=Testviewer\nExec=true %f\n"
                        "MimeType=application/postscript;application/pdf;\n");
        }
        QFile apps(Path(QStringLiteral("config/mimeapps.list")));
        apps.open(QIODevice::WriteOnly);
        if (known)
            apps.write("[Default Applications]\napplication/postscript=testviewer.desktop\n"
                       "application/pdf=testviewer.desktop\n");
    }
    QString WriteFile(const QString &name, const QByteArray &data) const
    {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return f.fileName();
    }
    // An EPS file whose drawing fills its bounding box with a black square.
    QString WriteEps(const QString &name, int x0, int y0, int x1, int y1) const
    {
        const QByteArray bb = QByteArray::number(x0) + ' ' + QByteArray::number(y0) + ' ' + QByteArray::number(x1)
            + ' ' + QByteArray::number(y1);
        return WriteFile(name, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: " + bb + "\n" + QByteArray::number(x0) + " "
                                   + QByteArray::number(y0) + " moveto " + QByteArray::number(x1 - x0) + " 0 rlineto 0 "
                                   + QByteArray::number(y1 - y0) + " rlineto " + QByteArray::number(x0 - x1)
                                   + " 0 rlineto closepath fill\n%%EOF\n");
    }
    // The sheet as saved with one more box, opened again as the user opens it (see
    // OpenSaved): the file says what the box is, so a text has its measured size and a
    // picture name is absolute. More sets what else the file holds of the box. Returns
    // the box's place in the list; Box(i) reads it.
    int AddBox(const QString &name, TBoxTyp typ, TFPoint orig, TFPoint size,
               const std::function<void(TEPSBox &)> &More = {})
    {
        std::unique_ptr<TEPSBox> box = MakeBox(name, typ, orig, size);
        if (More)
            More(*box);
        TSheet sheet = Form->CurrentSheet();
        sheet.EPSList.Add(name, std::move(box));
        OpenSaved(std::move(sheet));
        return Form->CurrentSheet().EPSList.Count() - 1;
    }
    static std::unique_ptr<TEPSBox> MakeBox(const QString &name, TBoxTyp typ, TFPoint orig, TFPoint size)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{10.0, 10.0});
        box->PSBoxName = name;
        box->BoxTyp = typ;
        box->Orig = orig;
        box->Size = size;
        return box;
    }
    const TEPSBox &Box(int i) const { return *Form->CurrentSheet().EPSList.Boxes(i); }
    // Sheet written to File (the sheet's own file, else "blatt.mzb" in the test's folder)
    // and opened from the recent list, the one load path: a sheet saved so. A sheet with
    // a value no command makes (a grid of 40 mm from a hand-edited file) comes this way
    // too, as the reader keeps it. The list of missing pictures, which opens beside the
    // window (not modal) for boxes whose files are meant to be missing, is closed again
    // as a user closes it, and the window is active again if it was.
    void OpenSaved(TSheet Sheet, QString File = QString())
    {
        ASSERT_FALSE(Form->CurrentSheet().chg) << "the save question would stop the test";
        if (File.isEmpty())
            File = Sheet.BName.isEmpty() ? Path(QStringLiteral("blatt.mzb")) : Sheet.BName;
        QString error;
        ASSERT_TRUE(SaveSheet(File, Sheet, TSheetFileContext{Form->JobFolder(), Form->Settings().TextFont}, error))
            << error.toStdString();
        const bool active = Form->isActiveWindow();
        Form->LoadDataListClick(File);
        ASSERT_EQ(Form->CurrentSheet().BName, File);
        if (auto *list = Form->findChild<TMissingPicturesDialog *>(); list && list->isVisible()) {
            list->CloseBtn->click();
            if (active) {
                Form->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
            }
        }
        QApplication::processEvents();
    }
    // The current sheet with Change made to it, saved (to File, as OpenSaved) and opened again.
    void OpenSavedWith(const std::function<void(TSheet &)> &Change, const QString &File = QString())
    {
        TSheet sheet = Form->CurrentSheet();
        Change(sheet);
        OpenSaved(std::move(sheet), File);
    }
    // Unsaved changes made as a user makes them: the footnote switched on and off
    // again, two steps that leave the sheet as it was but not as it was saved. Paper
    // and footnote count as a change only on a sheet with boxes.
    void MakeUnsavedChange()
    {
        ASSERT_FALSE(Form->CurrentSheet().EPSList.IsEmpty()) << "a sheet without boxes keeps no change of its footnote";
        Form->PrintFootItem->trigger();
        Form->PrintFootItem->trigger();
        ASSERT_TRUE(Form->CurrentSheet().chg);
    }
    // Runs a command with its dialogs answered by the script.
    void Run(void (TMosaForm::*command)(), TModalScript &script)
    {
        (Form.get()->*command)();
        EXPECT_TRUE(script.Done()) << "a dialog the test waited for did not appear";
    }

    QTemporaryDir Dir;
    std::unique_ptr<TMosaForm> Form;
    QStringList Viewed;
};
