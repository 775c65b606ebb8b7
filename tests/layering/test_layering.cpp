// The layers of the architecture map, checked against the include lines of src/:
// a folder includes only folders it may use (and never one built after it), and
// no Qt header above the Qt library its row of the map names.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Reads three kinds of text with regular expressions: the build list, the table of the
// architecture map and the include lines of the sources. One test compares the table's folders
// with the build list; the other two run once per folder of that list and hold its includes
// against its row. Each test parses the files afresh, so the tests share nothing but constants and
// can run in any order. The parsers return plain lists, and rules such as indirect use are worked
// out from these afterwards.
const QString SourceDir = QStringLiteral(KARTAVO_SOURCE_DIR);

QString ReadText(const QString &path)
{
    QFile f(path);
    // A failed open is recorded but does not end the test: the text is then empty, and the callers
    // find no matches in it.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The folders of src/ in the order src/CMakeLists.txt builds them.
QStringList BuildOrder()
{
    // The closing bracket must follow the name directly, so a call with a second argument is not
    // matched, nor is a line commented out with #.
    static const QRegularExpression sub(QStringLiteral("^\\s*add_subdirectory\\((\\w+)\\)"),
                                        QRegularExpression::MultilineOption);
    QStringList folders;
    auto it = sub.globalMatch(ReadText(SourceDir + QStringLiteral("/src/CMakeLists.txt")));
    while (it.hasNext())
        folders << it.next().captured(1);
    return folders;
}

// The order counts: levels are compared with <=, and their values index the names printed on a
// failure.
enum TQtLevel { qlCore, qlGui, qlWidgets };

struct TMapRow
{
    QString Folder;
    QStringList MayUse; // as the map writes it: folders, "Qt Core" or "everything above"
    TQtLevel Qt = qlCore;
};

// The rows of the map's library table, in its order.
QList<TMapRow> MapRows()
{
    // Captures cells one, four and five of a row. Heading and separator lines drop out because the
    // first cell must be a `src/.../` path.
    static const QRegularExpression row(
        QStringLiteral("^\\| `src/(\\w+)/` \\|[^|]*\\|[^|]*\\|([^|]*)\\|\\s*(\\w+)\\s*\\|\\s*$"),
        QRegularExpression::MultilineOption);
    const QMap<QString, TQtLevel> levels = {
        {QStringLiteral("Core"), qlCore}, {QStringLiteral("Gui"), qlGui}, {QStringLiteral("Widgets"), qlWidgets}};
    QList<TMapRow> rows;
    auto it = row.globalMatch(ReadText(SourceDir + QStringLiteral("/docs/ARCHITECTURE.md")));
    while (it.hasNext()) {
        const auto m = it.next();
        TMapRow r;
        r.Folder = m.captured(1);
        for (const QString &u : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            r.MayUse << u.trimmed();
        EXPECT_TRUE(levels.contains(m.captured(3))) << r.Folder.toStdString() << ": no Qt library named "
                                                    << m.captured(3).toStdString();
        // An unknown library name has already failed the check above; the row then continues with
        // Core, the strictest level.
        r.Qt = levels.value(m.captured(3), qlCore);
        rows << r;
    }
    return rows;
}

// What a folder may include: itself, what its row names, and what those may use.
QSet<QString> Reachable(const QString &folder, const QList<TMapRow> &rows, const QStringList &order)
{
    // A worklist follows the rows: if c may use b and b may use a, starting from c gives {c, b,
    // a}.
    QSet<QString> seen = {folder};
    QStringList todo = {folder};
    while (!todo.isEmpty()) {
        const QString f = todo.takeLast();
        for (const TMapRow &r : rows) {
            if (r.Folder != f)
                continue;
            QStringList uses = r.MayUse;
            // The phrase replaces the whole list of the row by the folders built earlier: for the
            // folder at index 3, those at 0 to 2.
            if (uses.contains(QStringLiteral("everything above")))
                uses = order.mid(0, int(order.indexOf(f)));
            // Entries that are no folder, such as "Qt Core", are dropped here. Marking a folder as
            // seen when it is queued lets rows that name each other still come to an end.
            for (const QString &u : uses)
                if (order.contains(u) && !seen.contains(u)) {
                    seen.insert(u);
                    todo << u;
                }
        }
    }
    return seen;
}

// The Qt library a header such as <QImage> or <QtGui/QImage> belongs to.
TQtLevel HeaderLevel(const QString &header)
{
    static const QStringList gui = {QStringLiteral("QtGui"), QStringLiteral("QtOpenGL")};
    static const QStringList widgets = {QStringLiteral("QtWidgets"), QStringLiteral("QtPrintSupport"),
                                        QStringLiteral("QtOpenGLWidgets")};
    // With a slash the module name decides, and a module in neither list counts as Core. A bare
    // name is looked up in the installed Qt headers: QImage is found under QtGui, so it gives
    // qlGui.
    const QString module = header.section(QLatin1Char('/'), 0, 0);
    if (header.contains(QLatin1Char('/')))
        return widgets.contains(module) ? qlWidgets : gui.contains(module) ? qlGui : qlCore;
    const QString qt = QStringLiteral(KARTAVO_QT_HEADERS);
    for (const QString &m : widgets)
        if (QFileInfo::exists(qt + QLatin1Char('/') + m + QLatin1Char('/') + header))
            return qlWidgets;
    for (const QString &m : gui)
        if (QFileInfo::exists(qt + QLatin1Char('/') + m + QLatin1Char('/') + header))
            return qlGui;
    return qlCore;
}

struct TInclude
{
    QString File;
    int Line = 0;
    QString Target;
    bool Quoted = false;
};

QList<TInclude> Includes(const QString &folder)
{
    // Applied to one line at a time, so ^ needs no multiline option. The first capture is the
    // opening delimiter, which tells the two forms apart.
    static const QRegularExpression inc(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    QList<TInclude> all;
    QDirIterator it(SourceDir + QStringLiteral("/src/") + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QStringList lines = ReadText(path).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const auto m = inc.match(lines[i]);
            if (m.hasMatch())
                all << TInclude{QDir(SourceDir).relativeFilePath(path), i + 1, m.captured(2),
                                m.captured(1) == QLatin1String("\"")};
        }
    }
    return all;
}

std::string Where(const TInclude &i) { return (i.File + QLatin1Char(':') + QString::number(i.Line)).toStdString(); }

TEST(Layering, TheMapListsTheFoldersInTheirBuildOrder)
{
    QStringList mapped;
    for (const TMapRow &r : MapRows())
        mapped << r.Folder;
    // Two empty lists would compare equal below, so an unreadable table has to stop the test here.
    ASSERT_FALSE(mapped.isEmpty()) << "no library table in docs/ARCHITECTURE.md";
    EXPECT_EQ(mapped.join(QLatin1Char(' ')).toStdString(), BuildOrder().join(QLatin1Char(' ')).toStdString());
}

class FolderLayer : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> Folders()
{
    std::vector<std::string> folders;
    for (const QString &f : BuildOrder())
        folders.push_back(f.toStdString());
    return folders;
}

TEST_P(FolderLayer, IncludesOnlyFoldersItMayUse)
{
    const QString folder = QString::fromStdString(GetParam());
    const QStringList order = BuildOrder();
    const QSet<QString> allowed = Reachable(folder, MapRows(), order);
    for (const TInclude &i : Includes(folder)) {
        const QString target = i.Target.section(QLatin1Char('/'), 0, 0);
        // Only quoted paths that begin with a built folder are judged: "plot/Viviroz.h" gives
        // plot, while a bare "Viviroz.h" is skipped.
        if (!i.Quoted || !i.Target.contains(QLatin1Char('/')) || !order.contains(target))
            continue;
        // Checked apart from the map, so a row that permits a later folder still fails here. Equal
        // indexes pass, as a folder may include itself.
        EXPECT_LE(order.indexOf(target), order.indexOf(folder))
            << Where(i) << " includes " << i.Target.toStdString() << ", a folder built after " << folder.toStdString();
        EXPECT_TRUE(allowed.contains(target)) << Where(i) << " includes " << i.Target.toStdString() << ", but "
                                              << folder.toStdString() << " may not use " << target.toStdString();
    }
}

TEST_P(FolderLayer, IncludesNoQtHeaderAboveItsLibrary)
{
    const QString folder = QString::fromStdString(GetParam());
    // A folder without a row is held to Core.
    TQtLevel level = qlCore;
    for (const TMapRow &r : MapRows())
        if (r.Folder == folder)
            level = r.Qt;
    static const char *const names[] = {"Core", "Gui", "Widgets"};
    for (const TInclude &i : Includes(folder)) {
        if (i.Quoted || !i.Target.startsWith(QLatin1Char('Q')))
            continue;
        const TQtLevel needs = HeaderLevel(i.Target);
        // In a Gui folder (1), <QWidget> needs Widgets (2) and fails, while <QString> (0) passes.
        EXPECT_LE(needs, level) << Where(i) << " includes <" << i.Target.toStdString() << ">, a Qt " << names[needs]
                                << " header, in a Qt " << names[level] << " library";
    }
}

// Folder names serve directly as test names, which may hold only letters, digits and underscores;
// the \w+ in BuildOrder ensures that.
INSTANTIATE_TEST_SUITE_P(Src, FolderLayer, ::testing::ValuesIn(Folders()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace
