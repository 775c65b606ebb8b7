#include "test_cmd_support.h"
#include "FullDisk.h"
#include "app/ClipboardCommands.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// The window on a full disk: Ctrl+S and the settings written at the end say
// why they failed, and the files on the disk stay as they were.

namespace {

struct TFullCase
{
    const char *Name;
    std::function<std::unique_ptr<TFullFolder>()> Make;
};

void PrintTo(const TFullCase &c, std::ostream *os) { *os << c.Name; }

class FullDiskWindow : public TFormTest, public ::testing::WithParamInterface<TFullCase>
{
protected:
    void TearDown() override
    {
        if (Form)
            TFormTest::TearDown();
        else
            QLocale::setDefault(QLocale::system());
    }
    QByteArray Read(const QString &name) const
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    // Hidden files beside name: what a failed write would have left.
    QStringList Leftovers(const QString &name) const
    {
        const QFileInfo info(name);
        return QDir(info.absolutePath())
            .entryList({"." + info.fileName() + ".*"}, QDir::Files | QDir::Hidden | QDir::System);
    }
};

TEST_P(FullDiskWindow, SaveKeyReportsAndKeepsTheOldSheetAndTheChanges)
{
    const QString folder = Path(QStringLiteral("voll"));
    ASSERT_TRUE(QDir().mkpath(folder));
    std::unique_ptr<TFullFolder> full = GetParam().Make();
    const QString skip = full->Prepare(folder);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    const QString sheet = folder + QStringLiteral("/blatt.mzb");
    const QByteArray old = "[Global]\nCount=1\n[Frame01]\nName=alt\nBBox=2\n";
    {
        QFile f(sheet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    Form->LoadDataListClick(sheet);
    ASSERT_EQ(Form->CurrentSheet().BName, sheet);
    // More than the disk takes, pasted from another sheet.
    std::vector<TEPSBox> boxes;
    for (int i = 0; i < 100; ++i)
        boxes.push_back(*MakeBox(Path(QString(1000, QLatin1Char('a' + i % 26))), btBoundingBox, {1.0 + i / 10.0, 2}, {1, 1}));
    QGuiApplication::clipboard()->setMimeData(TClipboardCommands::BoxesData(boxes));
    Form->PasteItemClick();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 101);
    ASSERT_TRUE(Form->CurrentSheet().chg);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));

    TModalScript script;
    script.Answer(QStringLiteral("OK"));
    full->Begin();
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    full->End();
    EXPECT_TRUE(script.Done()) << "no message was shown";
    EXPECT_EQ(script.Messages, QStringList{"Fehler beim Schreiben von " + sheet + ": " + full->Reason()});
    EXPECT_EQ(Read(sheet), old);
    EXPECT_EQ(Leftovers(sheet), QStringList());
    EXPECT_TRUE(Form->CurrentSheet().chg);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 101);
}

TEST_P(FullDiskWindow, SettingsAtTheEndReportAndKeepTheOldFile)
{
    const QString ini = Form->SettingsFile();
    const QString folder = QFileInfo(ini).absolutePath();
    std::unique_ptr<TFullFolder> full = GetParam().Make();
    const QString skip = full->Prepare(folder);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    // Recent files and settings of earlier runs; the comment makes the file
    // larger than the disk takes, and a rewrite keeps it.
    const QByteArray old = "; " + QByteArray(40 * 1024, 'k') + "\n[Files]\nHistory0=/home/anna/plakat.mzb\n";
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
        ASSERT_TRUE(f.flush());
    }
    // The settings first; then each dialog's history list that could not be
    // kept says so in its own words.
    TModalScript script;
    for (int i = 0; i < 20; ++i)
        script.Answer(QStringLiteral("OK"));
    full->Begin();
    Form.reset(); // the window ends as the program does
    full->End();
    ASSERT_FALSE(script.Messages.isEmpty()) << "no message was shown";
    EXPECT_EQ(script.Messages.value(0), "Fehler beim Schreiben von " + ini + ": " + full->Reason());
    for (const QString &m : script.Messages.mid(1))
        EXPECT_EQ(m, "Die Liste konnte nicht in " + ini + " gespeichert werden.");
    EXPECT_EQ(Read(ini), old);
    EXPECT_EQ(Leftovers(ini), QStringList());
}

const TFullCase FullCases[] = {
    {"FileSizeLimit", [] { return std::make_unique<TFileSizeLimit>(); }},
    {"TinyTmpfs", [] { return std::make_unique<TTinyTmpfs>(); }},
};

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskWindow, ::testing::ValuesIn(FullCases),
                         [](const ::testing::TestParamInfo<TFullCase> &info) { return std::string(info.param.Name); });

} // namespace
